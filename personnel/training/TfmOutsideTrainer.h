#pragma once

#include "personnel/training/TrainingRowEdit.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmOutsideTrainer;
}

namespace fire {

class TdmFireTraining;

// "Outside Trainer": the name or organisation of a trainer from outside the department.
class TfmOutsideTrainer : public QDialog {
    Q_OBJECT
public:
    explicit TfmOutsideTrainer(TdmFireTraining& dm, bool insert = false, QWidget* parent = nullptr);
    ~TfmOutsideTrainer() override;

    void OkClick();
    void reject() override;

private:
    std::unique_ptr<Ui::TfmOutsideTrainer> ui;
    TdmFireTraining& dm_;
    TrainingRowEdit row_;
};

} // namespace fire
