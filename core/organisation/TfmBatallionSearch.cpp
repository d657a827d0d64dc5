/*
 * Lists battalions with their chiefs and hands back the key of the one picked. It opens on the
 * battalions of the department it was given, but each change of the search text replaces that
 * query with one over all departments. Selecting a row stores its key before accepting, so the
 * caller can read it once exec() returns.
 */
#include "core/organisation/TfmBatallionSearch.h"
#include "platform/data/Database.h"
#include "platform/ui/UserAction.h"

#include "core/hosts/HelpViewer.h"
#include "core/organisation/ChiefNames.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/LikePattern.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "ui_TfmBatallionSearch.h"

#include <QShowEvent>

namespace fire {

namespace {

constexpr int battalionNameSize = 30;

// Every query here starts with this text and adds its own WHERE and ORDER BY. It ends without a
// space, so each added part has to begin with one.
const QString columns = QStringLiteral("SELECT BATALLION_ID, BATALLION, FDID, BATALLION_CHIEF "
                                       "FROM BATALLION");

} // namespace

TfmBatallionSearch::TfmBatallionSearch(const QString& fdid, QWidget* parent)
    : QDialog(parent), dsBatallion(&tqBatallion), ui(std::make_unique<Ui::TfmBatallionSearch>()),
      fdid_(fdid)
{
    ui->setupUi(this);
    ChiefNames::define(tqPersonnel, "tqPersonnel", 50);
    define(tqBatallion, fireDatabase, "tqBatallion", columns);
    // CHIEFNAME is not a column of the SELECT: it is looked up in tqPersonnel by the
    // BATALLION_CHIEF of each row.
    ChiefNames::lookUp(tqBatallion, "CHIEFNAME", "BATALLION_CHIEF", tqPersonnel);
    tqBatallion.setDisplayLabels({{"BATALLION_ID", "Batallion ID"},
                                  {"BATALLION", "Batallion"},
                                  {"CHIEFNAME", "Batallion Chief"}});
    ui->dbgBatallion->setDataSource(
        &dsBatallion,
        {QStringLiteral("BATALLION_ID"), QStringLiteral("BATALLION"), QStringLiteral("CHIEFNAME")});
    ui->dbgBatallion->setReadOnly(true);
    ui->dbgBatallion->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->dbgBatallion->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->edFDID->setText(fdid);
    connect(ui->edSearch, &QLineEdit::textChanged, this,
            [this](const QString& typed) { RunUserAction([this, typed] { Search(typed); }); });
    connect(ui->sbSelect, &QAbstractButton::clicked, this, [this]() { sbSelectClick(); });
    connect(ui->dbgBatallion, &QAbstractItemView::doubleClicked, this,
            [this]() { sbSelectClick(); });
    connect(ui->sbClose, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(ui->sbNewSearch, &QAbstractButton::clicked, this,
            [this]() { ui->edSearch->setFocus(); });
    // The old help file had no topic of its own for this button.
    connect(ui->sbHelp, &QAbstractButton::clicked, this,
            [this]() { HelpViewer::showTopic(0, this); });
}

TfmBatallionSearch::~TfmBatallionSearch() = default;

void TfmBatallionSearch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] {
        // Opened ahead of the battalions so that the chief lookup has its rows when the grid first
        // fills.
        tqPersonnel.open();
        tqBatallion.close();
        tqBatallion.setSql(columns + QStringLiteral(" WHERE FDID = :FDID ORDER BY BATALLION"));
        tqBatallion.paramByName(QStringLiteral("FDID")).setValue(fdid_);
        tqBatallion.open();
    });
}

void TfmBatallionSearch::Search(const QString& typed)
{
    // Runs on every change of the text, so typing NOR key by key queries for N, NO and NOR in
    // turn. The query is closed before its SQL is replaced.
    tqBatallion.close();
    if (typed.isEmpty()) {
        // Emptying the box does not restore the opening list: this query has no FDID condition and
        // returns the battalions of all departments.
        tqBatallion.setSql(columns + QStringLiteral(" ORDER BY BATALLION"));
    } else {
        tqBatallion.setSql(columns + QStringLiteral(" WHERE ") +
                           LikePattern::condition(QStringLiteral("BATALLION"),
                                                  QStringLiteral("BATALLION"), battalionNameSize) +
                           QStringLiteral(" ORDER BY BATALLION"));
        // The typed text goes in as a parameter holding a begins-with pattern, not as part of the
        // SQL, so a quote in a name cannot break the statement.
        tqBatallion.paramByName(QStringLiteral("BATALLION"))
            .setValue(LikePattern::beginsWith(typed));
    }
    tqBatallion.open();
}

void TfmBatallionSearch::sbSelectClick()
{
    // Without a current row, as after a search that found nothing, the dialog stays open and
    // chosen_ keeps its 0.
    if (!onRow(tqBatallion))
        return;
    chosen_ = integer(tqBatallion, "BATALLION_ID");
    accept();
}

} // namespace fire
