/*
 * Shows the rows of a dataset in a read-only grid and lets the user pick one or mark several.
 * Typing in the search box goes to the first row whose first column begins with the text. Changes
 * of the grid's selection, by the user or by preselect, reach noteSelection, which keeps marked_
 * in the order of marking for selectedValues to read. The marks are row numbers, so the dataset
 * must outlive the dialog and keep its rows in place while it is in use.
 */
#include "core/lookups/TfmLookupDialog.h"

#include "platform/data/DatasetModel.h"
#include "platform/data/Field.h"
#include "platform/ui/SearchBoxLength.h"
#include "ui_TfmLookupDialog.h"

#include <algorithm>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>

namespace fire {

TfmLookupDialog::TfmLookupDialog(const QString& caption, DataSet& rows,
                                 const std::vector<Column>& columns, bool multipleSelection,
                                 int helpContext, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmLookupDialog>()), source_(&rows), rows_(rows),
      multiple_(multipleSelection)
{
    ui->setupUi(this);
    setWindowTitle(caption);
    setProperty("helpContext", helpContext);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QStringList names;
    for (const Column& column : columns)
        names << column.field;
    if (!columns.empty())
        searchField_ = columns.front().field;
    // Without columns, or with a first column the dataset lacks, the search box keeps its length
    // and edSearchChange does nothing.
    if (const Field* searched = rows.findField(searchField_))
        SearchBoxLength::fit(ui->edSearch, *searched);
    ui->dbgLookup->setReadOnly(true);
    ui->dbgLookup->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->dbgLookup->setSelectionMode(multiple_ ? QAbstractItemView::MultiSelection
                                              : QAbstractItemView::SingleSelection);
    ui->dbgLookup->setDataSource(&source_, names);
    const QFontMetrics metrics(ui->dbgLookup->font());
    // Widths are counted in the letter W, with at least 3: a width of 10 gives ten of them, a
    // width of 1 gives three. The last column then stretches over the space left.
    for (int i = 0; i < int(columns.size()); ++i)
        ui->dbgLookup->setColumnWidth(i, metrics.horizontalAdvance(QLatin1Char('W')) *
                                             std::max(columns[i].width, 3));
    ui->dbgLookup->horizontalHeader()->setStretchLastSection(true);
    connect(ui->dbgLookup->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this]() { noteSelection(); });
    connect(ui->edSearch, &QLineEdit::textEdited, this,
            [this](const QString& text) { edSearchChange(text); });
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    // With multiple selection a click marks or unmarks a row, so a double click must not close the
    // dialog there.
    if (!multiple_)
        connect(ui->dbgLookup, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
}

TfmLookupDialog::~TfmLookupDialog() = default;

void TfmLookupDialog::preselect(const QString& keyField, const QStringList& values)
{
    const Field* key = rows_.findField(keyField);
    if (!key || !multiple_)
        return;
    QItemSelectionModel* selection = ui->dbgLookup->selectionModel();
    // Rows are selected one by one, so that noteSelection runs for each and marked_ takes the
    // order of the values. Only the first row that matches a value is marked, and a value without
    // a row is passed over.
    for (const QString& value : values) {
        for (int row = 0; row < rows_.recordCount(); ++row) {
            if (rows_.valueAt(row, key->index()).toString().trimmed() != value.trimmed())
                continue;
            selection->select(ui->dbgLookup->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
            break;
        }
    }
}

QStringList TfmLookupDialog::selectedValues(const QString& keyField) const
{
    QStringList values;
    const Field* key = rows_.findField(keyField);
    if (!key)
        return values;
    for (int row : marked_)
        values << rows_.valueAt(row, key->index()).toString().trimmed();
    return values;
}

void TfmLookupDialog::clearSelection()
{
    ui->dbgLookup->selectionModel()->clearSelection();
    // Leaves no marks behind even when the grid had no selection to clear and so sent no signal.
    marked_.clear();
}

void TfmLookupDialog::edSearchChange(const QString& text)
{
    const Field* field = rows_.findField(searchField_);
    if (!field || text.isEmpty())
        return;
    for (int row = 0; row < rows_.recordCount(); ++row) {
        if (!rows_.valueAt(row, field->index()).toString().startsWith(text, Qt::CaseInsensitive))
            continue;
        const QModelIndex index = ui->dbgLookup->model()->index(row, 0);
        // With multiple selection only the current cell moves and the marks stay as they are. With
        // single selection the dataset itself moves, since its current row is the answer. When
        // nothing matches, the position stays.
        if (multiple_)
            ui->dbgLookup->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        else
            rows_.setRecNo(row);
        ui->dbgLookup->scrollTo(index);
        return;
    }
}

// Brings marked_ in line with the grid: rows no longer selected drop out, the others keep their
// places, and new ones go to the end. With marks 5, 2 and a selection of 2, 4, 7, row 5 goes, and
// 4 and 7 join to give 2, 4, 7. The sort is needed because QSet yields its rows in no fixed order.
void TfmLookupDialog::noteSelection()
{
    QSet<int> now;
    for (const QModelIndex& index : ui->dbgLookup->selectionModel()->selectedRows())
        now.insert(index.row());
    marked_.erase(
        std::remove_if(marked_.begin(), marked_.end(), [&](int row) { return !now.contains(row); }),
        marked_.end());
    std::vector<int> added;
    for (int row : now)
        if (std::find(marked_.begin(), marked_.end(), row) == marked_.end())
            added.push_back(row);
    // Rows marked together (a range) join in their own order.
    std::sort(added.begin(), added.end());
    marked_.insert(marked_.end(), added.begin(), added.end());
}

} // namespace fire
