#pragma once

#include "core/codes/TCodeBrowser.h"
#include "platform/data/Query.h"

#include <functional>
#include <memory>
#include <QDialog>

namespace Ui {
class TfmEditViolation;
}

namespace fire {

class TViolationCodeBrowser;

// "Edit Violation": one new or existing violation of the current inspection of dmOccupancy.
// A typed code is checked against the code book of the window's code set; the result is OK
// only through the OK button's checks, and the caller saves.
class TfmEditViolation : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditViolation(QWidget* parent = nullptr);
    ~TfmEditViolation() override;

    // The code set typed codes are checked against and the picker starts with.
    QString CodeSet;
    bool Existing = false;

    // Replaced by tests: the code picker, the code editor and the spell check.
    std::function<bool(TViolationCodeBrowser&)> RunCodePicker;
    std::function<void(TCodeBrowser&)> runCodeEditor;
    std::function<QString(const QString&)> spellCheck;

    void FormActivate();
    void dbebCodeExit();
    void sbtSearchforViolationCodeClick();
    void bbOKClick();
    void bbCancelClick();

    Query tqContacts;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Every way out closes the lists; every way out but OK drops the edits, as Cancel does.
    void done(int result) override;

private:
    void FormShow();
    void showCode();
    void codeSetChosen(int index);
    void markCode(bool valid);

    std::unique_ptr<Ui::TfmEditViolation> ui;
    bool picked_ = false;
    bool checked_ = true;
    bool tracking_ = false;
    bool activated_ = false;
    bool shown_ = false;
    QString codeAtEntry_;
};

} // namespace fire
