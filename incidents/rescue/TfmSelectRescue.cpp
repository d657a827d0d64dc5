/*
 * Shows the victims of an exposure and leads from a row to its rescue record or to that record's
 * deletion. The list and rescues_ are filled together by reopenList, and the row current in
 * dm_.tqRescueView is the one opened or deleted. That query belongs to the data module and not to
 * the window, so it is closed when the window ends.
 */
#include "incidents/rescue/TfmSelectRescue.h"

#include "incidents/modules/PersonList.h"
#include "incidents/rescue/TdmRescue.h"
#include "incidents/rescue/TfmRescue.h"
#include "platform/ui/StatusHints.h"
#include "ui_TfmSelectRescue.h"

namespace fire {

TfmSelectRescue::TfmSelectRescue(TdmRescue& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmSelectRescue>())
{
    ui->setupUi(this);
    StatusHints::showIn(this, ui->sbStatus);
    setObjectName(QStringLiteral("fmSelectRescue"));
    // The callback is the same sbDeleteClick the button calls, so both ways ask the same question.
    const PersonList::Menu menu =
        PersonList::Build(this, {"mmSelectRescue", QString(), true}, [this]() { sbDeleteClick(); });
    miDeletePerson = menu.miDeletePerson;
    miExit = menu.miExit;
    miAbout = menu.miAbout;
    PersonList::SetUpGrid(ui->dbgRescue);
    reopenList();
    connect(ui->sbDelete, &QToolButton::clicked, this, [this]() { sbDeleteClick(); });
    connect(ui->sbExit, &QToolButton::clicked, this, &QDialog::accept);
    connect(ui->dbgRescue, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { dbgRescueDblClick(index.row()); });
}

TfmSelectRescue::~TfmSelectRescue() = default;

void TfmSelectRescue::Show(TdmRescue& dm, QWidget* owner)
{
    TfmSelectRescue fmSelectRescue(dm, owner);
    fmSelectRescue.exec();
}

// Accept, reject and the title bar's close all end here, so the query is closed however the list
// is left.
void TfmSelectRescue::done(int result)
{
    dm_.tqRescueView.close();
    QDialog::done(result);
}

void TfmSelectRescue::reopenList()
{
    PersonList::ShowNames(dm_.tqRescueView, &dm_.dsRescueView, ui->dbgRescue, {192, 167, 20});
    // The exposure is taken from tqRescueView, so this has to follow ShowNames.
    rescues_.Read(PersonList::Exposure(dm_.tqRescueView));
}

void TfmSelectRescue::dbgRescueDblClick(int row)
{
    if (dm_.tqRescueView.isEmpty())
        return;
    // The victim clicked, also when the click did not move the list first.
    if (row >= 0 && row < dm_.tqRescueView.recordCount())
        dm_.tqRescueView.setRecNo(row);
    TfmRescue::Show(dm_, this);
    // The record's window may have stored changes; without this, rescues_ would still hold the
    // rows from before it opened.
    rescues_.Read(PersonList::Exposure(dm_.tqRescueView));
}

void TfmSelectRescue::sbDeleteClick()
{
    // The victim, a person of the incident, stays.
    PersonList::DeleteCurrent(
        dm_.tqRescueView, QStringLiteral("Are you sure you wish to delete this Rescue Incident?"),
        [this](int incidentId, int nameId) { rescues_.Delete(incidentId, nameId); },
        [this]() { reopenList(); });
}

} // namespace fire
