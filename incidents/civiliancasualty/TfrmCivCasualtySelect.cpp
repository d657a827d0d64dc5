/*
 * Shows the casualty people of an exposure in a grid and acts on the current row: a double click
 * opens that person's casualty window, and Delete removes the casualty through casualties_. What
 * casualties_ holds was read for the exposure of the list, so it is read again whenever the list
 * is reopened and after a casualty window closes.
 */
#include "incidents/civiliancasualty/TfrmCivCasualtySelect.h"

#include "incidents/civiliancasualty/TfrmCivilianCasualty.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/modules/ModuleAuditTrail.h"
#include "incidents/modules/PersonList.h"
#include "platform/ui/StatusHints.h"
#include "ui_TfrmCivCasualtySelect.h"

namespace fire {

TfrmCivCasualtySelect::TfrmCivCasualtySelect(TdmNewFireAdmin& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfrmCivCasualtySelect>())
{
    ui->setupUi(this);
    StatusHints::showIn(this, ui->sbStatus);
    setObjectName(QStringLiteral("frmCivCasualtySelect"));
    buildMenu();
    PersonList::SetUpGrid(ui->dbgCasualties);
    reopenList();
    connect(ui->sbDelete, &QToolButton::clicked, this, [this]() { sbDeleteClick(); });
    connect(ui->sbExit, &QToolButton::clicked, this, &QDialog::accept);
    connect(ui->dbgCasualties, &QAbstractItemView::doubleClicked, this,
            [this]() { dbgCasualtiesDblClick(); });
}

TfrmCivCasualtySelect::~TfrmCivCasualtySelect() = default;

void TfrmCivCasualtySelect::Show(TdmNewFireAdmin& dm, QWidget* owner)
{
    // exec returns only when the dialog is closed, so it can live on the stack.
    TfrmCivCasualtySelect frmCivCasualtySelect(dm, owner);
    frmCivCasualtySelect.exec();
}

void TfrmCivCasualtySelect::buildMenu()
{
    const PersonList::Menu menu = PersonList::Build(
        this, {"mmCivCasualty", QStringLiteral("Exit application")}, [this]() { sbDeleteClick(); });
    miDeletePerson = menu.miDeletePerson;
    miExit = menu.miExit;
    miAbout = menu.miAbout;
}

void TfrmCivCasualtySelect::reopenList()
{
    PersonList::ShowNames(dm_.tqCivCasView, &dm_.dsCivCasView, ui->dbgCasualties);
    casualties_.Read(PersonList::Exposure(dm_.tqCivCasView));
}

void TfrmCivCasualtySelect::dbgCasualtiesDblClick()
{
    // An empty list has no current person whose casualty could be opened.
    if (dm_.tqCivCasView.isEmpty())
        return;
    TfrmCivilianCasualty::Show(dm_, this);
    // The window may have started or saved a casualty, so the records read before it opened can be
    // out of date.
    casualties_.Read(PersonList::Exposure(dm_.tqCivCasView));
}

void TfrmCivCasualtySelect::sbDeleteClick()
{
    PersonList::DeleteCurrent(
        dm_.tqCivCasView,
        QStringLiteral("Are you sure you wish to delete this Civilian Casualty Record?"),
        [this](int incidentId, int nameId) { casualties_.Delete(incidentId, nameId); },
        [this]() {
            reopenList();
            ModuleAuditTrail::Record(dm_, QStringLiteral("Deleted Civilian Casualty"));
        });
}

} // namespace fire
