#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmTransferIn;
}

namespace fire {

class TdmRoster;

// "Roster Transfer-In Dialog": brings a person of another company, or several picked at
// once, into the open roster, marking them absent on their home roster of the day.
class TfmTransferIn : public QDialog {
    Q_OBJECT

public:
    explicit TfmTransferIn(TdmRoster& dm, QWidget* parent = nullptr);
    ~TfmTransferIn() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void edPersonnelIDExit();
    void sbPersonnelClick();
    void prepare(int employeeId);
    void showPrepared();
    void clearPerson();
    void dblcReasonChange();
    void bbOKClick();

    TdmRoster& dm_;
    std::unique_ptr<Ui::TfmTransferIn> ui;
    int employeeId_ = 0;
    bool prepared_ = false;
    bool shown_ = false;
};

} // namespace fire
