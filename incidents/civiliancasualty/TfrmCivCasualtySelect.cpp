#include "incidents/civiliancasualty/TfrmCivCasualtySelect.h"

#include "incidents/civiliancasualty/CivilianCasualtyRows.h"
#include "incidents/civiliancasualty/TfrmCivilianCasualty.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/modules/ModuleAuditTrail.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "platform/ui/StatusHints.h"
#include "ui_TfrmCivCasualtySelect.h"

#include <QHeaderView>
#include <QMenuBar>

namespace fire {

TfrmCivCasualtySelect::TfrmCivCasualtySelect(TdmNewFireAdmin& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfrmCivCasualtySelect>())
{
    ui->setupUi(this);
    StatusHints::showIn(this, ui->sbStatus);
    setObjectName(QStringLiteral("frmCivCasualtySelect"));
    buildMenu();
    ui->dbgCasualties->setReadOnly(true);
    ui->dbgCasualties->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->dbgCasualties->horizontalHeader()->setStretchLastSection(true);
    reopenList();
    connect(ui->sbDelete, &QToolButton::clicked, this, [this]() { sbDeleteClick(); });
    connect(ui->sbExit, &QToolButton::clicked, this, &QDialog::accept);
    connect(ui->dbgCasualties, &QAbstractItemView::doubleClicked, this,
            [this]() { dbgCasualtiesDblClick(); });
}

TfrmCivCasualtySelect::~TfrmCivCasualtySelect() = default;

void TfrmCivCasualtySelect::Show(TdmNewFireAdmin& dm, QWidget* owner)
{
    TfrmCivCasualtySelect frmCivCasualtySelect(dm, owner);
    frmCivCasualtySelect.exec();
}

void TfrmCivCasualtySelect::buildMenu()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mmCivCasualty"));
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    miDeletePerson = file->addAction(QStringLiteral("&Delete Person"));
    miDeletePerson->setObjectName(QStringLiteral("miDeletePerson"));
    miDeletePerson->setStatusTip(QStringLiteral("Delete a Person"));
    file->addSeparator();
    miExit = file->addAction(QStringLiteral("E&xit"));
    miExit->setObjectName(QStringLiteral("miExit"));
    miExit->setStatusTip(QStringLiteral("Exit application"));
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    miAbout = help->addAction(QStringLiteral("&About..."));
    miAbout->setObjectName(QStringLiteral("miAbout"));
    layout()->setMenuBar(bar);
    connect(miDeletePerson, &QAction::triggered, this, [this]() { sbDeleteClick(); });
    connect(miExit, &QAction::triggered, this, &QDialog::accept);
}

void TfrmCivCasualtySelect::reopenList()
{
    // Read afresh: people are added and removed in the incident window meanwhile.
    Query& people = dm_.tqCivCasView;
    people.close();
    people.open();
    for (const auto& [name, label] :
         {std::pair{"LAST_NAME", "Last Name"}, std::pair{"FIRST_NAME", "First Name"},
          std::pair{"MIDDLE_NAME", "MI"}})
        field(people, name).displayLabel = QString::fromLatin1(label);
    ui->dbgCasualties->setDataSource(
        &dm_.dsCivCasView,
        {QStringLiteral("LAST_NAME"), QStringLiteral("FIRST_NAME"), QStringLiteral("MIDDLE_NAME")});
}

void TfrmCivCasualtySelect::dbgCasualtiesDblClick()
{
    if (dm_.tqCivCasView.isEmpty())
        return;
    TfrmCivilianCasualty::Show(dm_, this);
}

void TfrmCivCasualtySelect::sbDeleteClick()
{
    Query& people = dm_.tqCivCasView;
    if (!people.isOpen() || people.isEmpty())
        return;
    if (Messages::confirm(QStringLiteral(
            "Are you sure you wish to delete this Civilian Casualty Record?")) != QMessageBox::Yes)
        return;
    try {
        CivilianCasualtyRows::DeleteOf(field(people, "ID").asInteger(),
                                       field(people, "NAME_ID").asInteger());
        reopenList();
        ModuleAuditTrail::Record(dm_, QStringLiteral("Deleted Civilian Casualty"));
    } catch (const std::exception& error) {
        Messages::showException(error);
    }
}

} // namespace fire
