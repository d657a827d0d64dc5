/*
 * Searches hydrants as the user types and keeps the row that is picked. The first showing chooses
 * the number option and calls ApplyOption, which fits the text box to the searched column and runs
 * Search; typing goes straight to Search. Search fills result_, the model behind the grid, and
 * SelectCurrent copies the key and number out of it before accepting, so the caller can read them
 * after exec returns.
 */
#include "services/hydrants/TfmHydrantsSearch.h"

#include "core/hosts/HelpViewer.h"
#include "platform/data/Database.h"
#include "platform/ui/HeaderCaptionFit.h"
#include "platform/ui/SearchBoxLength.h"
#include "platform/ui/StatusHints.h"
#include "platform/ui/UserAction.h"
#include "services/hydrants/HydrantSearchStatement.h"
#include "ui_TfmHydrantsSearch.h"

#include <QHeaderView>
#include <QShowEvent>

namespace fire {

namespace {

constexpr int hydrantSearchHelp = 134;

} // namespace

TfmHydrantsSearch::TfmHydrantsSearch(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmHydrantsSearch>()),
      result_({{QStringLiteral("HYDRANT_NO"), QStringLiteral("Hydrant Number")},
               {QStringLiteral("DISTRICT_ID"), QStringLiteral("District ID")},
               {QStringLiteral("LOCATION_DESCRIPTION"), QStringLiteral("Location Description")}})
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui->cbSearchOptions->addItems(HydrantSearchStatement::OptionCaptions());
    ui->cbSearchOptions->setCurrentIndex(-1);
    ui->dbgHydrants->setModel(&result_);
    HeaderCaptionFit::keep(ui->dbgHydrants->horizontalHeader());
    ui->dbgHydrants->horizontalHeader()->setStretchLastSection(true);
    StatusHints::showIn(this, ui->sbStatus);

    connect(ui->cbSearchOptions, &QComboBox::activated, this,
            [this]() { RunUserAction([this] { ApplyOption(); }); });
    connect(ui->edSearchDescription, &QLineEdit::textChanged, this,
            [this]() { RunUserAction([this] { Search(); }); });
    // Only moves the focus. The text is cleared when an option is then picked, even the same one,
    // because activated is sent for an unchanged choice too.
    connect(ui->bbNewSearch, &QAbstractButton::clicked, this,
            [this]() { ui->cbSearchOptions->setFocus(); });
    connect(ui->bbSelect, &QAbstractButton::clicked, this, [this]() { SelectCurrent(); });
    connect(ui->dbgHydrants, &QAbstractItemView::doubleClicked, this,
            [this]() { SelectCurrent(); });
    connect(ui->bbClose, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(ui->bbHelp, &QAbstractButton::clicked, this,
            [this]() { HelpViewer::showTopic(hydrantSearchHelp, this); });
}

TfmHydrantsSearch::~TfmHydrantsSearch() = default;

void TfmHydrantsSearch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    ui->cbSearchOptions->setCurrentIndex(HydrantSearchStatement::HydrantNumber);
    // Setting the index in code does not send activated, so the option has to be applied by hand
    // here.
    RunUserAction([this] { ApplyOption(); });
}

void TfmHydrantsSearch::ApplyOption()
{
    {
        // Clearing a filled box would otherwise send textChanged and run a search of its own
        // before the one below. The block ends with this scope, so typing is heard again.
        const QSignalBlocker quiet(ui->edSearchDescription);
        ui->edSearchDescription->clear();
        // The box takes what the searched column holds; a number is read as a number.
        const int option = ui->cbSearchOptions->currentIndex();
        // The former option's limit is lifted first; an option without a searched column then
        // leaves the box unlimited.
        ui->edSearchDescription->setMaxLength(SearchBoxLength::Unlimited);
        if (const QString column = HydrantSearchStatement::SearchedColumn(option);
            !column.isEmpty())
            SearchBoxLength::fit(ui->edSearchDescription, fireDatabase,
                                 HydrantSearchStatement::SearchedView(), column);
    }
    Search();
    const bool chosen = ui->cbSearchOptions->currentIndex() >= 0;
    ui->edSearchDescription->setEnabled(chosen);
    if (chosen)
        ui->edSearchDescription->setFocus();
}

void TfmHydrantsSearch::Search()
{
    const HydrantSearchStatement statement = HydrantSearchStatement::Build(
        ui->cbSearchOptions->currentIndex(), ui->edSearchDescription->text());
    if (statement.matchesNothing) {
        // Closing empties the grid, so hits of the previous text do not stay on screen.
        result_.close();
        return;
    }
    result_.open(Database::byName(fireDatabase), statement.sql, statement.params);
    // The first hit becomes current, so Select works without a click in the grid.
    if (!result_.isEmpty())
        ui->dbgHydrants->setCurrentIndex(result_.index(0, 0));
}

void TfmHydrantsSearch::SelectCurrent()
{
    const QModelIndex current = ui->dbgHydrants->currentIndex();
    if (current.isValid() && current.row() < result_.rowCount()) {
        hydrantId_ = result_.value(current.row(), QStringLiteral("HYDRANT_ID")).toInt();
        hydrantNo_ = result_.value(current.row(), QStringLiteral("HYDRANT_NO")).toString();
    }
    // Without a current row the key stays 0 and the dialog is still accepted, so callers must
    // judge by the key and not by the result of exec.
    if (hydrantId_ == 0)
        hydrantNo_.clear();
    accept();
}

} // namespace fire
