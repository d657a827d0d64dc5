#pragma once

#include "core/organisation/AssignmentDialog.h"

#include <memory>

namespace Ui {
class TfmCompanySelect;
}

namespace fire {

class TdmBatallion;

// "Select Company": the stations of the battalion's department, those of the current district on
// the right. OK makes the district's stations exactly those on the right.
class TfmCompanySelect : public AssignmentDialog {
    Q_OBJECT

public:
    explicit TfmCompanySelect(TdmBatallion& dm, QWidget* parent = nullptr);
    ~TfmCompanySelect() override;

protected:
    void FillLists() override;
    void Assign(const QVariantList& keys) override;

private:
    TdmBatallion& dm_;
    std::unique_ptr<Ui::TfmCompanySelect> ui;
};

} // namespace fire
