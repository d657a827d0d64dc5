/*
 * Lists an incident's people and lets the user add, open or delete one. The list shows tqPeople,
 * while changes go through tqIncidentPeople; onCurrentPerson carries the selection from one to the
 * other by SEQUENCE. After an accepted dialog or a completed delete, ReopenList reads the list
 * again, since the change was made through the other query. A delete first reads the records kept
 * for the person's type, then asks, then removes them and the person in one transaction.
 */
#include "incidents/window/people/TfrmIncidentPeople.h"

#include "core/codes/TdmFireCodes.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/window/people/PersonTypeRows.h"
#include "incidents/window/people/TIncidentPeopleDlg.h"
#include "platform/data/Database.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "ui_TfrmIncidentPeople.h"

namespace fire {

namespace {

const QString peopleTypeDesc = QStringLiteral("PEOPLETYPEDESC");

} // namespace

TfrmIncidentPeople::TfrmIncidentPeople(TdmNewFireAdmin& dm, QWidget* parent)
    : QWidget(parent), dm_(dm), ui(std::make_unique<Ui::TfrmIncidentPeople>())
{
    ui->setupUi(this);
    Query& people = dm_.tqPeople;
    // The field is added to the data module's query, which outlives this frame, so a frame built
    // later on the same module finds it already there.
    if (!people.findField(peopleTypeDesc)) {
        // A lookup field is defined while the list is closed.
        const bool wasOpen = people.isOpen();
        people.close();
        people.addLookupField(peopleTypeDesc, QStringLiteral("PERSONTYPE"),
                              &dmFireCodes->tqFCPeopleType, QStringLiteral("CODE"),
                              QStringLiteral("DESCRIPTION"));
        if (wasOpen)
            people.open();
    }
    dsPeople.setDataSet(&people);
    ui->dbgPeople->setReadOnly(true);
    // A list that is still closed gets its columns when ReopenList opens it.
    if (people.isOpen())
        labelColumns();
    connect(ui->sbInsertPerson, &QToolButton::clicked, this, [this]() { sbInsertPersonClick(); });
    connect(ui->sbViewPerson, &QToolButton::clicked, this, [this]() { sbViewPersonClick(); });
    connect(ui->sbDeletePerson, &QToolButton::clicked, this, [this]() { sbDeletePersonClick(); });
    connect(ui->dbgPeople, &QAbstractItemView::doubleClicked, this,
            [this]() { sbViewPersonClick(); });
}

TfrmIncidentPeople::~TfrmIncidentPeople() = default;

// The order of the pairs is the order of the grid's columns, and only the fields named here are
// handed to the grid.
void TfrmIncidentPeople::labelColumns()
{
    Query& people = dm_.tqPeople;
    const std::initializer_list<std::pair<const char*, const char*>> columns{
        {"PEOPLETYPEDESC", "Type Person"},
        {"LAST_NAME", "Last Name"},
        {"FIRST_NAME", "First Name"},
        {"MIDDLE_NAME", "MI"}};
    QStringList names;
    for (const auto& [name, label] : columns) {
        people.fieldByName(QString::fromLatin1(name)).displayLabel = QString::fromLatin1(label);
        names << QString::fromLatin1(name);
    }
    ui->dbgPeople->setDataSource(&dsPeople, names);
}

void TfrmIncidentPeople::ReopenList()
{
    // Opened before the list because PEOPLETYPEDESC takes its descriptions from this table.
    dmFireCodes->tqFCPeopleType.open();
    dm_.tqPeople.close();
    dm_.tqPeople.open();
    labelColumns();
}

void TfrmIncidentPeople::sbInsertPersonClick()
{
    // The new row takes the base row's ID, which must be stored first.
    if (!dm_.EnsureIncidentStored())
        return;
    Query& people = dm_.tqIncidentPeople;
    TIncidentPeopleDlg dialog(dm_, this);
    // Reopening gives the new row a freshly read set to start in. The dialog then finds the
    // appended row as the current one.
    const bool added = RunUserAction([&] {
        people.close();
        people.open();
        people.append();
    });
    // After a cancel the list needs no rereading: the dialog's done() has dropped the appended
    // row.
    if (added && dialog.exec() == QDialog::Accepted)
        ReopenList();
}

// Moves tqIncidentPeople to the person selected in the list. False means that nothing is selected
// or that the row is no longer there.
bool TfrmIncidentPeople::onCurrentPerson()
{
    Query& list = dm_.tqPeople;
    if (!list.isOpen() || list.isEmpty())
        return false;
    // Taken from the list before the other query is reopened; with SEQUENCE 3 selected, the row
    // with SEQUENCE 3 is sought there.
    const QVariant sequence = list.fieldByName(QStringLiteral("SEQUENCE")).value();
    Query& people = dm_.tqIncidentPeople;
    people.close();
    people.open();
    return people.locate(QStringLiteral("SEQUENCE"), sequence);
}

void TfrmIncidentPeople::sbViewPersonClick()
{
    // The dialog edits whatever row is current, so it must not open unless the selected person was
    // found.
    if (!RunUserAction([this] { return onCurrentPerson(); }))
        return;
    TIncidentPeopleDlg dialog(dm_, this);
    if (dialog.exec() == QDialog::Accepted)
        ReopenList();
}

void TfrmIncidentPeople::sbDeletePersonClick()
{
    if (!dm_.tqPeople.isOpen() || dm_.tqPeople.isEmpty())
        return;
    // What the person's type keeps goes only as it stands while the user is asked.
    if (!RunUserAction([this] {
            typeRows_.Read(dm_.tqPeople.fieldByName(QStringLiteral("PERSONTYPE")).asString(),
                           dm_.tqPeople.fieldByName(QStringLiteral("ID")).asInteger());
        }))
        return;
    if (Messages::confirm(QStringLiteral("Are you sure you wish to delete this Person?")) !=
        QMessageBox::Yes)
        return;
    Query& people = dm_.tqIncidentPeople;
    // The person is located again after the confirmation, as the row may have gone while the
    // question was open; in that case nothing is deleted.
    const auto remove = [&] {
        if (!onCurrentPerson())
            return false;
        // The person goes with what the exposure keeps for the person's type; the shared
        // name, address and phone rows stay.
        const QString type = people.fieldByName(QStringLiteral("PERSONTYPE")).asString();
        // Type, ID and name key are read before remove(), after which the cursor no longer stands
        // on this person.
        const int incidentId = people.fieldByName(QStringLiteral("ID")).asInteger();
        const int nameId = people.fieldByName(QStringLiteral("NAME_ID")).asInteger();
        // This marks the row as deleted in the cache only; applyUpdates below sends the deletion
        // to the database.
        people.remove();
        Transaction transaction(people.database());
        // Comes before the person's own deletion is applied: if the type's record has changed and
        // this raises, the person's row is still in the database.
        typeRows_.DeleteFor(type, incidentId, nameId);
        people.applyUpdates();
        transaction.commit();
        people.commitUpdates();
        return true;
    };
    // Takes the cached deletion back after a failure, or the next applyUpdates on this query would
    // still carry it out. The query may be closed here if reopening it was what failed.
    const auto undo = [&] {
        if (people.isOpen())
            people.revertDeletedRecords();
    };
    if (RunUserAction(remove, undo))
        ReopenList();
}

} // namespace fire
