#pragma once

#include "personnel/training/TrainingRowEdit.h"

#include <memory>
#include <QDialog>

namespace Ui {
class Tfmtrainingdetail;
}

namespace fire {

class TdmFireTraining;

// "Fire Training Detail": one detail of the course (class or drill, subject, hours, the
// departmental trainer and a remark), written when OK closes it.
class Tfmtrainingdetail : public QDialog {
    Q_OBJECT
public:
    explicit Tfmtrainingdetail(TdmFireTraining& dm, bool insert = false, QWidget* parent = nullptr);
    ~Tfmtrainingdetail() override;

    void OkClick();
    void TrainerPickClick();
    // The code editor for a heading, then the code list again.
    void EditCodesClick(bool classDrill);
    void reject() override;

private:
    std::unique_ptr<Ui::Tfmtrainingdetail> ui;
    TdmFireTraining& dm_;
    TrainingRowEdit row_;
};

} // namespace fire
