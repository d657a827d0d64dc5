#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TAutomaticExtinguisherDlg;
}

namespace fire {

class TCodeHandler;
class TdmNewFireAdmin;

// "AES System Present": type and operation of the automatic extinguishing system, the
// sprinkler heads operating and the failure reason, on the structure row. OK and Cancel
// only close it; what was typed stays in the row and is saved with the structure window.
class TAutomaticExtinguisherDlg : public QDialog {
    Q_OBJECT

public:
    TAutomaticExtinguisherDlg(TdmNewFireAdmin& dm, TCodeHandler& codes, QWidget* parent = nullptr);
    ~TAutomaticExtinguisherDlg() override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Operation "1" or "2" shows the sprinkler heads, "4" the failure reason; any other
    // operation hides both.
    void operationRule();

    TdmNewFireAdmin& dm_;
    std::unique_ptr<Ui::TAutomaticExtinguisherDlg> ui;
};

} // namespace fire
