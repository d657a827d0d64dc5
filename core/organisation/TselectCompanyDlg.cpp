/*
 * Shows the COMPANY table in a grid and copies the row picked into Chosen. The constructor sets
 * the full list's statement, the first showing opens it, and with more than one company a criteria
 * window may replace it with a narrower search. Search builds its statement in SearchSql and then
 * binds the values, so both must test the same fields. OK or a double click ends in sbOKClick,
 * which fills Chosen before accepting; after Cancel Chosen is left as it was.
 */
#include "core/organisation/TselectCompanyDlg.h"

#include "core/organisation/Tcompanydlg.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/LikePattern.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "ui_TselectCompanyDlg.h"

#include <QShowEvent>

namespace fire {

namespace {

constexpr int nameSize = 30;

} // namespace

TselectCompanyDlg::TselectCompanyDlg(QWidget* parent)
    : QDialog(parent), dsCompany(&quCompany), ui(std::make_unique<Ui::TselectCompanyDlg>())
{
    ui->setupUi(this);
    quCompany.setObjectName(QStringLiteral("quCompany"));
    quCompany.setSql(QStringLiteral("SELECT * FROM COMPANY ORDER BY COMPANYID"));
    quCompany.setDisplayLabels(
        {{"COMPANYID", "Company ID"}, {"FDID", "FDID"}, {"NAME", "Company Name"}});
    ui->dbgCompany->setDataSource(
        &dsCompany, {QStringLiteral("COMPANYID"), QStringLiteral("FDID"), QStringLiteral("NAME")});
    ui->dbgCompany->setReadOnly(true);
    ui->dbgCompany->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->dbgCompany->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->dbgCompany->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(ui->sbOK, &QAbstractButton::clicked, this, [this]() { sbOKClick(); });
    connect(ui->dbgCompany, &QAbstractItemView::doubleClicked, this, [this]() { sbOKClick(); });
    connect(ui->sbCancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

TselectCompanyDlg::~TselectCompanyDlg() = default;

// Only filled criteria add a condition, so an empty field does not restrict the list. With company
// "E1" and FDID "100" the result is SELECT * FROM COMPANY WHERE COMPANYID = :COMPANYID AND FDID =
// :FDID ORDER BY FDID, COMPANYID, NAME.
QString TselectCompanyDlg::SearchSql(const CompanyCriteria& criteria)
{
    QStringList conditions;
    if (!criteria.companyId.isEmpty())
        conditions << QStringLiteral("COMPANYID = :COMPANYID");
    if (!criteria.name.isEmpty())
        conditions << LikePattern::condition(QStringLiteral("NAME"), QStringLiteral("NAME"),
                                             nameSize);
    if (!criteria.fdid.isEmpty())
        conditions << QStringLiteral("FDID = :FDID");
    QString sql = QStringLiteral("SELECT * FROM COMPANY");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY FDID, COMPANYID, NAME");
}

void TselectCompanyDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        RunUserAction([this] { FormShow(); });
}

void TselectCompanyDlg::FormShow()
{
    quCompany.open();
    // With no company or a single one there is nothing to narrow, so the criteria window is
    // skipped. Cancelling it keeps the full list opened above.
    if (quCompany.recordCount() > 1) {
        Tcompanydlg criteria(this);
        criteria.SetCriteria(Criteria);
        if (criteria.exec() == QDialog::Accepted)
            Search(criteria.GetCriteria());
    }
    quCompany.first();
    ui->dbgCompany->setFocus();
}

void TselectCompanyDlg::Search(const CompanyCriteria& criteria)
{
    quCompany.close();
    quCompany.setSql(SearchSql(criteria));
    // A parameter exists only when SearchSql added its condition, so these tests must stay the
    // same as the ones there.
    if (!criteria.companyId.isEmpty())
        quCompany.paramByName(QStringLiteral("COMPANYID")).setValue(criteria.companyId);
    if (!criteria.name.isEmpty())
        quCompany.paramByName(QStringLiteral("NAME"))
            .setValue(LikePattern::beginsWith(criteria.name));
    if (!criteria.fdid.isEmpty())
        quCompany.paramByName(QStringLiteral("FDID")).setValue(criteria.fdid);
    quCompany.open();
}

void TselectCompanyDlg::sbOKClick()
{
    // An empty result leaves no row to take, so OK does nothing and the window stays open.
    if (!onRow(quCompany))
        return;
    // The first marked row; the current one when none is marked.
    const QModelIndexList marked = ui->dbgCompany->selectionModel()->selectedRows();
    int row = quCompany.recNo();
    if (!marked.isEmpty()) {
        // Qt does not promise selectedRows in grid order, so the lowest row is sought: marks on
        // rows 5, 2 and 7 give 2.
        row = marked.first().row();
        for (const QModelIndex& index : marked)
            row = std::min(row, index.row());
    }
    // The fields below are read from the current record, so the query must be moved first.
    quCompany.setRecNo(row);
    Chosen = {text(quCompany, "COMPANYID"), text(quCompany, "FDID"), text(quCompany, "NAME")};
    accept();
}

} // namespace fire
