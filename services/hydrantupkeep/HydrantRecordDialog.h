#pragma once

#include "platform/spell/TVSSpell.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace fire {

class HydrantRecordModule;

// The outage and maintenance dialogs: one record of a hydrant with its dates, its code, the
// person who approved or did the work and remarks. OK stores the record and closes only once
// it is stored; a failed save keeps the dialog open with what was typed and shows the
// database's message. An empty record is not stored (the user is told so, and the dialog
// closes). Cancel, Escape and the close box drop the record's changes.
class HydrantRecordDialog : public QDialog {
    Q_OBJECT

public:
    // 1 starts a new record, 0 edits the one the module holds.
    int AddMode = 0;

protected:
    // The controls of the dialog's form, bound by the dialog.
    struct Controls {
        QList<QPair<QDateTimeEdit*, const char*>> dates;
        QComboBox* code;
        QPushButton* editCodes;
        QLineEdit* personnelNo;
        QPushButton* pickPerson;
        QLineEdit* name;
        QPlainTextEdit* remarks;
        QPushButton* ok;
        QPushButton* cancel;
        QPushButton* help;
    };
    // What differs between the dialogs beyond the record's kind.
    struct Texts {
        const char* codeTitle;
        const char* nothingToUpdate;
        int help;
    };

    HydrantRecordDialog(HydrantRecordModule& dm, const Texts& texts, QWidget* parent);
    ~HydrantRecordDialog() override;

    // Called by the dialog once its form is set up.
    void attach(const Controls& controls);

    void showEvent(QShowEvent* event) override;

public:
    void reject() override;

private:
    void FormShow();
    void PickPersonClick();
    void EditCodesClick();
    void OkClick();
    void ShowPerson();

    HydrantRecordModule& dm_;
    Texts texts_;
    Controls controls_{};
    TVSSpell spell_;
    bool shown_ = false;
};

} // namespace fire
