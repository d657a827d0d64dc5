#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TSmokeDetectorDlg;
}

namespace fire {

class TCodeHandler;
class TdmNewFireAdmin;

// "Detectors Present": type, power supply, operation, effectiveness and failure reason of
// the detectors, on the structure row. OK and Cancel only close it; what was typed stays in
// the row and is saved with the structure window.
class TSmokeDetectorDlg : public QDialog {
    Q_OBJECT

public:
    TSmokeDetectorDlg(TdmNewFireAdmin& dm, TCodeHandler& codes, QWidget* parent = nullptr);
    ~TSmokeDetectorDlg() override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Operation "2" shows the effectiveness and hides the failure reason, "3" the other way
    // round; any other operation leaves both as they are.
    void operationRule();

    TdmNewFireAdmin& dm_;
    std::unique_ptr<Ui::TSmokeDetectorDlg> ui;
};

} // namespace fire
