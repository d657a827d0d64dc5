/*
 * Builds reports from database views: the user picks a view, fills tables of columns, conditions,
 * groups and order, and saves, previews or lists the result. The widgets themselves hold the
 * design; design() reads them into a ReportDesign and setDesign() writes one back. A definition
 * without a design part is kept as raw bytes in foreign_, and while these are present, writing,
 * showing rows and printing use them instead of the tables. The view must be current before table
 * rows are added, since their column boxes are filled from it.
 */
#include "core/hosts/TfmReportDesigner.h"

#include "core/hosts/ReportDesignDefinition.h"
#include "core/hosts/ReportDesignQuery.h"
#include "core/hosts/ReportDesignRepair.h"
#include "core/hosts/ReportFileName.h"
#include "core/hosts/ReportRowsModel.h"
#include "core/hosts/ReportsSettings.h"
#include "platform/data/Database.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRunner.h"
#include "platform/report/ReportsIni.h"
#include "platform/report/ReportsInstallation.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WholeNumberCellDelegate.h"
#include "ui_TfmReportDesigner.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QSaveFile>

namespace fire {

namespace {

using Format = ReportElement::Format;
using Aggregate = ReportElement::Aggregate;
using Kind = ReportViewColumn::Kind;

// The preview grid shows the first rows only.
constexpr int previewRows = 200;

const QString applicationName = QStringLiteral("Tessaly");

// These enumerators are the cell positions that addColumnRow writes and design() reads back; the
// enums below do the same for the other tables. Their order has to agree with the table headers.
enum ColumnCells { ColName, ColHeading, ColWidth, ColFormat, ColDecimals };
enum ConditionCells {
    CondColumn,
    CondOperator,
    CondValue,
    CondTo,
    CondAsk,
    CondParameter,
    CondPrompt,
    CondToParameter,
    CondToPrompt
};
// GroupTotal holds the function, such as Sum, and GroupOf the column it is applied to.
enum GroupCells { GroupColumn, GroupCount, GroupTotal, GroupOf };
enum OrderCells { OrderColumn, OrderDescending };

// The captions work in both directions: addColumnRow offers them in the format box, and design()
// finds the format again by comparing the text. Two formats with the same caption could not be
// told apart.
const std::vector<std::pair<Format, QString>>& formatCaptions()
{
    static const std::vector<std::pair<Format, QString>> captions{
        {Format::Plain, QStringLiteral("Plain")},
        {Format::Date, QStringLiteral("Date")},
        {Format::Time, QStringLiteral("Time")},
        {Format::DateTime, QStringLiteral("Date and time")},
        {Format::Number, QStringLiteral("Number")}};
    return captions;
}

// There is no entry for "no total"; setGroupRow puts a blank choice in front, and design() finds
// no match for it here.
const std::vector<std::pair<Aggregate, QString>>& totalCaptions()
{
    static const std::vector<std::pair<Aggregate, QString>> captions{
        {Aggregate::Sum, QStringLiteral("Sum")},
        {Aggregate::Min, QStringLiteral("Minimum")},
        {Aggregate::Max, QStringLiteral("Maximum")},
        {Aggregate::Average, QStringLiteral("Average")}};
    return captions;
}

QTableWidgetItem* checkItem(bool checked)
{
    auto* item = new QTableWidgetItem;
    // The flags leave out ItemIsEditable, so the cell can be ticked but not typed into. The table
    // takes ownership of the item when the caller passes it to setItem.
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

QComboBox* choices(const QStringList& items, const QString& current)
{
    auto* box = new QComboBox;
    box->addItems(items);
    // indexOf gives -1 for a text that is not offered, and max turns that into 0. An unknown value
    // therefore shows as the first choice, which is the blank one where the caller put a blank in
    // front.
    box->setCurrentIndex(std::max(0, int(items.indexOf(current))));
    return box;
}

// What a new column shows first, by its type.
ReportDesignColumn columnFor(const ReportViewColumn& c)
{
    ReportDesignColumn shown;
    shown.name = c.name;
    shown.heading = c.name;
    switch (c.kind) {
    case Kind::Date:
        shown.format = Format::Date;
        shown.width = 64;
        break;
    case Kind::Timestamp:
        shown.format = Format::DateTime;
        shown.width = 96;
        break;
    case Kind::Time:
        shown.format = Format::Time;
        shown.width = 40;
        break;
    case Kind::Number:
        shown.format = Format::Number;
        shown.decimals = c.scale;
        shown.width = 70;
        break;
    case Kind::Integer:
        shown.width = 56;
        break;
    case Kind::Text:
        // Six units for each character, kept between 40 and 200: length 10 gives 60, length 5
        // would give 30 and is raised to 40, and length 50 would give 300 and is cut to 200.
        shown.width = std::clamp(c.length * 6.0, 40.0, 200.0);
        break;
    default:
        break;
    }
    return shown;
}

bool sameFolder(const QString& a, const QString& b)
{
    // absolutePath cleans both sides first, so a relative path or a closing slash does not make
    // the same folder look different.
    return QDir(a).absolutePath() == QDir(b).absolutePath();
}

} // namespace

TfmReportDesigner::TfmReportDesigner(QWidget* parent, const QString& databaseName)
    : QDialog(parent), ui(std::make_unique<Ui::TfmReportDesigner>()), databaseName_(databaseName),
      rows_(new ReportRowsModel(this))
{
    ui->setupUi(this);
    auto* menu = new QMenuBar(this);
    QMenu* file = menu->addMenu(QStringLiteral("&File"));
    file->addAction(ui->actNew);
    file->addAction(ui->actOpen);
    file->addAction(ui->actSave);
    file->addAction(ui->actSaveAs);
    file->addSeparator();
    file->addAction(ui->actAddToCategory);
    file->addSeparator();
    file->addAction(ui->actClose);
    // A QDialog has no menu bar of its own, unlike a QMainWindow; handing the bar to the layout
    // reserves room for it above the other widgets.
    layout()->setMenuBar(menu);
    ui->grdPreview->setModel(rows_);
    // The group table has a fixed number of rows, which are reset but not added or removed later.
    // setGroupRow relies on them, so this must come before newReport below.
    ui->tvGroups->setRowCount(ReportDesign::maxGroups);
    for (QTableWidget* table : {ui->tvColumns, ui->tvConditions, ui->tvGroups, ui->tvOrder})
        table->horizontalHeader()->setStretchLastSection(true);
    // The delegate guides typing in this column, and design() checks the range once more, since
    // the cell may also be blank.
    ui->tvColumns->setItemDelegateForColumn(
        ColDecimals, new WholeNumberCellDelegate(0, ReportElement::MaxDecimals, ui->tvColumns));

    connect(ui->actNew, &QAction::triggered, this, &TfmReportDesigner::newReport);
    connect(ui->actOpen, &QAction::triggered, this, &TfmReportDesigner::openReport);
    connect(ui->actSave, &QAction::triggered, this, &TfmReportDesigner::save);
    connect(ui->actSaveAs, &QAction::triggered, this, &TfmReportDesigner::saveAs);
    connect(ui->actAddToCategory, &QAction::triggered, this, &TfmReportDesigner::addToCategory);
    connect(ui->actClose, &QAction::triggered, this, &QDialog::reject);
    connect(ui->bbClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->lbViews, &QListWidget::currentRowChanged, this, &TfmReportDesigner::pickView);
    connect(ui->btnAddColumn, &QPushButton::clicked, this, &TfmReportDesigner::addSelectedColumns);
    connect(ui->lvViewColumns, &QTreeWidget::itemDoubleClicked, this,
            &TfmReportDesigner::addSelectedColumns);
    // With nothing selected the current row is -1, and QTableWidget ignores a removal at that
    // index. The remove buttons for conditions and order rely on the same behaviour.
    connect(ui->btnRemoveColumn, &QPushButton::clicked, this,
            [this] { ui->tvColumns->removeRow(ui->tvColumns->currentRow()); });
    connect(ui->btnColumnUp, &QPushButton::clicked, this, [this] { moveColumn(-1); });
    connect(ui->btnColumnDown, &QPushButton::clicked, this, [this] { moveColumn(1); });
    connect(ui->btnAddCondition, &QPushButton::clicked, this, [this] {
        // The new condition starts on the column highlighted in the view's list. Without one the
        // name is empty, and the box falls back to the first column of the view.
        ReportDesignCondition c;
        if (const QTreeWidgetItem* item = ui->lvViewColumns->currentItem())
            c.column = item->text(0);
        addConditionRow(c);
    });
    connect(ui->btnRemoveCondition, &QPushButton::clicked, this,
            [this] { ui->tvConditions->removeRow(ui->tvConditions->currentRow()); });
    connect(ui->btnAddOrder, &QPushButton::clicked, this, [this] { addOrderRow({}); });
    connect(ui->btnRemoveOrder, &QPushButton::clicked, this,
            [this] { ui->tvOrder->removeRow(ui->tvOrder->currentRow()); });
    connect(ui->btnShowRows, &QPushButton::clicked, this, &TfmReportDesigner::showRows);
    connect(ui->btnPrintPreview, &QPushButton::clicked, this, &TfmReportDesigner::printPreview);

    // If the database is not found or not open, the catalogue stays empty and the dialog still
    // comes up, with no views to choose from.
    RunUserAction([this] {
        if (Database* db = Database::find(databaseName_); db && db->isOpen())
            catalogue_ = ReportViewCatalogue::read(*db);
    });
    for (const ReportView& view : catalogue_.views())
        ui->lbViews->addItem(view.name);
    newReport();
}

TfmReportDesigner::~TfmReportDesigner() = default;

// ---- the design and its tables --------------------------------------------------------------

const ReportView* TfmReportDesigner::currentView() const
{
    const QListWidgetItem* item = ui->lbViews->currentItem();
    // Null means that no view is chosen or the catalogue does not know it. Code that uses the
    // result has to test for this, as the column lists, design() and definitionBytes do.
    return item ? catalogue_.view(item->text()) : nullptr;
}

void TfmReportDesigner::pickView()
{
    // setDesign selects a view itself and fills the tables afterwards. Without this guard its
    // selection would run the clearing below and show the message about another view.
    if (loading_)
        return;
    // This has to be worked out before the tables are cleared. The group table keeps its rows even
    // when unused, so its row count says nothing; design() leaves out groups without a column and
    // so tells whether one was set.
    const bool chosen = ui->tvColumns->rowCount() || ui->tvConditions->rowCount() ||
                        ui->tvOrder->rowCount() || !design().groups.empty();
    clearDesignTables();
    showViewColumns(currentView());
    if (chosen)
        ui->lblStatus->setText(
            QStringLiteral("Another view: its columns, conditions, groups and order start anew."));
}

void TfmReportDesigner::showViewColumns(const ReportView* view)
{
    ui->lvViewColumns->clear();
    if (!view)
        return;
    for (const ReportViewColumn& c : view->columns)
        ui->lvViewColumns->addTopLevelItem(new QTreeWidgetItem({c.name, c.typeName()}));
}

// Group rows are reset instead of removed. Their column boxes are built anew from currentView(),
// so the new view must already be selected when this runs, or they would offer the columns of the
// former one.
void TfmReportDesigner::clearDesignTables()
{
    ui->tvColumns->setRowCount(0);
    ui->tvConditions->setRowCount(0);
    ui->tvOrder->setRowCount(0);
    // A reset group has no column, its count ticked and no total. The Sum given here is not shown,
    // because setGroupRow looks at the function only when hasTotal is set.
    for (int row = 0; row < ReportDesign::maxGroups; ++row)
        setGroupRow(row, ReportDesignGroup{QString(), true, false, Aggregate::Sum, QString()});
    // The preview rows belong to the former design, so they go together with it.
    rows_->show({}, {});
    ui->lblRows->clear();
}

// Without the blank entry a column the view lacks appears as the view's first column; with it, the
// box goes blank. numericOnly limits the choice to columns that can be totalled, and setGroupRow
// uses it for the box beside the function.
QComboBox* TfmReportDesigner::columnCombo(const QString& current, bool withNone,
                                          bool numericOnly) const
{
    QStringList names;
    if (withNone)
        names << QString();
    if (const ReportView* view = currentView())
        for (const ReportViewColumn& c : view->columns)
            if (!numericOnly || c.numeric())
                names << c.name;
    return choices(names, current);
}

void TfmReportDesigner::addColumnRow(const ReportDesignColumn& column)
{
    QTableWidget* t = ui->tvColumns;
    const int row = t->rowCount();
    t->insertRow(row);
    auto* name = new QTableWidgetItem(column.name);
    // design() takes the column's name from this cell, so an edited text would name a column the
    // view may not have. The heading beside it is the part meant for editing.
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    t->setItem(row, ColName, name);
    t->setItem(row, ColHeading, new QTableWidgetItem(column.heading));
    t->setItem(row, ColWidth, new QTableWidgetItem(QString::number(column.width)));
    QStringList formats;
    QString current;
    for (const auto& [format, caption] : formatCaptions()) {
        formats << caption;
        if (format == column.format)
            current = caption;
    }
    t->setCellWidget(row, ColFormat, choices(formats, current));
    // A negative number of decimals means none is set and appears as a blank cell; design() turns
    // the blank back into -1, so the value survives the round trip.
    t->setItem(
        row, ColDecimals,
        new QTableWidgetItem(column.decimals >= 0 ? QString::number(column.decimals) : QString()));
}

void TfmReportDesigner::addSelectedColumns()
{
    const ReportView* view = currentView();
    if (!view)
        return;
    // Names already in the table are collected first and skipped below, so a double click on a
    // column in use adds no second row.
    QStringList shown;
    for (int row = 0; row < ui->tvColumns->rowCount(); ++row)
        shown << cellText(ui->tvColumns, row, ColName);
    for (const QTreeWidgetItem* item : ui->lvViewColumns->selectedItems())
        if (const ReportViewColumn* c = view->column(item->text(0)); c && !shown.contains(c->name))
            addColumnRow(columnFor(*c));
}

void TfmReportDesigner::moveColumn(int by)
{
    QTableWidget* t = ui->tvColumns;
    const int row = t->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= t->rowCount())
        return;
    // The format cell holds a combo box, which is not a table item and cannot simply be swapped
    // like one. The rows are therefore read through design(), exchanged and built again. Reading
    // gives one entry per row, so row numbers index the vector: moving row 0 down swaps entries 0
    // and 1 and selects row 1. Moving row 0 up gives -1 and has already returned.
    std::vector<ReportDesignColumn> columns = design().columns;
    std::swap(columns[std::size_t(row)], columns[std::size_t(to)]);
    t->setRowCount(0);
    for (const ReportDesignColumn& c : columns)
        addColumnRow(c);
    t->setCurrentCell(to, ColName);
}

void TfmReportDesigner::addConditionRow(const ReportDesignCondition& c)
{
    QTableWidget* t = ui->tvConditions;
    const int row = t->rowCount();
    t->insertRow(row);
    t->setCellWidget(row, CondColumn, columnCombo(c.column, false, false));
    QStringList operators;
    for (ReportDesignCondition::Operator op : ReportDesignCondition::all())
        operators << ReportDesignCondition::caption(op);
    // The operator travels by its caption, which design() hands to fromCaption to get the operator
    // back.
    t->setCellWidget(row, CondOperator, choices(operators, ReportDesignCondition::caption(c.op)));
    t->setItem(row, CondValue, new QTableWidgetItem(c.value.text));
    t->setItem(row, CondTo, new QTableWidgetItem(c.to.text));
    // One tick serves both ends of a range. It is shown from the first value, and design() gives
    // the same answer to both value and to.
    t->setItem(row, CondAsk, checkItem(c.value.asked));
    t->setItem(row, CondParameter, new QTableWidgetItem(c.value.parameter));
    t->setItem(row, CondPrompt, new QTableWidgetItem(c.value.prompt));
    t->setItem(row, CondToParameter, new QTableWidgetItem(c.to.parameter));
    t->setItem(row, CondToPrompt, new QTableWidgetItem(c.to.prompt));
}

// The row must exist already. Setting a cell's widget or item replaces the earlier one, which the
// table disposes of, so the same row can be filled again and again.
void TfmReportDesigner::setGroupRow(int row, const ReportDesignGroup& g)
{
    QTableWidget* t = ui->tvGroups;
    t->setCellWidget(row, GroupColumn, columnCombo(g.column, true, false));
    t->setItem(row, GroupCount, checkItem(g.count));
    // The blank first entry stands for no total. When hasTotal is false, current stays empty and
    // the box rests on it, whatever function the group carries.
    QStringList totals{QString()};
    QString current;
    for (const auto& [function, caption] : totalCaptions()) {
        totals << caption;
        if (g.hasTotal && function == g.function)
            current = caption;
    }
    t->setCellWidget(row, GroupTotal, choices(totals, current));
    t->setCellWidget(row, GroupOf, columnCombo(g.totalColumn, true, true));
}

void TfmReportDesigner::addOrderRow(const ReportDesignOrder& o)
{
    QTableWidget* t = ui->tvOrder;
    const int row = t->rowCount();
    t->insertRow(row);
    t->setCellWidget(row, OrderColumn, columnCombo(o.column, false, false));
    t->setItem(row, OrderDescending, checkItem(o.descending));
}

QString TfmReportDesigner::comboText(const QTableWidget* table, int row, int column)
{
    // A combo box placed with setCellWidget is not a table item, so item() would not give its
    // choice. A cell without a box reads as empty text.
    const auto* box = qobject_cast<const QComboBox*>(table->cellWidget(row, column));
    return box ? box->currentText() : QString();
}

QString TfmReportDesigner::cellText(const QTableWidget* table, int row, int column)
{
    // item() is null for a cell that was never filled, which reads here as empty text and in
    // cellChecked as not ticked.
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

bool TfmReportDesigner::cellChecked(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item && item->checkState() == Qt::Checked;
}

// Builds the design afresh from the widgets at each call, so it includes edits not yet saved. It
// does not refuse incomplete input: an unusable width or number of decimals is replaced, and a
// missing view leaves d.view unset for the callers to deal with.
ReportDesign TfmReportDesigner::design() const
{
    ReportDesign d;
    d.title = ui->edTitle->text().trimmed();
    if (const ReportView* view = currentView())
        d.view = view->name;
    d.orientation = ui->rbLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QTableWidget* columns = ui->tvColumns;
    for (int row = 0; row < columns->rowCount(); ++row) {
        ReportDesignColumn c;
        c.name = cellText(columns, row, ColName);
        c.heading = cellText(columns, row, ColHeading);
        bool ok = false;
        const double width = cellText(columns, row, ColWidth).toDouble(&ok);
        // A width must be a number above zero: "12.5" is kept, while "abc", "0" and a blank cell
        // become 80.
        c.width = ok && width > 0 ? width : 80;
        const QString format = comboText(columns, row, ColFormat);
        for (const auto& [f, caption] : formatCaptions())
            if (caption == format)
                c.format = f;
        // A blank cell fails to convert and becomes -1, the mark for no setting that addColumnRow
        // shows as blank. A number above MaxDecimals ends the same way.
        const int decimals = cellText(columns, row, ColDecimals).trimmed().toInt(&ok);
        c.decimals = ok && decimals >= 0 && decimals <= ReportElement::MaxDecimals ? decimals : -1;
        d.columns.push_back(c);
    }
    const QTableWidget* conditions = ui->tvConditions;
    for (int row = 0; row < conditions->rowCount(); ++row) {
        ReportDesignCondition c;
        c.column = comboText(conditions, row, CondColumn);
        ReportDesignCondition::fromCaption(comboText(conditions, row, CondOperator), c.op);
        const bool asked = cellChecked(conditions, row, CondAsk);
        c.value = {cellText(conditions, row, CondValue), asked,
                   cellText(conditions, row, CondParameter), cellText(conditions, row, CondPrompt)};
        c.to = {cellText(conditions, row, CondTo), asked,
                cellText(conditions, row, CondToParameter),
                cellText(conditions, row, CondToPrompt)};
        d.conditions.push_back(c);
    }
    const QTableWidget* groups = ui->tvGroups;
    for (int row = 0; row < groups->rowCount(); ++row) {
        ReportDesignGroup g;
        g.column = comboText(groups, row, GroupColumn);
        // Unused group rows are dropped and the others close up: with only the first and third
        // rows filled, the design holds two groups, and setDesign later shows them in rows one and
        // two.
        if (g.column.isEmpty())
            continue;
        g.count = cellChecked(groups, row, GroupCount);
        const QString total = comboText(groups, row, GroupTotal);
        // The blank choice equals no caption, so the loop then leaves hasTotal and function at
        // their defaults.
        for (const auto& [function, caption] : totalCaptions())
            if (caption == total) {
                g.hasTotal = true;
                g.function = function;
            }
        g.totalColumn = comboText(groups, row, GroupOf);
        d.groups.push_back(g);
    }
    const QTableWidget* order = ui->tvOrder;
    for (int row = 0; row < order->rowCount(); ++row)
        d.order.push_back(
            {comboText(order, row, OrderColumn), cellChecked(order, row, OrderDescending)});
    return d;
}

// The steps depend on each other: the view is selected first, then the tables are cleared, then
// rows are added, because columnCombo offers the columns of the view that is current at that
// moment.
void TfmReportDesigner::setDesign(const ReportDesign& d)
{
    loading_ = true;
    // MatchFixedString ignores case, so a view stored as SALES finds Sales in the list. design()
    // later takes the name from the catalogue and not from the design given here.
    const QList<QListWidgetItem*> found = ui->lbViews->findItems(d.view, Qt::MatchFixedString);
    ui->lbViews->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    if (found.isEmpty())
        ui->lbViews->setCurrentRow(-1);
    // From here on a change of view is the user's again. pickView did nothing during the
    // selection, so its two steps, listing the columns and clearing the tables, follow here.
    loading_ = false;
    showViewColumns(currentView());
    clearDesignTables();
    ui->edTitle->setText(d.title);
    (d.orientation == QPageLayout::Landscape ? ui->rbLandscape : ui->rbPortrait)->setChecked(true);
    for (const ReportDesignColumn& c : d.columns)
        addColumnRow(c);
    for (const ReportDesignCondition& c : d.conditions)
        addConditionRow(c);
    // Only maxGroups rows exist, and the second test keeps a longer list from reaching past them.
    for (int row = 0; row < int(d.groups.size()) && row < ReportDesign::maxGroups; ++row)
        setGroupRow(row, d.groups[std::size_t(row)]);
    for (const ReportDesignOrder& o : d.order)
        addOrderRow(o);
}

void TfmReportDesigner::setDesignEnabled(bool enabled)
{
    ui->lbViews->setEnabled(enabled);
    ui->lvViewColumns->setEnabled(enabled);
    // The preview page is not among these, because the rows of a definition built elsewhere can
    // still be shown.
    for (QWidget* page : {ui->tsColumns, ui->tsConditions, ui->tsGroups, ui->tsPage})
        page->setEnabled(enabled);
}

// ---- files ------------------------------------------------------------------------------------

void TfmReportDesigner::setFile(const QString& path, bool readOnly)
{
    // fileName_ and readOnly_ together steer save(): an empty name or a read-only file leads to
    // saveAs, and otherwise the file is written in place. The status line is replaced too, which
    // removes an earlier message.
    fileName_ = path;
    readOnly_ = readOnly;
    setWindowTitle(QStringLiteral("Report Designer - ") +
                   (path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path).fileName()));
    ui->lblStatus->setText(readOnly ? QStringLiteral("Read-only: Save keeps it under a new name.")
                                    : QString());
}

QString TfmReportDesigner::reportFolder() const
{
    return ReportsSettings(applicationName).folder(ReportsIni::reportFolderSection());
}

void TfmReportDesigner::newReport()
{
    // As long as foreign_ holds bytes, write would save them instead of the tables, so a new
    // design has to begin by dropping them.
    foreign_.clear();
    setDesignEnabled(true);
    setDesign(ReportDesign{});
    setFile({}, false);
}

bool TfmReportDesigner::openReport()
{
    const QString folder = reportFolder();
    FileRequest request;
    request.caption = QStringLiteral("Open Report");
    request.proposedPath = folder;
    request.filter = QStringLiteral("Reports (*.rpt)|*.rpt");
    const QString path = FileDialogs::openFileName(this, request);
    if (path.isEmpty())
        return false;
    // The file dialog lets the user wander to other folders. The file's own folder must be the
    // report folder itself, so a file in a subfolder is turned down as well.
    if (!sameFolder(QFileInfo(path).absolutePath(), folder)) {
        Messages::error(
            QStringLiteral("Reports are opened from the report folder %1.").arg(folder));
        return false;
    }
    return openFile(path);
}

bool TfmReportDesigner::openFile(const QString& path)
{
    QByteArray content;
    ReportDesign opened;
    bool designed = false;
    // Everything is read into local variables first. If reading fails, the function returns before
    // a widget or member is touched, and the present design stays on screen.
    const bool read = RunUserAction([&] {
        const ReportDefinition definition = ReportDefinition::fromFile(path);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        content = file.readAll();
        const QJsonObject root = QJsonDocument::fromJson(content).object();
        // An object under this key is what marks a report as editable here. Its absence leads to
        // the branch that keeps the file's bytes in foreign_.
        const QJsonValue kept = root.value(ReportDesignDefinition::designKey());
        designed = kept.isObject();
        if (designed) {
            opened = ReportDesign::fromJson(kept.toObject());
            // The title is taken from the definition itself and replaces whatever the stored
            // design gave.
            opened.title = definition.title;
        }
    });
    if (!read)
        return false;
    const bool shipped = ReportsInstallation::ships(QFileInfo(path).fileName());
    if (designed) {
        foreign_.clear();
        setDesignEnabled(true);
        // The repair has to come before the tables are filled. A box given a column the view lacks
        // would quietly show another choice, and the difference could no longer be noticed.
        const QString repaired = ReportDesignRepair::repair(opened, catalogue_);
        setDesign(opened);
        // A report that ships with the program opens as read-only, so it can be edited but save()
        // leads to a new name.
        setFile(path, shipped);
        if (!repaired.isEmpty())
            Messages::warning(repaired);
    } else {
        // Not built here: shown as it is, printed and copied, never changed.
        setDesign(ReportDesign{});
        // The blank design above has cleared the title, so it is filled in from the definition
        // afterwards.
        ui->edTitle->setText(ReportDefinition::fromJson(content, path).title);
        foreign_ = content;
        setDesignEnabled(false);
        setFile(path, true);
    }
    return true;
}

// Throws when no view is chosen, so it has to run inside RunUserAction, as write does. The path
// serves only to find a title and is not written to.
QByteArray TfmReportDesigner::definitionBytes(const QString& path) const
{
    ReportDesign d = design();
    const ReportView* view = currentView();
    if (!view)
        throw ReportError(QStringLiteral("Choose the view the report reads."));
    // A report without a title takes its file name without the last ending, so "Sales 2.rpt" gives
    // "Sales 2". The title field on screen is left as it is.
    if (d.title.isEmpty())
        d.title = path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path).completeBaseName();
    return ReportDesignDefinition::file(d, *view);
}

bool TfmReportDesigner::write(const QString& path)
{
    QByteArray content;
    // The content is complete before the file is opened, so a design that cannot be built leaves
    // the disk untouched. Foreign bytes go out exactly as they were read.
    if (!RunUserAction([&] { content = foreign_.isEmpty() ? definitionBytes(path) : foreign_; }))
        return false;
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed or short
    // write leaves the earlier report whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
        !file.commit()) {
        Messages::error(QStringLiteral("The report file %1 cannot be written: %2.")
                            .arg(path, file.errorString()));
        return false;
    }
    return true;
}

// True means the file is on disk, and fileName_ then names it; addToCategory depends on both.
bool TfmReportDesigner::save()
{
    if (fileName_.isEmpty() || readOnly_)
        return saveAs();
    return write(fileName_);
}

bool TfmReportDesigner::saveAs()
{
    // An unsaved or read-only report is offered under its title, since its present name is missing
    // or cannot be used again. Otherwise the file's own name is offered.
    const QString offered = fileName_.isEmpty() || readOnly_
                                ? ui->edTitle->text().trimmed()
                                : QFileInfo(fileName_).completeBaseName();
    bool ok = false;
    const QString typed =
        QInputDialog::getText(this, QStringLiteral("Save Report As"),
                              QStringLiteral("File name (letters, digits, blanks, - and _):"),
                              QLineEdit::Normal, offered, &ok);
    if (!ok)
        return false;
    QString error;
    const QString path = ReportFileName::path(reportFolder(), typed, &error);
    // An empty path means the typed name was refused, and error then holds the reason.
    if (path.isEmpty()) {
        Messages::error(error);
        return false;
    }
    const QString name = QFileInfo(path).fileName();
    if (ReportsInstallation::ships(name)) {
        Messages::error(QStringLiteral("%1 ships with the program and is not replaced; choose "
                                       "another name.")
                            .arg(name));
        return false;
    }
    // Saving under the report's own name needs no question. For another existing file an answer
    // other than Yes stops here, before something is written.
    if (QFileInfo::exists(path) && path != fileName_ &&
        Messages::confirm(QStringLiteral("The report %1 exists already. Replace it?").arg(name), {},
                          QMessageBox::No) != QMessageBox::Yes)
        return false;
    if (!write(path))
        return false;
    // A copy of a definition built elsewhere stays as it is; only its file is new.
    setFile(path, false);
    return true;
}

bool TfmReportDesigner::addToCategory()
{
    // The category line refers to the report by file name, so the file has to be saved first.
    // Cancelling the save ends the whole action and nothing is listed.
    if (!save())
        return false;
    QStringList categories;
    for (const QString& section : ReportsIni::catalogueSections())
        if (section.trimmed() != QLatin1String("PDF"))
            categories << section.trimmed();
    bool ok = false;
    const QString category =
        QInputDialog::getItem(this, QStringLiteral("Add to Category"),
                              QStringLiteral("List the report under:"), categories, 0, false, &ok);
    if (!ok || category.isEmpty())
        return false;
    // The list needs a readable title, so an empty field is replaced by the file's name without
    // its ending, in the same way as in definitionBytes.
    QString title = ui->edTitle->text().trimmed();
    if (title.isEmpty())
        title = QFileInfo(fileName_).completeBaseName();
    const bool listed = RunUserAction([&] {
        ReportsSettings settings(applicationName);
        // When the settings are not located there is nowhere to add the line. The false ends the
        // method before the message below could report a success.
        if (!settings.located())
            return false;
        settings.addLine(category, QFileInfo(fileName_).fileName(), title);
        return true;
    });
    if (!listed)
        return false;
    Messages::information(
        QStringLiteral("\"%1\" is listed in the %2 reports.").arg(title, category));
    return true;
}

// ---- rows and printing ------------------------------------------------------------------------

void TfmReportDesigner::showRows()
{
    RunUserAction([this] {
        ReportDefinition definition;
        std::vector<ReportRowsModel::Column> columns;
        if (foreign_.isEmpty()) {
            const ReportView* view = currentView();
            if (!view)
                throw ReportError(QStringLiteral("Choose the view the report reads."));
            const ReportDesign d = design();
            QJsonObject made = ReportDesignDefinition::make(d, *view);
            // insert replaces a query already under this key. The row limit thus applies only to
            // this copy, and a saved report keeps the query that make gives it.
            made.insert(QStringLiteral("query"), ReportDesignQuery(d, *view).sql(previewRows));
            definition = ReportDefinition::fromJson(QJsonDocument(made).toJson(), fileName_);
            for (const ReportDesignColumn& c : d.columns)
                columns.push_back({c.name, c.heading, c.format, c.decimals});
        } else {
            definition = ReportDefinition::fromJson(foreign_, fileName_);
        }
        const ReportRunner runner(databaseName_);
        const std::optional<QVariantMap> values =
            runner.parameterValues(definition, ui->edTitle->text().trimmed(), this);
        // Without parameter values the query cannot run; returning here leaves the earlier preview
        // rows in the grid.
        if (!values)
            return;
        // The wait cursor starts after the parameter values are settled, so it does not cover a
        // question put to the user.
        WaitCursor wait;
        ReportRows rows =
            ReportQuery::read(Database::byName(databaseName_), definition, *values, {});
        // The query of a foreign definition is run as it stands and carries no limit from here, so
        // surplus rows are cut after reading.
        if (rows.rows.size() > std::size_t(previewRows))
            rows.rows.resize(previewRows);
        // A foreign definition brings no column list, so the names in the result serve as both
        // name and heading, in plain format and with no decimals set.
        if (columns.empty())
            for (const QString& name : rows.columns)
                columns.push_back({name, name, Format::Plain, -1});
        // The count is taken before the rows are moved into the model, as they cannot be relied on
        // afterwards. 150 rows are reported as "150 rows.", while 200 after the cut read as "The
        // first 200 rows."
        const std::size_t count = rows.rows.size();
        rows_->show(std::move(rows), columns);
        ui->lblRows->setText(count == std::size_t(previewRows)
                                 ? QStringLiteral("The first %1 rows.").arg(previewRows)
                                 : QStringLiteral("%1 rows.").arg(count));
        ui->pcDesign->setCurrentWidget(ui->tsPreview);
    });
}

void TfmReportDesigner::printPreview()
{
    QString path = fileName_;
    if (foreign_.isEmpty()) {
        // The tables may hold changes that were not saved, so they are written to a scratch file
        // and printed from there, leaving the user's own file alone. A foreign report cannot be
        // changed here, so its file is printed directly.
        path = QDir(scratch_.path()).filePath(QStringLiteral("preview.rpt"));
        if (!write(path))
            return;
    }
    RunUserAction([&] {
        ReportRunner runner(databaseName_);
        runner.toPreview(path, this);
    });
}

} // namespace fire
