#pragma once

#include <QDialog>

class QAbstractButton;
class QLineEdit;

namespace fire {

class DutyRecordModule;

// What the crew and duty dialogs share: the duty roster shown read only, the person line
// with its number looked up within the duty roster's department, OK that keeps the dialog
// open with its input when the write fails, Cancel that drops the module's pending rows,
// and Help on topic 0.
class DutyRowDialog : public QDialog {
    Q_OBJECT

public:
    // Raises "Duty Roster not found" when there is no duty roster of the key.
    void SetDutyRoster(int dutyRosterId);
    // The person chosen, 0 for none.
    int PersonId() const { return personId_; }

protected:
    explicit DutyRowDialog(QWidget* parent);

    struct Controls {
        QLineEdit* fdid;
        QLineEdit* companyId;
        QLineEdit* rosterDate;
        QLineEdit* shift;
        QLineEdit* personnelNo;
        QLineEdit* first;
        QLineEdit* last;
        QAbstractButton* pickPerson;
        QAbstractButton* ok;
        QAbstractButton* cancel;
        QAbstractButton* help;
    };
    void attach(DutyRecordModule& module, const Controls& controls);

    // The person the module found last goes on the person line and is chosen.
    void showPerson();
    void clearPerson();
    // Looks up a number typed since the last lookup; false when the person typed is refused
    // (the person shown before is back).
    bool takeTypedNumber();
    // Whether the focus is moving to Cancel, where leaving an edit checks nothing.
    bool leavingForCancel() const;
    void focusPersonnelNo();
    // Raises "EDITDUTYCREW-Duty Roster not Set" when the module works on another duty roster
    // than the one set.
    void checkDutyRoster() const;

    // The crew dialog refuses a person already on the crew.
    virtual bool acceptPerson(int personId);
    // Runs the module's picker; true when it found a person.
    virtual bool pickPerson() = 0;
    // The OK steps; raise to keep the dialog open.
    virtual void save() = 0;
    virtual void cancelChanges() = 0;

    int dutyRosterId_ = 0;
    int personId_ = 0;
    QString lastShownNo_;

private:
    void personnelNoExit();
    void okClick();

    DutyRecordModule* module_ = nullptr;
    Controls c_{};
};

} // namespace fire
