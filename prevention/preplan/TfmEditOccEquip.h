#pragma once

#include "prevention/preplan/DetailRowDialog.h"
#include "prevention/preplan/OccupancyDetailRows.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfmEditOccEquip;
}

namespace fire {

// "Edit Equipment": an equipment item of the occupancy, where it is, when it was last tested
// and how often it is to be tested.
class TfmEditOccEquip : public DetailRowDialog<QDialog> {
    Q_OBJECT

public:
    explicit TfmEditOccEquip(QWidget* parent = nullptr);
    ~TfmEditOccEquip() override;

    // Runs the code editor; set by the occupancy window.
    OccupancyCodeEditor EditCodes;

private:
    std::unique_ptr<Ui::TfmEditOccEquip> ui;
};

} // namespace fire
