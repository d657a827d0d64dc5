#pragma once

#include "prevention/preplan/DetailRowDialog.h"
#include "prevention/preplan/OccupancyDetailRows.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmEditOccChemCat;
}

namespace fire {

// "Edit Chemical Category": a category of chemicals kept at the occupancy, how much of it
// in which unit, when it was inspected and where. Category 0 ("other") takes an alternative
// description of its own.
class TfmEditOccChemCat : public DetailRowDialog<QDialog> {
    Q_OBJECT

public:
    explicit TfmEditOccChemCat(QWidget* parent = nullptr);
    ~TfmEditOccChemCat() override;

    // Runs the code editor; set by the occupancy window.
    OccupancyCodeEditor EditCodes;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfmEditOccChemCat> ui;
    void dbebCategoryTypeIDChange();
};

} // namespace fire
