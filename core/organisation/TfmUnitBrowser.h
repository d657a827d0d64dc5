#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <memory>
#include <QDialog>
#include <QString>

namespace Ui {
class TfmUnitBrowser;
}

namespace fire {

// "Find Vehicle": searches the apparatus units and hands back the one picked. A user with
// the unit right also adds, edits and deletes units here; adding and editing switch the
// window to its "Add / Edit Vehicle" layout. Deletions stay pending until OK or Apply;
// Cancel, Escape and the close box discard them.
class TfmUnitBrowser : public QDialog {
    Q_OBJECT

public:
    explicit TfmUnitBrowser(QWidget* parent = nullptr);
    ~TfmUnitBrowser() override;

    Query taTypes;
    DataSource dsTypes;
    Query quUnits;
    UpdateSql UUnits;
    DataSource dsUnits;

    // Points the datasets at the database and fills the type choice.
    void SetDatabaseName(const QString& name);
    void SetFDID(const QString& fdid);
    // Whether Edit and Delete are offered at all.
    void SetReadOnly(bool readOnly);

    // What OK picked: whether it picked at all (an unopened list with an empty ID box
    // picks nothing), the unit id and its type key in decimal (empty when unknown).
    bool HasPick() const { return hasPick_; }
    const QString& PickedVehicleID() const { return pickedVehicleId_; }
    const QString& PickedUnitTypeID() const { return pickedUnitTypeId_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Cancel: edit mode goes back to the list, list mode closes (both discard).
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void btSearchClick();
    void sbClearClick();
    void btNewClick();
    void btEditClick();
    void btDeleteClick();
    void btOKClick();
    void btCancelClick();
    void bbApplyClick();

    void SetEditMode(bool on);
    void ShowListMode();
    // Every button that changes units: the right, or the denial shown.
    bool MayChangeUnits();
    // Edit mode: the boxes into the row, posted and written; false when refused or failed
    // (the failure shown).
    bool SaveUnit();
    // Writes the pending rows to UNITS and clears the cache; false when it failed (shown).
    bool CommitUpdates();
    // The boxes a unit needs; false when one is empty (named in the message, focused).
    bool RequiredFieldsGiven();
    void DropPending();
    // Asks before a new search drops pending deletions; false when the search should not run.
    bool MaySearchAgain();
    void Pick();
    // The type of the unit the boxes name, looked up by department and id.
    QString TypeOfTypedUnit(const QString& vehicleId) const;
    void FillTypes();
    // The type chosen: the search's in list mode, the row's in edit mode.
    QVariant ChosenType() const;
    // Edit mode's boxes show the current row's columns and write into it.
    void BindRow();
    void UnbindRow();
    void SetRowEditingEnabled(bool on);

    std::unique_ptr<Ui::TfmUnitBrowser> ui;
    bool canEdit_ = false;
    bool readOnly_ = false;
    bool editMode_ = false;
    bool shown_ = false;
    bool closing_ = false;
    bool hasPick_ = false;
    QString pickedVehicleId_;
    QString pickedUnitTypeId_;
};

} // namespace fire
