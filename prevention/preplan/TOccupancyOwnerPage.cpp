/*
 * Lists the contact persons of the occupancy and shows its remarks. The grid reads from
 * dmOccupancyContacts, while the remarks belong to the occupancy record in dmOccupancy, so both
 * modules must exist before the page is built. Buttons and double clicks run their handlers inside
 * RunUserAction; inserting and viewing meet in editContact, and deleting goes straight to
 * OccupancyDetailRows.
 */
#include "prevention/preplan/TOccupancyOwnerPage.h"

#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/UserAction.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/preplan/OccupancyDetailRows.h"
#include "prevention/preplan/TdmOccupancyContacts.h"
#include "prevention/preplan/TfmEditOccupancyContacts.h"
#include "ui_TOccupancyOwnerPage.h"

namespace fire {

namespace {

const QString contactFailure = QStringLiteral("The contact person could not be saved.");

// A free function, as it needs nothing of the page but a parent for the dialog. The start decides
// between a new row and the current one.
void editContact(QWidget* owner, OccupancyDetailRows::Start start)
{
    TfmEditOccupancyContacts dialog(owner);
    OccupancyDetailRows::Edit(dialog, dialog.WriteRow, dmOccupancyContacts->tqViewOccupancyContacts,
                              start, contactFailure);
}

} // namespace

TOccupancyOwnerPage::TOccupancyOwnerPage(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TOccupancyOwnerPage>())
{
    ui->setupUi(this);
    ui->dbgContacts->setDataSource(&dmOccupancyContacts->dsViewOccupancyContacts,
                                   {QStringLiteral("PEOPLETYPEDESC"), QStringLiteral("LAST_NAME"),
                                    QStringLiteral("FIRST_NAME"), QStringLiteral("DBA"),
                                    QStringLiteral("AREA_CODE"), QStringLiteral("PHONE_NUMBER")});
    // Contacts are changed in the dialog, not in the cells.
    ui->dbgContacts->setReadOnly(true);
    Binder::bind(ui->dbmRemarks, &dmOccupancy->dsViewOccupancy, QStringLiteral("REMARKS"));
    connect(ui->sbInsertIncidentPerson, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { sbInsertIncidentPersonClick(); }); });
    connect(ui->sbDeleteIncidentPerson, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { sbDeleteIncidentPersonClick(); }); });
    connect(ui->sbViewIncidentPeople, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { sbViewIncidentPeopleClick(); }); });
    // A double click takes the same path as the view button, so both open the same dialog on the
    // contact.
    connect(ui->dbgContacts, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this]() { sbViewIncidentPeopleClick(); }); });
}

// Placed here because deleting the Ui object needs its full type.
TOccupancyOwnerPage::~TOccupancyOwnerPage() = default;

void TOccupancyOwnerPage::sbInsertIncidentPersonClick()
{
    editContact(this, OccupancyDetailRows::Start::Insert);
}

void TOccupancyOwnerPage::sbViewIncidentPeopleClick()
{
    editContact(this, OccupancyDetailRows::Start::Edit);
}

// Works on the query behind the grid, so the row it concerns is that query's current one.
void TOccupancyOwnerPage::sbDeleteIncidentPersonClick()
{
    OccupancyDetailRows::DeleteAsked(
        dmOccupancyContacts->tqViewOccupancyContacts,
        QStringLiteral("Are you sure you wish to permanently delete this Contact Person?"));
}

} // namespace fire
