/*
 * Searches the library again on each change of the typed text and keeps the key of the chosen row.
 * Every search option has a grid in grids_ and a paged result in results_ at the same index, so
 * the combo box's index picks both. Choosing an option empties the text, brings up its grid and
 * searches. A double click or the select button stores PUBLICATION_ID and accepts the dialog.
 */
#include "prevention/library/TfmLibrarySearch.h"

#include "core/hosts/HelpViewer.h"
#include "platform/data/Database.h"
#include "platform/ui/HeaderCaptionFit.h"
#include "platform/ui/StatusHints.h"
#include "platform/ui/UserAction.h"
#include "prevention/library/LibrarySearchStatement.h"
#include "ui_TfmLibrarySearch.h"

#include <QHeaderView>
#include <QShowEvent>

namespace fire {

namespace {

constexpr int librarySearchHelp = 106;

} // namespace

TfmLibrarySearch::TfmLibrarySearch(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmLibrarySearch>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui->cbSearchOption->addItems(LibrarySearchStatement::OptionCaptions());
    // With nothing chosen the index is -1: gridIndex falls back on the title grid, and ApplyOption
    // keeps the text box disabled.
    ui->cbSearchOption->setCurrentIndex(-1);
    // The order has to follow the option indexes of LibrarySearchStatement, since the loop below
    // and CurrentGrid pick a grid by option number alone.
    grids_ = {ui->dbgTitle,     ui->dbgAuthor, ui->dbgJournal, ui->dbgPublisher, ui->dbgCategory,
              ui->dbgReference, ui->dbgDewey,  ui->dbgISBN,    ui->dbgYear};
    const int charWidth = fontMetrics().averageCharWidth();
    for (int option = 0; option < LibrarySearchStatement::OptionCount(); ++option) {
        QList<PagedQueryResult::GridColumn> columns;
        const QList<LibrarySearchStatement::GridColumn> grid =
            LibrarySearchStatement::Columns(option);
        for (const LibrarySearchStatement::GridColumn& column : grid)
            columns.append({QString::fromLatin1(column.column), QString::fromLatin1(column.title)});
        results_.push_back(std::make_unique<PagedQueryResult>(columns));
        QTableView* view = grids_[static_cast<size_t>(option)];
        view->setModel(results_.back().get());
        HeaderCaptionFit::keep(view->horizontalHeader());
        // Widths are given in characters: 20 characters at an average of 7 pixels make a column of
        // 140 pixels.
        for (int c = 0; c < grid.size(); ++c)
            view->setColumnWidth(c, grid[c].width * charWidth);
        connect(view, &QAbstractItemView::doubleClicked, this, [this]() { SelectCurrent(); });
    }
    StatusHints::showIn(this, ui->sbStatus);

    // The activated signal comes only from the user's own choice, so setCurrentIndex in code
    // starts no search.
    connect(ui->cbSearchOption, &QComboBox::activated, this,
            [this]() { RunUserAction([this] { ApplyOption(); }); });
    connect(ui->edSearch, &QLineEdit::textChanged, this,
            [this]() { RunUserAction([this] { Search(); }); });
    connect(ui->btnsearch, &QAbstractButton::clicked, this,
            [this]() { ui->cbSearchOption->setFocus(); });
    connect(ui->selectbtn, &QAbstractButton::clicked, this, [this]() { SelectCurrent(); });
    connect(ui->btncancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(ui->btnHelp, &QAbstractButton::clicked, this,
            [this]() { HelpViewer::showTopic(librarySearchHelp, this); });
}

TfmLibrarySearch::~TfmLibrarySearch() = default;

void TfmLibrarySearch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] { ApplyOption(); });
}

// Anything outside the options, such as -1, becomes Title, so the result can index grids_ and
// results_ without a further check.
int TfmLibrarySearch::gridIndex() const
{
    const int option = ui->cbSearchOption->currentIndex();
    return option >= 0 && option < LibrarySearchStatement::OptionCount()
               ? option
               : LibrarySearchStatement::Title;
}

QTableView* TfmLibrarySearch::CurrentGrid() const
{
    return grids_[static_cast<size_t>(gridIndex())];
}

PagedQueryResult& TfmLibrarySearch::CurrentResult()
{
    return *results_[static_cast<size_t>(gridIndex())];
}

void TfmLibrarySearch::ApplyOption()
{
    const int option = ui->cbSearchOption->currentIndex();
    {
        // Clearing the box would emit textChanged and run a search of its own; blocked, the option
        // change searches just once, below.
        const QSignalBlocker quiet(ui->edSearch);
        ui->edSearch->clear();
        ui->edSearch->setMaxLength(LibrarySearchStatement::MaxTyped(option));
    }
    ui->pcGrids->setCurrentWidget(CurrentGrid());
    Search();
    const bool chosen = option >= 0;
    ui->edSearch->setEnabled(chosen);
    if (chosen)
        ui->edSearch->setFocus();
}

void TfmLibrarySearch::Search()
{
    const LibrarySearchStatement statement =
        LibrarySearchStatement::Build(ui->cbSearchOption->currentIndex(), ui->edSearch->text());
    // One cursor at a time: the other grids let theirs go.
    for (const std::unique_ptr<PagedQueryResult>& result : results_)
        if (result.get() != &CurrentResult())
            result->close();
    // The result of the current option is the one the loop above left alone; it is opened anew
    // with each search.
    PagedQueryResult& result = CurrentResult();
    result.open(Database::byName(fireDatabase), statement.sql, statement.params);
    // The first hit becomes current, so the select button works without a click in the grid.
    if (!result.isEmpty())
        CurrentGrid()->setCurrentIndex(result.index(0, 0));
}

// With no current row the id becomes 0 and the dialog is still accepted, so a caller has to test
// PublicationID() as well as the dialog's result.
void TfmLibrarySearch::SelectCurrent()
{
    const QModelIndex current = CurrentGrid()->currentIndex();
    PagedQueryResult& result = CurrentResult();
    publicationId_ = current.isValid() && current.row() < result.rowCount()
                         ? result.value(current.row(), QStringLiteral("PUBLICATION_ID")).toInt()
                         : 0;
    accept();
}

} // namespace fire
