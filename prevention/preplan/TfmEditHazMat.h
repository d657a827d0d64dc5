#pragma once

#include "core/util/TfmDefaultEdit.h"
#include "prevention/preplan/DetailRowDialog.h"

#include <memory>

namespace Ui {
class TfmEditHazMat;
}

namespace fire {

// "Edit HazMat": a chemical stored at the occupancy, chosen by name from the chemical list;
// its UN and CAS numbers are the list's, shown and never stored with the row.
class TfmEditHazMat : public DetailRowDialog<TfmDefaultEdit> {
    Q_OBJECT

public:
    explicit TfmEditHazMat(QWidget* parent = nullptr);
    ~TfmEditHazMat() override;

protected:
    void bbHelpClick() override;

private:
    std::unique_ptr<Ui::TfmEditHazMat> ui;
};

} // namespace fire
