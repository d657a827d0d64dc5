#pragma once

#include "core/organisation/AssignmentDialog.h"

#include <memory>

namespace Ui {
class TfmDistrictSelect;
}

namespace fire {

class TdmBatallion;

// "Select Districts": every district of every department, those of the current battalion on the
// right. OK makes the battalion's districts exactly those on the right.
class TfmDistrictSelect : public AssignmentDialog {
    Q_OBJECT

public:
    explicit TfmDistrictSelect(TdmBatallion& dm, QWidget* parent = nullptr);
    ~TfmDistrictSelect() override;

protected:
    void FillLists() override;
    void Assign(const QVariantList& keys) override;

private:
    TdmBatallion& dm_;
    std::unique_ptr<Ui::TfmDistrictSelect> ui;
};

} // namespace fire
