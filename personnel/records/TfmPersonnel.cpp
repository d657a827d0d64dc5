/*
 * Runs the window that finds, adds, edits and deletes a member on the incident side's personnel
 * module. A search closes the datasets, sets the ID parameter and opens them again; the bound
 * controls then work on the current row. Apply and OK first turn the typed name into a name row,
 * then write details and master through saveSequence. The row as last read is kept in memberShown_
 * and handed to the delete. However the window ends, done() cancels what is unsaved and closes the
 * datasets, so saving has to come before.
 */
#include "personnel/records/TfmPersonnel.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "core/app/TUserPref.h"
#include "core/lookups/NameWithRows.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "incidents/data/IncidentSave.h"
#include "incidents/data/TdmFireMainPersonnel.h"
#include "personnel/records/DuplicateNumberRule.h"
#include "personnel/records/PersonnelRemoval.h"
#include "personnel/records/TfmPersonnelOriginal.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/os/LogCategories.h"
#include "platform/ui/Binder.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PendingEditsGuard.h"
#include "platform/ui/RadioGroupLink.h"
#include "platform/ui/UnsavedChanges.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmPersonnel.h"

namespace fire {

namespace {

constexpr int basicPersonnelHelp = 34;
constexpr int ageHelp = 17;
// Module and item together name the right that showEvent asks CheckAccess about.
constexpr int incidentModule = 0;
constexpr int basicPersonnelEditItem = 10;

} // namespace

// Binds the controls and connects the actions without opening a dataset; a member is loaded only
// by OpenAll.
TfmPersonnel::TfmPersonnel(TdmFireMainPersonnel& dm, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmPersonnel>()), dm_(dm)
{
    ui->setupUi(this);
    setProperty("helpContext", basicPersonnelHelp);
    ui->edAge->setProperty("helpContext", ageHelp);
    ui->bbApply->setDefault(true);
    // Stays off until a search has picked a member or apply() has stored one.
    ui->bbDelete->setEnabled(false);
    PersonnelRemoval::DescribeMember(memberShown_);

    DataSource* person = &dm_.dsPersonnel;
    const struct {
        QLineEdit* edit;
        const char* column;
    } edits[] = {{ui->dbeFDID, "FDID"},
                 {ui->dbePersonnelNo, "PERSONNELNO"},
                 {ui->dbeCallNo, "CALLNO"},
                 {ui->dbeStation, "COMPANY_ID"},
                 {ui->dbeShift, "SHIFTCDE"}};
    for (const auto& each : edits)
        Binder::bind(each.edit, person, QString::fromLatin1(each.column));
    Binder::bind(ui->dblRank, person, QStringLiteral("RANKCDE"),
                 LookupList{&dm_.tqRank, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
    Binder::bind(ui->dtpDOB, person, QStringLiteral("DOB"));
    // The group stores a code by button position: the first button gives "1", the second "2".
    new RadioGroupLink(ui->rgGender, person, QStringLiteral("SEX"),
                       {QStringLiteral("1"), QStringLiteral("2")});
    new RadioGroupLink(ui->rgStatus, person, QStringLiteral("STATUSCDE"),
                       {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                        QStringLiteral("4"), QStringLiteral("5")});
    // The name is looked up by what is typed, never changed in place: the name dataset is
    // an entry buffer whose edits only choose the row the member is linked to.
    for (const auto& [box, column] :
         {std::pair{ui->dbeLastName, "LAST_NAME"}, std::pair{ui->dbeFirstName, "FIRST_NAME"},
          std::pair{ui->dbeMI, "MIDDLE_NAME"}})
        Binder::bind(box, &dm_.dsName, QLatin1String(column));
    // The number is checked as the user leaves its box, and only while there is a member row. It
    // is taken from the dataset, and the row's own ID goes along with it.
    connect(FieldLink::of(ui->dbePersonnelNo), &FieldLink::left, this, [this]() {
        if (onRow(dm_.tqPersonnel))
            RunUserAction([this]() {
                DuplicateNumberRule::Check(
                    ui->dbeFDID->text(), text(dm_.tqPersonnel, "PERSONNELNO"),
                    field(dm_.tqPersonnel, "ID").asInteger(), ui->dbePersonnelNo);
            });
    });
    connect(FieldLink::of(ui->dtpDOB), &FieldLink::left, this, &TfmPersonnel::showAge);

    // Only the window's Cancel asks; Exit, Escape and the close box drop the edits.
    guard_ = new PendingEditsGuard(this);
    guard_->question = QStringLiteral("Updates are pending.  Do you want to commit them?");
    // cancelling_ is true only while cancel() asks the guard, so at other times the guard is told
    // that nothing is pending.
    guard_->updatesPending = [this]() { return cancelling_ && canEdit_ && changesPending(); };
    guard_->save = [this]() { return apply(); };
    guard_->drop = [this]() { dm_.CancelAllUpdates(); };
    // Does not depend on cancelling_, and also counts changes that UnsavedChanges finds held by
    // the window.
    guard_->unsavedChanges = [this]() {
        return canEdit_ && (changesPending() || UnsavedChanges::heldBy(this));
    };

    // The action is captured by value because the handler outlives this helper and its argument.
    const auto button = [this](QPushButton* b, auto action) {
        connect(b, &QPushButton::clicked, this, [action]() { RunUserAction(action); });
    };
    button(ui->sbSearch, [this]() { search(); });
    button(ui->bbInsert, [this]() { insert(); });
    button(ui->bbApply, [this]() { apply(); });
    button(ui->bbDelete, [this]() { remove(); });
    button(ui->bbCancel, [this]() { cancel(); });
    // OK closes the window only after a complete save: written stays false when apply() returns
    // false or throws.
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() {
        bool written = false;
        RunUserAction([&]() { written = apply(); });
        if (written)
            accept();
    });
    connect(ui->aiExit, &QAction::triggered, this, &QDialog::reject);
}

TfmPersonnel::~TfmPersonnel() = default;

// Opens only what is closed, so it can be called again at any time without rereading datasets that
// are already open. The ID parameter must be set beforehand, as both the member query and
// memberShown_ depend on it.
void TfmPersonnel::OpenAll()
{
    // The order matters to the loop below: the member first, then the name and code sets, then the
    // detail lists, and the detail edit sets last.
    QList<Query*> sets{&dm_.tqPersonnel, &dm_.tqName, &dm_.tqRank, &dm_.tqStatus, &dm_.tqRace};
    PersonnelDetail* const details[] = {&dm_.Innoculations, &dm_.Physicals,      &dm_.Emergency,
                                        &dm_.Discipline,    &dm_.Assignments,    &dm_.Equipment,
                                        &dm_.Skills,        &dm_.Certifications, &dm_.Education};
    for (PersonnelDetail* detail : details)
        sets << &detail->tqList;
    for (PersonnelDetail* detail : details)
        sets << &detail->tqEdit;
    // Read before what is shown, so that nothing shown is older than what was read.
    if (!dm_.tqPersonnel.isOpen())
        PersonnelRemoval::ReadMember(memberShown_,
                                     dm_.tqPersonnel.paramByName(QStringLiteral("ID")).value());
    for (Query* query : sets)
        if (!query->isOpen())
            query->open();
}

// Drops pending changes before closing, so a caller that wants to keep them must save first.
// Picking another member in search() therefore discards the edits to the one shown.
void TfmPersonnel::CloseAll()
{
    dm_.CancelAllUpdates();
    for (Query* query :
         QList<Query*>{&dm_.tqPersonnel, &dm_.tqName, &dm_.tqRank, &dm_.tqStatus, &dm_.tqRace})
        query->close();
    for (PersonnelDetail* detail :
         {&dm_.Innoculations, &dm_.Physicals, &dm_.Emergency, &dm_.Discipline, &dm_.Assignments,
          &dm_.Equipment, &dm_.Skills, &dm_.Certifications, &dm_.Education})
        detail->tqList.close();
    for (Query* query : dm_.DetailDataSets())
        query->close();
}

// Reads the three typed name parts and lets Relink find the row for them. The result goes into the
// member's NAME_ID; 0 means that no row could be settled on.
int TfmPersonnel::NameId()
{
    // Text still held in a bound name box has to reach the buffer before the columns are read.
    if (dm_.tqName.isOpen())
        dm_.tqName.updateRecord();
    const QString last = trimmedText(dm_.tqName, "LAST_NAME");
    const QString first = trimmedText(dm_.tqName, "FIRST_NAME");
    const QString middle = trimmedText(dm_.tqName, "MIDDLE_NAME");
    // A stored member's addresses and phones come along to the row of the corrected name;
    // his other identity numbers go with the typed name.
    try {
        // The old name's ID is passed only for a member row with a last name typed. With "Smith"
        // typed over a name whose ID is 12, Relink gets 12; with a blank last name it gets 0.
        return NameWithRows::Relink(onRow(dm_.tqPersonnel) && !last.isEmpty()
                                        ? field(dm_.tqPersonnel, "NAME_ID").asInteger()
                                        : 0,
                                    dm_.tqName,
                                    {{QStringLiteral("LAST_NAME"), last},
                                     {QStringLiteral("FIRST_NAME"), first},
                                     {QStringLiteral("MIDDLE_NAME"), middle}});
    } catch (const std::exception& error) {
        // The error goes to the log only. The 0 makes apply() ask for a valid name instead of
        // saving.
        qCWarning(lcData).noquote() << "Name not resolved:" << error.what();
        return 0;
    }
}

// Leaves Search, Cancel and Delete alone: the first two work without the edit right, and Delete is
// switched wherever the current member changes.
void TfmPersonnel::setEditable(bool on)
{
    for (QLineEdit* edit : {ui->dbeFDID, ui->dbePersonnelNo, ui->dbeCallNo, ui->dbeStation,
                            ui->dbeShift, ui->dbeLastName, ui->dbeFirstName, ui->dbeMI})
        edit->setReadOnly(!on);
    // The bound controls keep the state their links give them.
    for (FieldLink* link : findChildren<FieldLink*>())
        link->setReadOnly(!on);
    for (QWidget* control :
         {static_cast<QWidget*>(ui->dblRank), static_cast<QWidget*>(ui->dtpDOB),
          static_cast<QWidget*>(ui->rgGender), static_cast<QWidget*>(ui->rgStatus)})
        control->setEnabled(on);
    for (QWidget* action : {ui->bbInsert, ui->bbOK, ui->bbApply})
        action->setEnabled(on);
}

void TfmPersonnel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The access check and first setup run once, not each time the window is shown again.
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this]() {
        // canEdit_ is false until this point, so insert(), apply() and remove() do nothing before
        // the first showing.
        canEdit_ = CheckAccess(CurrentUserID(), incidentModule, basicPersonnelEditItem);
        setEditable(canEdit_);
        showAge();
    });
}

// Called on first showing, after leaving the birth date and after a change of member, so that the
// age follows the date in the row.
void TfmPersonnel::showAge()
{
    if (!onRow(dm_.tqPersonnel) || field(dm_.tqPersonnel, "DOB").isNull()) {
        // Without a date the box takes a typed age, which is never stored.
        ui->edAge->setEnabled(true);
        return;
    }
    const QString age = TfmPersonnelOriginal::AgeText(field(dm_.tqPersonnel, "DOB").asDate());
    ui->edAge->setText(age);
    // toInt gives 0 for text that is not a whole number. "34" locks the box, while "0" or an
    // unreadable text leaves it open for typing.
    ui->edAge->setEnabled(!(age.toInt() > 0));
}

// Posts and commits the details before the master and leaves the outcome in saveFailed_, which
// callers must read since nothing is returned.
void TfmPersonnel::saveSequence()
{
    dm_.PostDetails();
    saveFailed_ = !dm_.CommitDetails();
    dm_.PostMaster();
    // CommitMaster stands first so that it runs even after the details failed. An earlier failure
    // is kept: with details failed and master committed, false || true still gives true.
    saveFailed_ = !dm_.CommitMaster() || saveFailed_;
    // What this window wrote stands as read.
    if (!saveFailed_ && onRow(dm_.tqPersonnel))
        PersonnelRemoval::ReadMember(memberShown_, field(dm_.tqPersonnel, "ID").value());
}

// Lets the user pick a member and loads him. If the picker is cancelled, the datasets and the
// member shown stay as they were.
void TfmPersonnel::search()
{
    TPersonnelBrowser picker;
    picker.DataBaseName = QStringLiteral("Fire");
    TUserPref prefs;
    picker.FDID = prefs.DefaultFDID();
    picker.SelectedDate = QDate::currentDate();
    picker.ViewAll = true;
    if (picker.Execute()) {
        // The first picked entry is the ID. An empty selection becomes 0, since first() must not
        // be called on an empty list.
        const int id = picker.Selected.isEmpty() ? 0 : picker.Selected.first().toInt();
        CloseAll();
        // Set between closing and opening: OpenAll skips open queries, so a new ID would have no
        // effect on them.
        dm_.tqPersonnel.paramByName(QStringLiteral("ID")).setValue(id);
        ui->bbDelete->setEnabled(canEdit_);
        OpenAll();
    }
    showAge();
}

void TfmPersonnel::insert()
{
    if (!canEdit_)
        return;
    // Append and the save below need open datasets, and the user may press Insert before any
    // search.
    OpenAll();
    saveSequence();
    dm_.tqPersonnel.append();
    // Closed and opened again so that the name boxes follow the appended row and not the previous
    // member.
    dm_.tqName.close();
    dm_.tqName.open();
    // The appended row is not stored yet, so there is nothing to delete until apply() succeeds.
    ui->bbDelete->setEnabled(false);
    TUserPref prefs;
    field(dm_.tqPersonnel, "FDID").setAsString(prefs.DefaultFDID());
    showAge();
    ui->dbeFDID->setFocus();
}

bool TfmPersonnel::apply()
{
    if (!canEdit_)
        return false;
    // With no member loaded there is nothing to write, so the window closes as on Cancel. The
    // false keeps OK from calling accept() as well.
    if (!dm_.tqPersonnel.isOpen()) {
        reject();
        return false;
    }
    // The row must be in edit state to take the NAME_ID below, even when only the name was typed.
    if (!dm_.tqPersonnel.isEditing())
        dm_.tqPersonnel.edit();
    const int nameId = NameId();
    field(dm_.tqPersonnel, "NAME_ID").setValue(nameId);
    // Covers both a name without a row and an error logged in NameId. The member is not saved and
    // the window stays open.
    if (nameId == 0) {
        Messages::show(MessageKind::Plain, {}, QStringLiteral("Please Enter a Valid Name."),
                       QMessageBox::Ok);
        return false;
    }
    // What was typed chose the row; the name shows that row.
    dm_.tqName.close();
    dm_.tqName.open();
    saveSequence();
    if (saveFailed_)
        return false;
    // A member just inserted is stored now and may be deleted.
    ui->bbDelete->setEnabled(canEdit_);
    ui->dbeFDID->setFocus();
    return true;
}

// Looks at updates not yet written first, then at the row being edited. The name buffer is asked
// separately and counts only when it was really modified, while the member row counts as soon as
// it is in edit state.
bool TfmPersonnel::changesPending() const
{
    if (dm_.UpdatesPending())
        return true;
    if (!onRow(dm_.tqPersonnel))
        return false;
    return dm_.tqPersonnel.isEditing() ||
           (dm_.tqName.isOpen() && dm_.tqName.isEditing() && dm_.tqName.modified());
}

void TfmPersonnel::cancel()
{
    if (dm_.tqPersonnel.isOpen()) {
        ui->bbDelete->setEnabled(canEdit_ && onRow(dm_.tqPersonnel));
        OpenAll();
        // Raised only around the question, because the guard's updatesPending answers false
        // without it. A refusal returns before reject(), and the window stays as it is.
        cancelling_ = true;
        const bool mayClose = guard_->mayClose();
        cancelling_ = false;
        if (!mayClose)
            return;
    }
    reject();
}

// Deletes the member after a warning, then goes straight on to a new search. The row test matters
// because Delete can be enabled after a search that loaded no row.
void TfmPersonnel::remove()
{
    if (!canEdit_ || !onRow(dm_.tqPersonnel))
        return;
    const QString question =
        QStringLiteral("It is not recommended that you delete personne members from the system! "
                       "\n\rThis personnel member will also be deleted from any associated "
                       "records. \n\rAre you sure you wish to Delete Personnel Number ") +
        ui->dbePersonnelNo->text() + QStringLiteral("?");
    if (Messages::show(MessageKind::Warning, {}, question, QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    try {
        // Passes the rows as last read or saved by this window along with the dataset. On an error
        // the message is shown and the datasets stay open with the member still in view.
        PersonnelRemoval::DeleteMember(dm_.tqPersonnel, memberShown_);
    } catch (const std::exception& error) {
        IncidentSave::ShowFailure(
            QStringLiteral("A database error has occurred.\n\rCannot commit detail updates."),
            error);
        return;
    }
    CloseAll();
    search();
}

// accept() and reject() both end here, so OK, Cancel, Exit and Escape close the datasets in one
// place. After OK the member is already written, and the cancel in CloseAll does not undo that.
void TfmPersonnel::done(int result)
{
    // Whatever was not written goes with the window.
    RunUserAction([this]() { CloseAll(); });
    QDialog::done(result);
}

} // namespace fire
