#pragma once

#include "personnel/training/TrainingRowEdit.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmTrainingAttendance;
}

namespace fire {

class TdmFireTraining;

// "Fire Training Attendance": the attendance of members picked for the course, with grade,
// recertification date, hours and pass or fail, written when OK closes it.
class TfmTrainingAttendance : public QDialog {
    Q_OBJECT
public:
    explicit TfmTrainingAttendance(TdmFireTraining& dm, bool insert = false,
                                   QWidget* parent = nullptr);
    ~TfmTrainingAttendance() override;

    void OkClick();
    void PersonnelPickClick();
    void reject() override;

private:
    std::unique_ptr<Ui::TfmTrainingAttendance> ui;
    TdmFireTraining& dm_;
    TrainingRowEdit row_;
};

} // namespace fire
