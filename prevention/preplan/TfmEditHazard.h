#pragma once

#include "prevention/preplan/DetailRowDialog.h"
#include <QDialog>

#include <memory>

namespace Ui {
class TfmEditHazard;
}

namespace fire {

// "Edit Hazard": a hazardous material or condition of the occupancy and where it is; the
// long hints show in the status bar.
class TfmEditHazard : public DetailRowDialog<QDialog> {
    Q_OBJECT

public:
    explicit TfmEditHazard(QWidget* parent = nullptr);
    ~TfmEditHazard() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfmEditHazard> ui;
};

} // namespace fire
