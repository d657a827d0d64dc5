/*
 * Builds one results table per search option and fills the visible one from a query on the kind's
 * view. ApplyOption switches the table and Search runs the query, again at each edit of the text;
 * SelectCurrent stores the ID and closes the dialog. The combo entry, the stack page, results_ and
 * lists_ share one index, so they must be filled in the same order.
 */
#include "services/equipment/TfmEquipmentSearch.h"

#include "core/hosts/HelpViewer.h"
#include "platform/data/Database.h"
#include "platform/ui/HeaderCaptionFit.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmEquipmentSearch.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QTableView>

namespace fire {

namespace {

// The longest text the search box takes.
constexpr int searchTextLength = 100;

} // namespace

// The kind is kept by reference and must outlive the dialog.
TfmEquipmentSearch::TfmEquipmentSearch(const EquipmentSearchKind& kind, QWidget* parent)
    : QDialog(parent), kind_(kind), ui(std::make_unique<Ui::TfmEquipmentSearch>())
{
    ui->setupUi(this);
    setWindowTitle(kind.title);
    ui->edSearch->setMaxLength(searchTextLength);
    for (qsizetype i = 0; i < kind.options.size(); ++i) {
        const EquipmentSearchKind::Option& option = kind.options[i];
        ui->cbSearchOptions->addItem(option.caption);
        // The dialog owns the result and the stack owns the table through their Qt parents; the
        // two vectors only point to them.
        auto* result = new PagedQueryResult(option.list, this);
        auto* list = new QTableView(ui->stkLists);
        list->setObjectName(QStringLiteral("dgrOption%1").arg(i));
        list->setModel(result);
        HeaderCaptionFit::keep(list->horizontalHeader());
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->horizontalHeader()->setStretchLastSection(true);
        list->verticalHeader()->hide();
        connect(list, &QTableView::doubleClicked, this,
                [this] { RunUserAction([this] { SelectCurrent(); }); });
        ui->stkLists->addWidget(list);
        results_.push_back(result);
        lists_.push_back(list);
    }
    // Blank entries follow the options, which is how CurrentOption tells them apart: with 3
    // options and 2 blanks, indexes 3 and 4 give nullptr.
    for (int blank = 0; blank < kind.blankEntries; ++blank)
        ui->cbSearchOptions->addItem(QString());

    ui->btnHelp->setVisible(kind.helpTopic != 0);
    connect(ui->btnHelp, &QPushButton::clicked, this,
            [this] { HelpViewer::showTopic(kind_.helpTopic, this); });
    // activated fires only on a user's choice, so showEvent has to call ApplyOption itself after
    // setting the index.
    connect(ui->cbSearchOptions, &QComboBox::activated, this,
            [this] { RunUserAction([this] { ApplyOption(); }); });
    // textEdited ignores changes made by code, so the clear in ApplyOption does not start an
    // additional search.
    connect(ui->edSearch, &QLineEdit::textEdited, this,
            [this] { RunUserAction([this] { Search(); }); });
    connect(ui->btnNewSearch, &QPushButton::clicked, this,
            [this] { ui->cbSearchOptions->setFocus(); });
    connect(ui->btnSelect, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { SelectCurrent(); }); });
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TfmEquipmentSearch::~TfmEquipmentSearch() = default;

void TfmEquipmentSearch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first showing resets the option; a later one keeps the option, text and list.
    if (FirstShown(event, shown_)) {
        ui->cbSearchOptions->setCurrentIndex(0);
        RunUserAction([this] { ApplyOption(); });
    }
}

const EquipmentSearchKind::Option* TfmEquipmentSearch::CurrentOption() const
{
    const int index = ui->cbSearchOptions->currentIndex();
    if (index < 0 || index >= kind_.options.size())
        return nullptr;
    return &kind_.options[index];
}

PagedQueryResult& TfmEquipmentSearch::CurrentResult() const
{
    // The index comes from the stack, not the combo, so a blank entry resolves to page 0; at()
    // throws if there is no page.
    return *results_.at(static_cast<size_t>(ui->stkLists->currentIndex()));
}

QTableView* TfmEquipmentSearch::CurrentList() const
{
    return lists_.at(static_cast<size_t>(ui->stkLists->currentIndex()));
}

// The text is cleared and the page switched before Search, which reads both. A blank entry uses
// the first page and disables the text box.
void TfmEquipmentSearch::ApplyOption()
{
    ui->edSearch->clear();
    const int index = ui->cbSearchOptions->currentIndex();
    ui->stkLists->setCurrentIndex(CurrentOption() ? index : 0);
    Search();
    const bool searchable = CurrentOption() != nullptr;
    ui->edSearch->setEnabled(searchable);
    if (searchable)
        ui->edSearch->setFocus();
    ui->sbStatus->showMessage(
        searchable ? QStringLiteral("Search by %1").arg(CurrentOption()->caption) : QString());
}

// Closes the results of every option, so that at most the current one stays open.
void TfmEquipmentSearch::Search()
{
    for (PagedQueryResult* result : results_)
        result->close();
    QString sql = QStringLiteral("SELECT * FROM %1").arg(kind_.view);
    QList<QPair<QString, QVariant>> params;
    // A blank entry lists every item as the database keeps them.
    if (const EquipmentSearchKind::Option* option = CurrentOption()) {
        const QString typed = ui->edSearch->text();
        if (!typed.isEmpty()) {
            // The view and column names come from the kind, while the typed text is bound as a
            // parameter. The cast gives that parameter the box's 100 characters whatever the
            // column's length. Typing AB adds a condition that the column starts with AB; an empty
            // box adds none.
            sql += QStringLiteral(" WHERE %1 STARTING WITH CAST(:TEXT AS VARCHAR(%2))")
                       .arg(option->column)
                       .arg(searchTextLength);
            params.append({QStringLiteral("TEXT"), typed});
        }
        sql += QStringLiteral(" ORDER BY %1").arg(option->column);
    }
    CurrentResult().open(Database::byName(fireDatabase), sql, params);
    // selectRow also makes the row current, so SelectCurrent can take the first match without a
    // click.
    if (!CurrentResult().isEmpty())
        CurrentList()->selectRow(0);
}

void TfmEquipmentSearch::SelectCurrent()
{
    const QModelIndex current = CurrentList()->currentIndex();
    // With no current row the ID becomes 0, yet the dialog is still accepted; callers must check
    // SelectedId.
    SelectedId = current.isValid() && CurrentResult().isOpen()
                     ? CurrentResult().value(current.row(), QStringLiteral("ID")).toInt()
                     : 0;
    accept();
}

} // namespace fire
