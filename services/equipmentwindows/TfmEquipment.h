#pragma once

#include "core/app/TUserPref.h"
#include "core/codes/TCodeBrowser.h"
#include "platform/ui/UserAction.h"
#include "services/equipment/TEquipmentLocationForm.h"

#include <memory>
#include <QAbstractButton>
#include <QDialog>
#include <QList>

namespace Ui {
class TfmEquipment;
}

class QLineEdit;

namespace fire {

class Query;
class TdmEquipment;
class TUnitInterface;
struct EquipmentWindowKind;

// "Equipment": what the hose, inventory and breathing-apparatus windows share. One item of
// the kind at a time, found or inserted, stepped through with Prior and Next in ID order;
// Apply and OK store every change of the window and list the item among the units; Cancel,
// Escape and the close box drop what is not stored. The bottom bar stays usable while the
// data area is disabled (no item shown).
class TfmEquipment : public QDialog {
    Q_OBJECT

public:
    ~TfmEquipment() override;

    // The item the launcher found and showed; 0 when none.
    int ItemId = 0;

    // Shows the item of the kind with the ID and its details; false, with the kind's "not
    // found" message, when there is none (0 answers false without a message).
    bool ShowItem(int id);

    TdmEquipment& Module() const { return dm_; }
    Query& Items() const;
    // The part number is not used by another item of the kind; otherwise the focus goes
    // back to the part number box, without a message.
    bool CheckPartNumber();
    // The location box's button chooses the original location (else it records a move).
    bool LocationLocked() const { return locationLocked_; }
    // Stores every pending change of the module, the text being typed first.
    void SaveAll();

    void done(int result) override;
    // Drops what is not stored and closes.
    void reject() override;

protected:
    TfmEquipment(TdmEquipment& dm, const EquipmentWindowKind& kind, QWidget* parent);

    // Where a window sets up its form.
    QWidget* DataArea() const { return content_; }
    // Called once the form is set up: the part number box gets the focus when an item is
    // shown; the location box (read-only, the picked location's text) and its button.
    void SetUpForm(QWidget* partNumber, QLineEdit* location, QAbstractButton* locationButton,
                   bool locksLocation);
    // Entering any of these checks the part number quietly.
    void CheckPartNumberOnEntering(const QList<QWidget*>& widgets);

    // The location box's button; by default the location picker.
    virtual void LocationButtonClick();
    // Runs the location picker and stores its location in the item; a cancelled picker
    // changes nothing. True when a location was stored.
    bool PickLocation();
    void LockLocation(bool locked);
    // The focus moved from old to now inside the window, the typed text written.
    virtual void FocusMoved(QWidget* old, QWidget* now);
    // The code editor for title; the list it serves is read again afterwards.
    void EditCodes(const QString& title, Query& list);
    // A button that runs action, failures shown.
    template <typename Action> void OnClick(QAbstractButton* button, Action action);
    // The item is being edited or inserted, or holds changes not stored.
    bool ChangesPending() const;
    static bool Inside(const QWidget* widget, const QWidget* area);

    void showEvent(QShowEvent* event) override;

    TEquipmentLocationForm EquipmentLocationForm;
    TCodeBrowser codeBrowsermain;
    TUserPref UserPref;

private:
    void FormShow();
    void bbInsertClick();
    void bbFindClick();
    void bbApplyClick();
    void bbOKClick();
    void bbDeleteClick();
    void Navigate(bool forward);
    // Shows the item of the ID with its lookups and details; false when there is none.
    bool Locate(int id);
    void ItemShownAfterMove();
    // The item found in the window, else the window empty.
    void ShowFound(bool found);
    void EnablePanels();
    void DisablePanels();
    void UpdateButtons();
    void WritePendingEdit();
    void FocusChanged(QWidget* old, QWidget* now);

    TdmEquipment& dm_;
    const EquipmentWindowKind& kind_;
    std::unique_ptr<Ui::TfmEquipment> ui;
    QWidget* content_ = nullptr;
    std::unique_ptr<TUnitInterface> mirror_;
    QWidget* partNumber_ = nullptr;
    QLineEdit* location_ = nullptr;
    QList<QWidget*> partChecks_;
    bool locksLocation_ = false;
    bool locationLocked_ = false;
    bool inserting_ = false;
    bool shown_ = false;
};

template <typename Action> void TfmEquipment::OnClick(QAbstractButton* button, Action action)
{
    connect(button, &QAbstractButton::clicked, this, [action]() { RunUserAction(action); });
}

} // namespace fire
