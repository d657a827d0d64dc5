#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmFDID;
}

namespace fire {

class TdmDepartments;

// "Fire Department Information": the installation's departments with their address,
// contacts and staff counts, and each department's stations. Cancel, Escape and the close
// box drop what was not applied, without a question.
class TfmFDID : public QDialog {
    Q_OBJECT

public:
    explicit TfmFDID(TdmDepartments& dm, QWidget* parent = nullptr);
    ~TfmFDID() override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void sbFDIDClick();
    void bbInsertClick();
    void bbDeleteClick();
    void bbInsertCompanyClick();
    void bbDeleteCompanyClick();
    void dbgCompaniesDblClick();
    void bbOKClick();
    void bbApplyClick();
    void OpenStation();

    TdmDepartments& dm_;
    std::unique_ptr<Ui::TfmFDID> ui;
    bool shown_ = false;
};

} // namespace fire
