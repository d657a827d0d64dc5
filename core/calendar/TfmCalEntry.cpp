/*
 * Lists the calendar events of one day and edits one at a time in a panel below the list. The grid
 * and the edit boxes share tqCalEntry through dsCalEntry, so the boxes show the selected row. New
 * and Edit open the panel and put the dataset into editing; OK posts and reloads the day, while
 * Cancel, a change of date or closing the dialog drops the edit. ShowBottom() sets the window's
 * state and the dataset calls are made beside it, so the two have to be kept in step.
 */
#include "core/calendar/TfmCalEntry.h"
#include "platform/data/Database.h"
#include "platform/ui/UserAction.h"

#include "core/codes/TCodeBrowser.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/StoredProc.h"
#include "platform/text/TimeText.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TypedDateReader.h"
#include "ui_TfmCalEntry.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTextCursor>
#include <QTime>

namespace fire {

namespace {

const QString database = fireDatabase;

// The time of day as the system writes it in full, without the time zone, which is no part
// of an event's time.
QString currentLongTime()
{
    // A format such as "HH:mm:ss t" becomes "HH:mm:ss " and loses the trailing blank in trimmed().
    // The result is cut to TimeLength to fit the field.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QLocale::system()
        .toString(QTime::currentTime(), format.trimmed())
        .left(TfmCalEntry::TimeLength);
}

// What is typed or pasted beyond the limit is dropped where it went in.
void limitLength(QPlainTextEdit* memo, int limit)
{
    // Removing text emits textChanged again; that inner call finds no excess and returns, so the
    // handler does not loop.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, limit] {
        const qsizetype excess = memo->toPlainText().size() - limit;
        if (excess <= 0)
            return;
        QTextCursor cursor = memo->textCursor();
        const int end = cursor.position();
        // The cursor stands behind what was just inserted, so the excess is taken from just before
        // it. With a limit of 10, pasting 5 characters at position 3 of an 8-character text gives
        // 13 characters, the cursor at 8 and an excess of 3; positions 5 to 7 are removed, the
        // tail of the paste.
        const int start = static_cast<int>(std::max<qsizetype>(0, end - excess));
        // Fewer characters stand before the cursor than have to go, for instance when code set the
        // text and left the cursor at 0. The excess is then cut from the end of the text.
        if (end - start < excess) {
            cursor.movePosition(QTextCursor::End);
            cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor,
                                static_cast<int>(excess));
        } else {
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
        memo->setTextCursor(cursor);
    });
}

} // namespace

TfmCalEntry::TfmCalEntry(const QDate& day, QWidget* parent)
    : QDialog(parent), dsCalEntry(&tqCalEntry), ui(std::make_unique<Ui::TfmCalEntry>())
{
    ui->setupUi(this);
    tqCalEntry.setObjectName(QStringLiteral("tqCalEntry"));
    tqCalEntry.setDatabaseName(database);
    tqCalEntry.setSql(QStringLiteral(
        "SELECT CALENDARID, CALENDARDATE, CATEGORY, CALTIME, DESCRIPTION, FULL_DESCRIPTION "
        "FROM CALENDAR WHERE CALENDARDATE = :CALENDARDATE ORDER BY CALENDARDATE, CALENDARID"));
    // Names the table, its key column and the columns to be written, which the update object needs
    // to store changes made in the query's rows.
    usqlCalEntry.describe(
        {QStringLiteral("CALENDAR"),
         {QStringLiteral("CALENDARID")},
         {QStringLiteral("CALENDARDATE"), QStringLiteral("CATEGORY"), QStringLiteral("CALTIME"),
          QStringLiteral("DESCRIPTION"), QStringLiteral("FULL_DESCRIPTION")}});
    tqCalEntry.setUpdateObject(&usqlCalEntry);
    tqCalEntry.setDisplayLabels(
        {{"CALTIME", "Time"}, {"CATEGORY", "Category"}, {"DESCRIPTION", "Short Description"}});
    // The time is free text in the table, but a time all the same.
    tqCalEntry.afterOpen = [](DataSet& events) {
        // Attached after each open, because LoadDay() closes and reopens the query. A blank time
        // is accepted; other text has to read as a time, or the exception refuses the value.
        events.fieldByName(QStringLiteral("CALTIME")).onValidate = [](Field& time,
                                                                      const QVariant& value) {
            const QString typed = value.toString().trimmed();
            if (!typed.isEmpty() && !TimeText::readsAsTime(typed))
                throw DatabaseError(QStringLiteral("'%1' is not a valid time for field '%2'")
                                        .arg(typed, time.label()));
        };
    };
    // The table keeps 15 characters of a category; a longer description is cut, not refused.
    tqCalEntry.beforePost = [](DataSet& events) {
        Field& category = events.fieldByName(QStringLiteral("CATEGORY"));
        if (!category.isNull() && category.asString().size() > CategoryLength)
            category.setAsString(category.asString().left(CategoryLength));
    };
    tqCategory.setObjectName(QStringLiteral("tqCategory"));
    tqCategory.setDatabaseName(database);
    tqCategory.setSql(
        QStringLiteral("SELECT DESCRIPTION FROM FCCALENDARCATEGORY ORDER BY DESCRIPTION"));

    ui->dbgEvents->setDataSource(
        &dsCalEntry,
        {QStringLiteral("CALTIME"), QStringLiteral("CATEGORY"), QStringLiteral("DESCRIPTION")});
    ui->dbgEvents->setReadOnly(true);
    ui->dbgEvents->horizontalHeader()->setStretchLastSection(true);
    ui->dbgEvents->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->dbgEvents->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->dbgEvents->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse events of a table go to its viewport, so a filter on the table itself would not see
    // the double click.
    ui->dbgEvents->viewport()->installEventFilter(this);

    Binder::bind(ui->dbeTime, &dsCalEntry, QStringLiteral("CALTIME"));
    Binder::bind(ui->dbcbCategory, &dsCalEntry, QStringLiteral("CATEGORY"));
    Binder::bind(ui->dbeDescription, &dsCalEntry, QStringLiteral("DESCRIPTION"));
    Binder::bind(ui->dbmFullDescription, &dsCalEntry, QStringLiteral("FULL_DESCRIPTION"));
    ui->dbeDescription->setMaxLength(DescriptionLength);
    limitLength(ui->dbmFullDescription, FullDescriptionLength);

    TypedDateReader::on(ui->dtpDate);
    // Set before dateChanged is connected, so the starting day does not trigger a load.
    ui->dtpDate->setDate(day);

    // Connects a button to a member function and runs it inside RunUserAction(), as the other
    // user-driven handlers here are run.
    const auto on = [this](QAbstractButton* button, void (TfmCalEntry::*handler)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler] { RunUserAction([this, handler] { (this->*handler)(); }); });
    };
    on(ui->btnNew, &TfmCalEntry::btnNewClick);
    on(ui->btnEdit, &TfmCalEntry::btnEditClick);
    on(ui->btnDelete, &TfmCalEntry::btnDeleteClick);
    on(ui->bbOK, &TfmCalEntry::bbOKClick);
    on(ui->bbCancel, &TfmCalEntry::bbCancelClick);
    on(ui->sbtCategory, &TfmCalEntry::sbtCategoryClick);
    connect(ui->bbClose, &QPushButton::clicked, this, &QDialog::accept);
    // activated comes only from a choice made by the user, so filling the list by code does not
    // move the focus.
    connect(ui->dbcbCategory, &QComboBox::activated, this,
            [this] { ui->dbeDescription->setFocus(); });
    connect(ui->dtpDate, &QDateEdit::dateChanged, this,
            [this] { RunUserAction([this] { dtpDateChange(); }); });
    ShowBottom(false);
}

TfmCalEntry::~TfmCalEntry()
{
    // eventFilter() uses ui, so the filter is taken off before the members are destroyed.
    ui->dbgEvents->viewport()->removeEventFilter(this);
}

void TfmCalEntry::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later shows, such as a restore after minimising, must not reload the day under an edit in
    // progress.
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] { FormShow(); });
}

void TfmCalEntry::FormShow()
{
    ShowBottom(false);
    if (!tqCategory.isOpen())
        FillCategories();
    LoadDay();
}

// Reads the day in the date box and goes to its first event. Closing comes first so that the query
// runs again with the new parameter. An edit in progress has to be posted or dropped before this
// is called.
void TfmCalEntry::LoadDay()
{
    tqCalEntry.close();
    tqCalEntry.paramByName(QStringLiteral("CALENDARDATE")).setValue(ui->dtpDate->date());
    tqCalEntry.open();
    tqCalEntry.first();
}

void TfmCalEntry::FillCategories()
{
    const QString typed = ui->dbcbCategory->currentText();
    tqCategory.close();
    tqCategory.open();
    {
        // Clearing and adding items changes the box's text. With its signals blocked, the refill
        // is not taken for typing by whatever listens to the box, and the text is put back before
        // they are released.
        const QSignalBlocker quiet(ui->dbcbCategory);
        ui->dbcbCategory->clear();
        for (tqCategory.first(); !tqCategory.eof(); tqCategory.next())
            ui->dbcbCategory->addItem(
                tqCategory.fieldByName(QStringLiteral("DESCRIPTION")).asString());
        ui->dbcbCategory->setEditText(typed);
    }
}

// Switches the window between browsing and editing without touching the dataset. Close is disabled
// while editing, so the edit is ended by OK or Cancel first.
void TfmCalEntry::ShowBottom(bool on)
{
    editing_ = on;
    ui->pnlBottom->setVisible(on);
    ui->bbClose->setEnabled(!on);
    // The list stays on the event being edited until OK or Cancel.
    for (QWidget* w : {static_cast<QWidget*>(ui->dbgEvents), static_cast<QWidget*>(ui->btnNew),
                       static_cast<QWidget*>(ui->btnEdit), static_cast<QWidget*>(ui->btnDelete)})
        w->setEnabled(!on);
    // Makes Enter press OK while the panel is open.
    ui->bbOK->setDefault(on);
    setFixedHeight(on ? EditHeight : BrowseHeight);
}

// May be called at any time: it does nothing when the query is closed or no edit is in progress.
void TfmCalEntry::DropEdit()
{
    if (tqCalEntry.isOpen() && tqCalEntry.isEditing())
        tqCalEntry.cancel();
}

void TfmCalEntry::btnNewClick()
{
    // Appending needs an open dataset, so the day is loaded first if it is not there yet.
    if (!tqCalEntry.isOpen())
        LoadDay();
    ShowBottom(true);
    tqCalEntry.append();
    tqCalEntry.fieldByName(QStringLiteral("CALTIME")).setAsString(currentLongTime());
    ui->dbeTime->setFocus();
}

void TfmCalEntry::btnEditClick()
{
    // On a day without events there is no row to edit, so the panel stays closed.
    if (!tqCalEntry.isOpen() || tqCalEntry.isEmpty())
        return;
    ShowBottom(true);
    tqCalEntry.edit();
    ui->bbOK->setFocus();
}

void TfmCalEntry::dbgEventsDblClick()
{
    if (editing_ || !tqCalEntry.isOpen())
        return;
    // A double click edits the selected event; on an empty day it starts a new one, here without
    // filling in the time.
    if (!tqCalEntry.isEmpty()) {
        btnEditClick();
        return;
    }
    ShowBottom(true);
    tqCalEntry.append();
    ui->bbOK->setFocus();
}

void TfmCalEntry::btnDeleteClick()
{
    if (!tqCalEntry.isOpen() || tqCalEntry.isEmpty())
        return;
    if (Messages::confirm(QStringLiteral("Delete this calendar entry?")) != QMessageBox::Yes)
        return;
    tqCalEntry.remove();
}

void TfmCalEntry::bbOKClick()
{
    // With no edit in progress there is nothing to write, so only the panel is closed.
    if (!tqCalEntry.isEditing()) {
        ShowBottom(false);
        return;
    }
    // Every OK writes the event under a new key, a changed one too.
    tqCalEntry.fieldByName(QStringLiteral("CALENDARID"))
        .setValue(StoredProc::nextId(database, QStringLiteral("GET_CALENDARID")));
    // A new row has no date until here; it gets the day shown, which is also the day LoadDay()
    // reads back.
    tqCalEntry.fieldByName(QStringLiteral("CALENDARDATE")).setAsDate(ui->dtpDate->date());
    // If this throws, the two calls below are skipped and the panel stays open with what was
    // typed.
    tqCalEntry.post();
    LoadDay();
    ShowBottom(false);
}

void TfmCalEntry::bbCancelClick()
{
    DropEdit();
    ShowBottom(false);
}

void TfmCalEntry::sbtCategoryClick()
{
    TCodeBrowser codes;
    codes.CodeTitle = QStringLiteral("CALENDAR CATEGORY");
    codes.DataBaseName = database;
    codes.Searchable = true;
    const bool picked = codes.Execute();
    // Refilled whether or not a code was picked, so the list matches the table after the browser
    // closes.
    FillCategories();
    // The category picked in the editor is the event's.
    if (picked && editing_ && tqCalEntry.isEditing() && !codes.Description.isEmpty()) {
        tqCalEntry.fieldByName(QStringLiteral("CATEGORY")).setAsString(codes.Description);
        ui->dbcbCategory->setEditText(codes.Description);
        ui->dbeDescription->setFocus();
    }
}

void TfmCalEntry::dtpDateChange()
{
    // Before the first show the date may be set without opening the query; FormShow() loads the
    // day later.
    if (!shown_)
        return;
    // Has to come before LoadDay(), which closes the dataset. Changing the date thus discards an
    // unfinished edit without asking.
    DropEdit();
    ShowBottom(false);
    LoadDay();
}

bool TfmCalEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->dbgEvents->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        RunUserAction([this] { dbgEventsDblClick(); });
        // The double click is consumed, so the grid does not act on it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmCalEntry::reject()
{
    // Esc during an edit only cancels the edit and leaves the dialog open; a second Esc closes it.
    // Closing the window also arrives here, and closing_ lets it through to the real reject().
    if (editing_ && !closing_) {
        bbCancelClick();
        return;
    }
    QDialog::reject();
}

void TfmCalEntry::done(int result)
{
    // The edit is cancelled before the queries are closed, so a half-typed event is not left
    // pending.
    DropEdit();
    ShowBottom(false);
    tqCalEntry.close();
    tqCategory.close();
    QDialog::done(result);
}

void TfmCalEntry::closeEvent(QCloseEvent* event)
{
    // QDialog::closeEvent() calls reject() before it returns, so the flag has to be set around
    // that call. Clearing it afterwards gives Esc its usual meaning if the dialog is shown again.
    closing_ = true;
    QDialog::closeEvent(event);
    closing_ = false;
}

} // namespace fire
