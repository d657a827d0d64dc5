/*
 * Looks up, edits and picks rows of one list: the codes under a heading title, or the ZIP codes.
 * The caller fills the public fields, and the first showing hands them to the data module, opens
 * the queries and finds or appends the heading. From then on ZipMode decides which query and grid
 * the handlers work on. A search replaces the SQL of the active query and reads it again, so
 * pending updates are saved first. OK reads the picked row, saves, and then fills the result
 * fields; accept and reject both end in done, which closes the queries.
 */
#include "core/codes/TfmFireCodeBrowse.h"
#include "platform/ui/UserAction.h"

#include "core/codes/CodeAction.h"
#include "core/codes/CodeColumns.h"
#include "core/codes/TdmBrowseCodes.h"
#include "core/hosts/HelpViewer.h"
#include "platform/data/DatasetModel.h"
#include "platform/data/LikePattern.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PendingEditsGuard.h"
#include "ui_TfmFireCodeBrowse.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QShowEvent>

namespace fire {

namespace {

constexpr int fireCodeBrowseHelp = 48;
const QString zipTitle = QStringLiteral("ZIP CODE");

// The search choices and the column each searches, per mode.
struct SearchOption {
    const char* caption;
    const char* column;
};
// The index of the search choice is used directly as the index into these tables, so their order
// matters: FormShow picks 0 or 1 by number.
constexpr SearchOption codeOptions[] = {{"Description", "DESCRIPTION"}, {"Code", "CODE"}};
constexpr SearchOption zipOptions[] = {
    {"Zip Code", "ZIP_CODE"}, {"City", "CITY"}, {"State", "STATE"}};

// An empty list gives an empty string, so OK without a row returns blanks instead of reading a
// field of no record.
QString text(const Query& query, const char* field)
{
    return query.isEmpty() ? QString() : query.fieldByName(QLatin1String(field)).asString();
}

} // namespace

TfmFireCodeBrowse::TfmFireCodeBrowse(TdmBrowseCodes& codes, QWidget* parent)
    : QDialog(parent), dm_(codes), ui(std::make_unique<Ui::TfmFireCodeBrowse>()),
      pendingEdits_(new PendingEditsGuard(this))
{
    ui->setupUi(this);
    // Every way of closing asks before pending edits are dropped: Cancel, Escape, the close box.
    pendingEdits_->question = QStringLiteral("Updates are pending.  Do you want to commit them?");
    pendingEdits_->updatesPending = [this] { return EditsPending(); };
    pendingEdits_->save = [this] { return dm_.SaveAll(); };
    pendingEdits_->drop = [this] { dm_.CancelAllUpdates(); };
    ui->dbgCodes->setDataSource(&dm_.dsFireCodes,
                                {QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
    ui->dbgZipCode->setDataSource(
        &dm_.dsZipCode,
        {QStringLiteral("ZIP_CODE"), QStringLiteral("CITY"), QStringLiteral("STATE")});
    Binder::bind(ui->dbeTitle, &dm_.dsFireCodeHeading, QStringLiteral("TITLE"));
    for (DBGrid* grid : {ui->dbgCodes, ui->dbgZipCode}) {
        // A double click picks the row; typing edits the cell.
        grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
        connect(grid, &QAbstractItemView::doubleClicked, this,
                [this]() { guarded([this] { bbOKClick(); }); });
        // The columns come back with every reading of the rows.
        connect(grid->datasetModel(), &QAbstractItemModel::modelReset, this,
                [this]() { ArrangeColumns(); });
    }
    connect(ui->sbInsert, &QToolButton::clicked, this,
            [this]() { guarded([this] { sbInsertClick(); }); });
    connect(ui->sbDelete, &QToolButton::clicked, this,
            [this]() { guarded([this] { sbDeleteClick(); }); });
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { guarded([this] { bbOKClick(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this,
            [this]() { guarded([this] { bbCancelClick(); }); });
    connect(ui->bbhelp, &QPushButton::clicked, this, [this]() { bbhelpClick(); });
    // activated comes from the user's choice and not from setCurrentIndex, and it comes even when
    // the same entry is chosen again.
    connect(ui->cbSearchOption, &QComboBox::activated, this,
            [this]() { guarded([this] { cbSearchOptionClick(); }); });
    // textChanged also reports changes made by code, which cbSearchOptionClick relies on when it
    // clears the box.
    connect(ui->edSearch, &QLineEdit::textChanged, this,
            [this]() { guarded([this] { edSearchChange(); }); });
    ui->edSearch->installEventFilter(this);
    // Entering the search box saves and reads the list again: Tab out of a row being typed
    // must not get there, only a click (or its label's key).
    ui->edSearch->setFocusPolicy(Qt::ClickFocus);
}

// The search box is a child widget, deleted by the base class after ui and the flags of this class
// are gone. Its filter and signals are cut here, while both still exist, so a late focus or text
// change cannot run a handler on a half-destroyed window.
TfmFireCodeBrowse::~TfmFireCodeBrowse()
{
    ui->edSearch->removeEventFilter(this);
    ui->edSearch->disconnect(this);
}

QWidget* TfmFireCodeBrowse::SearchPanel() const
{
    return ui->patop;
}

void TfmFireCodeBrowse::ArrangeColumns()
{
    // The text column takes the room the window gives, so no column scrolls out of sight
    // while another is typed into.
    ui->dbgCodes->setColumnHidden(0, AutomaticCode);
    QHeaderView* codes = ui->dbgCodes->horizontalHeader();
    // A resize mode may be set only on a section that exists, so a header with another number of
    // columns is left alone until the next model reset.
    if (codes->count() == 2)
        codes->setSectionResizeMode(1, QHeaderView::Stretch);
    QHeaderView* zips = ui->dbgZipCode->horizontalHeader();
    if (zips->count() == 3) {
        zips->setSectionResizeMode(1, QHeaderView::Stretch);
        zips->setSectionResizeMode(2, QHeaderView::Fixed);
        ui->dbgZipCode->setColumnWidth(2, 50);
    }
}

// Takes the limit from the field of the chosen column in the active query. With City chosen in ZIP
// mode (index 1) and a CITY field of size 20, the box takes 20 characters; with no choice, no such
// field or size 0 it takes 32767, the default of QLineEdit. RunSearch passes the same limit on to
// the search condition.
void TfmFireCodeBrowse::LimitSearchText()
{
    const int option = ui->cbSearchOption->currentIndex();
    const SearchOption* chosen = option < 0  ? nullptr
                                 : ZipMode() ? &zipOptions[option]
                                             : &codeOptions[option];
    const Field* field = chosen ? ActiveQuery().findField(QLatin1String(chosen->column)) : nullptr;
    ui->edSearch->setMaxLength(field && field->size > 0 ? field->size : 32767);
}

// The second test looks at the active list alone, so a heading that PrepareHeading appended and
// left unposted does not count through it.
bool TfmFireCodeBrowse::EditsPending() const
{
    const Query& rows = ActiveQuery();
    return dm_.UpdatesPending() || (rows.isEditing() && rows.modified());
}

template <typename Action> void TfmFireCodeBrowse::guarded(Action action)
{
    RunCodeAction(action);
}

// Compares in upper case, so the answer is the same before and after FormShow converts the title:
// "Zip Code" selects ZIP mode too.
bool TfmFireCodeBrowse::ZipMode() const
{
    return CodeTitle.toUpper() == zipTitle;
}

Query& TfmFireCodeBrowse::ActiveQuery() const
{
    return ZipMode() ? dm_.tqZipCode : dm_.tqFireCodes;
}

DBGrid& TfmFireCodeBrowse::ActiveGrid() const
{
    return ZipMode() ? *ui->dbgZipCode : *ui->dbgCodes;
}

void TfmFireCodeBrowse::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The search box handlers wait for shown_, and nothing else in this class sets it.
    if (FirstShown(event, shown_))
        FormShow();
}

bool TfmFireCodeBrowse::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->edSearch && event->type() == QEvent::FocusIn && shown_ && !focusingSearch_) {
        // Entering the box, not getting the focus back from another window or a list.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            guarded([this] { edSearchEnter(); });
    }
    // The event goes on after the search has run, so the box still gets its focus.
    return QDialog::eventFilter(watched, event);
}

// The queries are closed before the dialog ends, so whatever the caller needs from the picked row
// must already be in the result fields.
void TfmFireCodeBrowse::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TfmFireCodeBrowse::FormShow()
{
    // The caller sets these fields after construction, so they reach the module here, before the
    // first query opens.
    dm_.AutomaticCode = AutomaticCode;
    // PrepareHeading looks up and stores the title in this form: "rank codes" is found, or added,
    // as "RANK CODES".
    CodeTitle = CodeTitle.toUpper();
    dm_.SetDatabaseName(DataBaseName);
    dm_.LongestCode = ZipMode() ? 0 : CodeColumns::longestCode(CodeTitle, DataBaseName);
    if (ZipMode()) {
        dm_.tqZipCode.open();
    } else {
        dm_.tqFireCodeHeading.open();
        dm_.tqFireCodes.open();
    }
    PrepareHeading();
    if (ZipMode())
        ShowZipCodeMode();
    if (ReadOnly)
        MakeReadOnly();
    {
        const QSignalBlocker quiet(ui->cbSearchOption);
        ui->patop->setVisible(Searchable);
        // A searchable window starts on index 1: Code, or City in ZIP mode. With automatic codes
        // the later test wins and index 0 is taken, because ArrangeColumns hides the CODE column
        // then.
        if (Searchable)
            ui->cbSearchOption->setCurrentIndex(1);
        if (AutomaticCode)
            ui->cbSearchOption->setCurrentIndex(0);
    }
    // Needs the open query for its field and the search choice made above, so it comes after both.
    LimitSearchText();
    ArrangeColumns();
    // The list has the focus: entering the search box saves, which is the user's to do.
    ActiveGrid().setFocus();
}

void TfmFireCodeBrowse::FormClose()
{
    dm_.tqFireCodes.close();
    dm_.tqFireCodeHeading.close();
    dm_.tqZipCode.close();
}

// Puts the heading query on the row of CodeTitle, which is where RunSearch reads TITLE_ID. Reading
// the headings again can leave the cursor on another title, so the handlers that call
// SaveAndReopen and then search call this in between.
void TfmFireCodeBrowse::PrepareHeading()
{
    if (ZipMode() || CodeTitle.isEmpty())
        return;
    Query& headings = dm_.tqFireCodeHeading;
    headings.open();
    // The heading of exactly this title: "RANK" is not "RANK CODES".
    if (headings.locate(QStringLiteral("TITLE"), CodeTitle))
        return;
    // The new row is left unposted here; looking up a title writes nothing by itself.
    headings.append();
    headings.fieldByName(QStringLiteral("TITLE")).setValue(CodeTitle);
}

void TfmFireCodeBrowse::ShowZipCodeMode()
{
    ui->pcModes->setCurrentWidget(ui->tsZipCode);
    const QSignalBlocker quiet(ui->cbSearchOption);
    ui->cbSearchOption->clear();
    // The entries keep the order of zipOptions, since the chosen index is later used on that
    // array.
    for (const SearchOption& option : zipOptions)
        ui->cbSearchOption->addItem(QLatin1String(option.caption));
}

// Searching and picking still work: the double click that picks a row is a signal of its own and
// does not depend on the edit triggers.
void TfmFireCodeBrowse::MakeReadOnly()
{
    ui->sbInsert->hide();
    ui->sbDelete->hide();
    for (DBGrid* grid : {ui->dbgCodes, ui->dbgZipCode}) {
        grid->setReadOnly(true);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
}

// Builds the statement anew from the mode, the search choice and the text. With Code chosen and
// "12" typed, the codes are selected by TITLE_ID and by a condition on CODE that matches values
// beginning with "12", ordered by TITLE_ID, CODE. With an empty box the condition is left out and
// all codes of the heading are listed.
void TfmFireCodeBrowse::RunSearch()
{
    // Reading the list again would drop what was typed into it.
    if (dm_.UpdatesPending() && !dm_.SaveAll())
        return;
    Query& query = ActiveQuery();
    query.close();
    const int option = ui->cbSearchOption->currentIndex();
    const QString typed = ui->edSearch->text();
    // Decides both whether the condition is added and whether SEARCH gets a value below; the two
    // must agree, as the parameter exists only with the condition.
    const bool filtered = option >= 0 && !typed.isEmpty();
    // '%' and '_' typed are matched as themselves; the box holds no more than the column.
    const auto searchCondition = [this](const char* column) {
        return LikePattern::condition(QLatin1String(column), QStringLiteral("SEARCH"),
                                      ui->edSearch->maxLength());
    };
    QString sql;
    if (ZipMode()) {
        sql = QStringLiteral("SELECT * FROM ZIP_CODE");
        if (filtered)
            sql += QStringLiteral(" WHERE ") + searchCondition(zipOptions[option].column);
        sql += QStringLiteral(" ORDER BY ZIP_CODE");
    } else {
        // Without a choice the first entry, DESCRIPTION, is used, and then just for the order,
        // since filtered is false.
        const SearchOption& chosen = codeOptions[option >= 0 ? option : 0];
        sql = QStringLiteral("SELECT * FROM FIRECODES WHERE TITLE_ID = :TITLE_ID");
        if (filtered)
            sql += QStringLiteral(" AND ") + searchCondition(chosen.column);
        // By the heading first, so that the engine reads the heading's codes alone.
        sql += QStringLiteral(" ORDER BY TITLE_ID, ") + QLatin1String(chosen.column);
    }
    query.setSql(sql);
    if (filtered)
        query.paramByName(QStringLiteral("SEARCH")).setValue(LikePattern::beginsWith(typed));
    if (!ZipMode()) {
        const Query& headings = dm_.tqFireCodeHeading;
        // Without a heading row the parameter is NULL. A comparison with NULL is true for no row,
        // so the list comes up empty instead of showing another heading's codes.
        query.paramByName(QStringLiteral("TITLE_ID"))
            .setValue(headings.isOpen() && !headings.isEmpty()
                          ? headings.fieldByName(QStringLiteral("TITLE_ID")).value()
                          : QVariant());
    }
    query.open();
    query.first();
}

bool TfmFireCodeBrowse::SaveAndReopen()
{
    if (!dm_.SaveAll())
        return false;
    dm_.ReopenAll();
    return true;
}

bool TfmFireCodeBrowse::AskToSavePending()
{
    return pendingEdits_->mayClose();
}

void TfmFireCodeBrowse::edSearchChange()
{
    // Before the first showing the module has neither the database name nor the heading, so a text
    // change then must not start a query.
    if (shown_)
        RunSearch();
}

// Each letter typed replaces the list, so edits are settled on entering the box. When the save
// fails, the list and its pending changes stay as they are.
void TfmFireCodeBrowse::edSearchEnter()
{
    if (!SaveAndReopen())
        return;
    ActiveQuery().close();
    ActiveQuery().open();
    PrepareHeading();
    RunSearch();
}

void TfmFireCodeBrowse::cbSearchOptionClick()
{
    if (!SaveAndReopen())
        return;
    PrepareHeading();
    RunSearch();
    // If the box held text, clearing it runs edSearchChange, which searches again without a
    // filter: the whole list appears in the order of the new column. The limit changes afterwards,
    // when no old text is left to be cut.
    ui->edSearch->clear();
    LimitSearchText();
    // Saved and searched just now: the focus going there is not the user entering the box.
    const QScopedValueRollback quiet(focusingSearch_, true);
    ui->edSearch->setFocus();
}

void TfmFireCodeBrowse::sbInsertClick()
{
    // What the open cell holds goes into its own row before the new row starts.
    ActiveGrid().commitEditor();
    Query& rows = ActiveQuery();
    rows.append();
    // The cursor goes where the user types first: the description when codes are numbered.
    const int column = !ZipMode() && AutomaticCode ? 1 : 0;
    DBGrid& grid = ActiveGrid();
    grid.setFocus();
    // recNo is used as the model row as it stands, so it has to count from zero like the rows of a
    // Qt model.
    grid.setCurrentIndex(grid.datasetModel()->index(rows.recNo(), column));
}

void TfmFireCodeBrowse::sbDeleteClick()
{
    // The open cell is committed first, so that no editor still belongs to the row when it goes.
    ActiveGrid().commitEditor();
    Query& query = ActiveQuery();
    if (query.isOpen() && !query.isEmpty())
        query.remove();
}

void TfmFireCodeBrowse::bbOKClick()
{
    const Query& rows = ActiveQuery();
    // The values are read before the save, because reading the lists again can move the cursor off
    // the picked row. They reach the public fields after the save has succeeded; a failed one
    // leaves the window open and those fields unchanged.
    const QString code = text(rows, ZipMode() ? "ZIP_CODE" : "CODE");
    const QString description = ZipMode() ? QString() : text(rows, "DESCRIPTION");
    const QString city = ZipMode() ? text(rows, "CITY") : QString();
    const QString state = ZipMode() ? text(rows, "STATE") : QString();
    if (!SaveAndReopen())
        return;
    Code = code;
    Description = description;
    City = city;
    State = state;
    accept();
}

void TfmFireCodeBrowse::bbCancelClick()
{
    // When the answer does not allow closing, the window stays open. This path never touches the
    // result fields, so a cancelled window returns them as they were.
    if (!AskToSavePending())
        return;
    dm_.ReopenAll();
    reject();
}

void TfmFireCodeBrowse::bbhelpClick()
{
    HelpViewer::showTopic(fireCodeBrowseHelp, this);
}

} // namespace fire
