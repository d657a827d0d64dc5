/*
 * Builds a search statement from criteria the user adds one by one, runs it and returns the ID of
 * the row that is double-clicked. Each Add changes statement_, and rebuild then turns it into
 * currentSql_ and currentParams_, the pair that Search hands to Result. The grid reads its rows
 * from Result. However the window is closed, done releases the result and the pick lists, so the
 * chosen ID has to be copied out before that.
 */
#include "incidents/e911/TfmNewE911SearchDlg.h"
#include "platform/data/Database.h"

#include "platform/ui/TypedDateReader.h"
#include "platform/ui/UpperCaseInput.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmNewE911SearchDlg.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

namespace fire {

namespace {
const QString dateFormat = QStringLiteral("MM/dd/yyyy");

// The menu items of the orders and the clause of each.
const std::pair<const char*, const char*> orderItems[] = {
    {"Order by Street Name", "ORDER BY CALL_STREET_NAME"},
    {"Order by Date", "ORDER BY DATEOFALARM"},
    {"Order by Business Name", "ORDER BY CALL_DBA"},
    {"Order by Primary Unit", "ORDER BY PRIMARY_UNIT"},
    {"Order by Report Number", "ORDER BY REPORTNO"}};

// The result grid: field, caption.
const std::pair<const char*, const char*> gridColumns[] = {
    {"LEGAL_DESCRIPTION", "Incident Address"},
    {"DATEOFALARM", "Alarm Date"},
    {"DBA", "Business Name"},
    {"PRIMARY_UNIT", "Primary Unit"},
    {"REPORTNO", "Report#"}};

// A blank picker stands at its minimum, shown as nothing.
void makeBlankable(QDateEdit* picker)
{
    // QDateEdit shows its special text only while the date equals the minimum, so the minimum
    // doubles as "no date". The text is one space because an empty one would switch the feature
    // off.
    picker->setMinimumDate(QDate(1899, 12, 30));
    picker->setSpecialValueText(QStringLiteral(" "));
    picker->setDate(picker->minimumDate());
    // Two-digit years typed in read within 1950-2049.
    TypedDateReader::on(picker);
}

// Gives an empty string for a blank picker, otherwise text such as 03/07/2024. The minimum date
// itself can therefore never be searched for.
QString pickedDate(const QDateEdit* picker)
{
    return picker->date() == picker->minimumDate() ? QString()
                                                   : picker->date().toString(dateFormat);
}

} // namespace

TfmNewE911SearchDlg::TfmNewE911SearchDlg(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmNewE911SearchDlg>())
{
    ui->setupUi(this);
    // Only prepared here; openPickLists opens each of the two queries when its type is first
    // chosen.
    qryUnits.setDatabaseName(fireDatabase);
    qryUnits.setSql(QStringLiteral("SELECT FDID, VEHICLE_ID FROM UNITS_LIST_VIEW"));
    qryReportNo.setDatabaseName(fireDatabase);
    qryReportNo.setSql(QStringLiteral("SELECT REPORTNO FROM E911 ORDER BY REPORTNO"));
    UpperCaseInput::keep(ui->edStreetName);
    UpperCaseInput::keep(ui->edPrimaryUnit);
    makeBlankable(ui->dtpBeginDate);
    makeBlankable(ui->dtpEndDate);

    QStringList columns;
    for (const auto& [fieldName, caption] : gridColumns) {
        columns << QString::fromLatin1(fieldName);
        Result.cdsSearch.setDisplayLabel(columns.back(), QString::fromLatin1(caption));
    }
    ui->grdSearch->setReadOnly(true);
    ui->grdSearch->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->grdSearch->setDataSource(&Result.dsSearch, columns);
    connect(ui->grdSearch, &QTableView::doubleClicked, this, [this]() { chooseRow(); });
    // The next rows are read when the grid is scrolled to its end.
    connect(ui->grdSearch->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == ui->grdSearch->verticalScrollBar()->maximum())
            Result.FetchMore();
    });

    buildMenus();
    connect(ui->cbSelectionType, &QComboBox::activated, this,
            [this](int type) { typeChosen(type); });
    connect(ui->bbAddStreet, &QPushButton::clicked, this, [this]() { addStreet(); });
    connect(ui->bbAddDates, &QPushButton::clicked, this, [this]() { addDates(); });
    connect(ui->bbAddBusiness, &QPushButton::clicked, this, [this]() { addBusiness(); });
    connect(ui->bbAddUnit, &QPushButton::clicked, this, [this]() { addUnit(); });
    connect(ui->bbAddPrimaryUnit, &QPushButton::clicked, this, [this]() { addPrimaryUnit(); });
    connect(ui->bbAddReportNo, &QPushButton::clicked, this, [this]() { addReportNumber(); });
    connect(ui->sbClear, &QToolButton::clicked, this, [this]() { clear(); });
    connect(ui->bbSelect, &QPushButton::clicked, this, [this]() { Search(); });
    connect(ui->bbClose, &QPushButton::clicked, this, &QDialog::reject);

    // Opening: the bare select, no order yet, the first type.
    currentSql_ = statement_.BareSelect();
    ui->meSQL->setPlainText(currentSql_);
    SetSelectionType(StreetName);
}

TfmNewE911SearchDlg::~TfmNewE911SearchDlg()
{
    // Result goes after ui: its rows' reset must neither scroll the grid into this window's
    // handlers nor reach the grid through its source.
    disconnect(ui->grdSearch->verticalScrollBar(), nullptr, this, nullptr);
    // The grid is a child widget and is deleted by the base class, after the member Result is
    // gone, so it must let go of the source now.
    ui->grdSearch->setDataSource(nullptr);
}

void TfmNewE911SearchDlg::buildMenus()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("miExit"));
    connect(exit, &QAction::triggered, this, &QDialog::reject);
    QMenu* order = bar->addMenu(QStringLiteral("&Order"));
    pmOrder_ = new QMenu(this);
    orders_ = new QActionGroup(this);
    // The index ties three things together: the row in orderItems, the position in orders_ and the
    // number given to ChooseOrder. Index 3, for example, is "Order by Primary Unit" everywhere.
    // Both menus hold the same actions, so they share one check mark, and the group keeps a single
    // item checked.
    for (int i = 0; i < static_cast<int>(std::size(orderItems)); ++i) {
        QAction* item = orders_->addAction(QString::fromLatin1(orderItems[i].first));
        item->setObjectName(QStringLiteral("miOrder%1").arg(i));
        item->setCheckable(true);
        item->setChecked(i == 0);
        order->addAction(item);
        pmOrder_->addAction(item);
        connect(item, &QAction::triggered, this, [this, i]() { ChooseOrder(i); });
    }
    ui->grdSearch->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->grdSearch, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmOrder_->popup(ui->grdSearch->mapToGlobal(at)); });
}

void TfmNewE911SearchDlg::SetSelectionType(int type)
{
    ui->cbSelectionType->setCurrentIndex(type);
    // The combo box emits activated only for a choice by the user, not for setCurrentIndex, so the
    // handler is called by hand.
    typeChosen(type);
}

int TfmNewE911SearchDlg::SelectionType() const
{
    return ui->cbSelectionType->currentIndex();
}

void TfmNewE911SearchDlg::typeChosen(int type)
{
    // The type is used directly as the page number, so the enum, the drop-down and the pages must
    // keep the same order.
    ui->pcCriteria->setCurrentIndex(type);
    ui->bbSelect->setEnabled(true);
    RunUserAction([this, type] { openPickLists(type); });
}

// Fills a list once: the open query marks it as loaded, and choosing the type again skips the read
// until done has closed the query.
void TfmNewE911SearchDlg::openPickLists(int type)
{
    if (type == UnitsResponding && !qryUnits.isOpen()) {
        qryUnits.open();
        ui->cbUnits->clear();
        for (qryUnits.first(); !qryUnits.eof(); qryUnits.next()) {
            const QString unit = qryUnits.fieldByName(QStringLiteral("VEHICLE_ID")).asString();
            const QString fdid = qryUnits.fieldByName(QStringLiteral("FDID")).asString();
            // The id is padded to 6 characters so that the FDIDs line up: "E1" gets four spaces,
            // then the separating one. The bare id is stored as item data, and addUnit reads that
            // instead of the shown text.
            ui->cbUnits->addItem(unit.leftJustified(6) + QLatin1Char(' ') + fdid, unit);
        }
    }
    if (type == ReportNumber && !qryReportNo.isOpen()) {
        qryReportNo.open();
        ui->cbReportNo->clear();
        for (qryReportNo.first(); !qryReportNo.eof(); qryReportNo.next())
            ui->cbReportNo->addItem(qryReportNo.fieldByName(QStringLiteral("REPORTNO")).asString());
    }
}

// Last step of every Add. The statement must already hold the new criterion, since the rebuild
// reads it; entry is null where no text box has to be emptied.
void TfmNewE911SearchDlg::added(QLineEdit* entry)
{
    if (entry) {
        entry->clear();
        entry->setFocus();
    }
    rebuild();
}

void TfmNewE911SearchDlg::addStreet()
{
    // The added % is the SQL wildcard for any ending: MAIN becomes MAIN%, a match on names that
    // begin with MAIN. An empty box adds a lone %.
    statement_.Streets << ui->edStreetName->text().trimmed() + QLatin1Char('%');
    added(ui->edStreetName);
}

void TfmNewE911SearchDlg::addDates()
{
    // There is one range, not a list, so a second Add replaces the first. With 03/07/2024 in both
    // pickers it runs from 03/07/2024 00:00:00 to 03/07/2024 23:59:59 and covers the whole day.
    // The pickers must be read before they are blanked below.
    statement_.DateRange = {pickedDate(ui->dtpBeginDate).trimmed() + QStringLiteral(" 00:00:00"),
                            pickedDate(ui->dtpEndDate).trimmed() + QStringLiteral(" 23:59:59")};
    ui->dtpBeginDate->setDate(ui->dtpBeginDate->minimumDate());
    ui->dtpEndDate->setDate(ui->dtpEndDate->minimumDate());
    added(nullptr);
}

void TfmNewE911SearchDlg::addBusiness()
{
    statement_.Businesses << ui->edBusinessName->text().trimmed() + QLatin1Char('%');
    added(ui->edBusinessName);
}

void TfmNewE911SearchDlg::addUnit()
{
    // Read before the index is set to -1, which leaves the combo box without current data.
    const QString unit = ui->cbUnits->currentData().toString().trimmed();
    statement_.Units << unit;
    // One row per record and call detail from now on.
    statement_.View = E911SearchStatement::DetailView;
    ui->cbUnits->setCurrentIndex(-1);
    ui->cbUnits->setFocus();
    added(nullptr);
}

void TfmNewE911SearchDlg::addPrimaryUnit()
{
    statement_.PrimaryUnits << ui->edPrimaryUnit->text().trimmed();
    added(ui->edPrimaryUnit);
}

void TfmNewE911SearchDlg::addReportNumber()
{
    // Taken as shown; the list keeps its text.
    statement_.ReportNumbers << ui->cbReportNo->currentText();
    added(nullptr);
}

void TfmNewE911SearchDlg::rebuild()
{
    // Statement and parameters are always remade together, because Search runs them as a pair. The
    // text box is only a display; Search does not read it back.
    currentSql_ = statement_.Sql();
    currentParams_ = statement_.Params();
    ui->meSQL->setPlainText(currentSql_);
}

void TfmNewE911SearchDlg::Search()
{
    // On a failure the criteria stay for the user to mend.
    RunUserAction([this] {
        Result.Run(currentSql_, currentParams_);
        // Reached only if Run raised no error.
        ui->grdSearch->setEnabled(true);
    });
}

// The order is used as an index without a check, so it must lie within 0 to 4. setChecked does not
// emit triggered, so marking the item does not call this method again.
void TfmNewE911SearchDlg::ChooseOrder(int order)
{
    statement_.Order = QString::fromLatin1(orderItems[order].second);
    orders_->actions().at(order)->setChecked(true);
    rebuild();
    Search();
}

void TfmNewE911SearchDlg::clear()
{
    statement_.ClearCriteria();
    currentSql_ = statement_.BareSelect();
    // The parameters must go with the criteria, or the bare select would run with values left from
    // the old statement.
    currentParams_.clear();
    ui->meSQL->setPlainText(currentSql_);
    ui->sbStatus->clearMessage();
    Result.Close();
}

void TfmNewE911SearchDlg::chooseRow()
{
    // A double-click may come before any search or after Clear, when there is no row to read.
    if (!Result.cdsSearch.isOpen() || Result.cdsSearch.isEmpty())
        return;
    Process = QStringLiteral("V");
    // Must be read before accept, which ends in done and closes the result.
    IncidentId = Result.cdsSearch.fieldByName(QStringLiteral("ID")).asInteger();
    accept();
}

// QDialog sends both accept and reject through done, so this one place serves a chosen row, Close,
// Exit and Escape.
void TfmNewE911SearchDlg::done(int result)
{
    Result.Close();
    qryUnits.close();
    qryReportNo.close();
    QDialog::done(result);
}

} // namespace fire
