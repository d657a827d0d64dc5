// The events calendar as a user works with it: the month lists every day's categories in date
// order (also on the grey days of the neighbouring months, which keep their colour), today is
// yellow and other event days have the hint colour, only the days shown are read; a day's
// window adds an event with the picker's date and the preset time, cuts a long category to
// what the table keeps, deletes after the question, drops an unsaved event on every way out,
// writes a changed event under a new key, and re-reads the categories after the code editor;
// the main window's button asks (1,17) first.
#include "core/app/CommandTable.h"
#include "core/app/TdmMain.h"
#include "core/calendar/TfmCalendar.h"
#include "core/calendar/TfmCalEntry.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TWallCalendar.h"
#include "shell/MainCommands.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"
#include "tests/support/WindowTestFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace fire;
using test::ModalDriver;

namespace {

// One number serves as the logged-in user in init() and as the user who is granted the right and
// runs the command in theButtonAsksForTheRight(), so the right belongs to whoever presses the
// button.
constexpr int userId = 7;
const QString question = QStringLiteral("Delete this calendar entry?");

// Searches the 6 weeks of 7 days cell by cell, i % 7 being the column and i / 7 the row: i = 16 is
// column 2, row 2. The row counts day rows only. CellLines and CellBackground take it as it is,
// while CellRect also counts the fixed rows above, so its callers add FixedRows.
QPoint cellOf(TWallCalendar& calendar, const QDate& date)
{
    for (int i = 0; i < 42; ++i)
        if (calendar.CellDate(i % 7, i / 7) == date)
            return {i % 7, i / 7};
    // Thrown because QVERIFY expands to a bare return, which a function with a result cannot
    // contain.
    throw std::runtime_error("the date is not shown");
}

QStringList linesOf(TWallCalendar& calendar, const QDate& date)
{
    const QPoint c = cellOf(calendar, date);
    return calendar.CellLines(c.x(), c.y());
}

QColor backgroundOf(TWallCalendar& calendar, const QDate& date)
{
    const QPoint c = cellOf(calendar, date);
    return calendar.CellBackground(c.x(), c.y());
}

// Sends a real mouse click to the middle of the day's cell. The click opens the day's window as a
// modal one and comes back only when that has closed, so the handler for it has to be set with
// ModalDriver::onNextModal before this is called.
void clickDay(TWallCalendar& calendar, const QDate& date)
{
    const QPoint c = cellOf(calendar, date);
    QTest::mouseClick(&calendar, Qt::LeftButton, {},
                      calendar.CellRect(c.x(), c.y() + TWallCalendar::FixedRows).center());
}

// The cast gives null when the widget found is of another class, and the callers use the result
// unchecked, so T has to match the form.
template <typename T> T* child(QWidget* window, const char* name)
{
    return qobject_cast<T*>(ModalDriver::child(window, QString::fromLatin1(name)));
}

// Each row of the grid as one text, its columns joined by bars: time, category, description. The
// date is not among them, unlike in events().
QStringList listed(QWidget* window)
{
    return test::TestRows::ofModel(*child<DBGrid>(window, "dbgEvents")->model());
}

// Picks a category as a user would. setCurrentIndex() alone does not emit activated(), which Qt
// keeps for a choice made by the user, so it is emitted by hand. A missing category marks the test
// as failed but leaves only this helper; the caller runs on.
void chooseCategory(QWidget* window, const QString& description)
{
    auto* box = child<QComboBox>(window, "dbcbCategory");
    const int index = box->findText(description);
    QVERIFY2(index >= 0, qPrintable(description));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Asked from the palette at each call, not written as a fixed colour, since the hint colour
// differs between platforms and themes.
QColor hintColour()
{
    return QApplication::palette().color(QPalette::ToolTipBase);
}

// A window a faulty test left open is closed, so the test fails instead of hanging.
void closeLeftOpen(QWidget* window)
{
    // After a normal Close the window is already hidden and nothing happens here. The window has
    // to be a QDialog, as the cast is used unchecked.
    if (window->isVisible())
        qobject_cast<QDialog*>(window)->reject();
}

} // namespace

// Qt Test runs every private slot as a test, with init() before and cleanup() after each one and
// each data row, so no test sees the TdmMain of another. Tests of the month go through TfmCalendar
// and drive the day's window from a handler; tests of the entry window alone show a TfmCalEntry
// without a modal loop and drive it directly.
class EventsCalendarTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theMonthListsEachDaysCategories();
    void todayIsYellowAndEventDaysHaveTheHintColour();
    // A slot whose name ends in _data fills the table for the slot of the same name, which then
    // runs once per row.
    void okWritesTheEventOfThePickersDay_data();
    void okWritesTheEventOfThePickersDay();
    void deletingAsksFirst_data();
    void deletingAsksFirst();
    void anUnsavedEventIsDropped_data();
    void anUnsavedEventIsDropped();
    void aChangedEventGetsANewKey();
    void theBoxesTakeWhatTheTableKeeps();
    void theTimeIsATimeOfDay_data();
    void theTimeIsATimeOfDay();
    void aRefusedTimeIsToldOncePerOK_data();
    void aRefusedTimeIsToldOncePerOK();
    void theCategoriesAreReadAgainAfterTheCodeEditor();
    void theButtonAsksForTheRight_data();
    void theButtonAsksForTheRight();

private:
    void addCategory(const QString& code, const QString& description);
    void addEvent(const QDate& day, const QString& category,
                  const QString& description = QString());
    QStringList events();
    std::unique_ptr<TfmCalendar> openCalendar(int year, TCalendarMonth month);

    // Owns the object that the global dmMain points to during a test.
    std::unique_ptr<TdmMain> main;
    test::WindowTestFixture fixture;
};

// The global is set before the fixture starts and cleared only after it has stopped, so dmMain is
// valid for as long as the fixture runs.
void EventsCalendarTest::init()
{
    main = std::make_unique<TdmMain>();
    main->UserID = userId;
    dmMain = main.get();
    fixture.start();
}

void EventsCalendarTest::cleanup()
{
    // A handler still waiting means its window never came up and the checks inside it never ran;
    // without this line such a test could pass unnoticed.
    QVERIFY2(!ModalDriver::pending(), "the window never opened");
    fixture.stop();
    // Cleared before the object is destroyed, so the global never points to a dead TdmMain.
    dmMain = nullptr;
    main.reset();
}

// Takes TITLE_ID from the heading by INSERT ... SELECT: with no heading of that title, no row is
// inserted and the statement still succeeds. The values go into the SQL as plain text, so they
// must not contain a single quote.
void EventsCalendarTest::addCategory(const QString& code, const QString& description)
{
    fixture.tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) "
                                     "SELECT TITLE_ID, '%1', '%2' FROM FIRECODEHEADING "
                                     "WHERE TITLE = 'CALENDAR CATEGORY'")
                          .arg(code, description));
}

// Leaves CALTIME out, so the time is null; events() shows that as "null" and the grid as an empty
// text. The key comes from the generator, so later events get higher keys. As in addCategory(),
// the texts must not contain a single quote.
void EventsCalendarTest::addEvent(const QDate& day, const QString& category,
                                  const QString& description)
{
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO CALENDAR (CALENDARID, CALENDARDATE, CATEGORY, "
                       "DESCRIPTION) VALUES (GEN_ID(CALENDAR_GEN, 1), '%1', '%2', '%3')")
            .arg(day.toString(Qt::ISODate), category, description));
}

// The whole table, one text per row, such as "2030-03-12|null|DRILL|Hose drill". Ordered by key,
// which is the order of insertion, and not filtered, so a stray or left-over row makes a
// comparison fail too.
QStringList EventsCalendarTest::events()
{
    return test::rowsAsText(fixture.tdb->db(),
                            QStringLiteral("SELECT CALENDARDATE, CALTIME, CATEGORY, DESCRIPTION "
                                           "FROM CALENDAR ORDER BY CALENDARID"));
}

std::unique_ptr<TfmCalendar> EventsCalendarTest::openCalendar(int year, TCalendarMonth month)
{
    // Active as a user's window is: the calendar follows its month only then.
    auto w = std::make_unique<TfmCalendar>();
    w->show();
    w->activateWindow();
    // qFail() is called directly because the QFAIL macro returns without a value. It records the
    // failure but does not stop this function, so the window is still returned.
    if (!QTest::qWaitForWindowActive(w.get()))
        QTest::qFail("the calendar never became active", __FILE__, __LINE__);
    w->Calendar()->SetCalendarYear(year);
    w->Calendar()->SetCalendarMonth(month);
    // The caller owns the window and has to keep it as long as it uses the reference from
    // Calendar().
    return w;
}

void EventsCalendarTest::theMonthListsEachDaysCategories()
{
    // Stored out of date order: the month reads them in date order.
    addEvent(QDate(2030, 3, 6), QStringLiteral("TRAINING"));
    addEvent(QDate(2030, 3, 5), QStringLiteral("DRILL"));
    addEvent(QDate(2030, 3, 5), QStringLiteral("MEETING"));
    // A grey day of February shown before the 1st, and one that is not shown.
    addEvent(QDate(2030, 2, 28), QStringLiteral("PARADE"));
    // March 2030 begins on a Friday, so its six weeks start in the last days of February and end
    // in the first days of April: the 10th of February and the 30th of April both fall outside,
    // while the 28th of February is inside.
    addEvent(QDate(2030, 2, 10), QStringLiteral("HIDDEN"));
    addEvent(QDate(2030, 4, 30), QStringLiteral("HIDDEN"));

    auto w = openCalendar(2030, TCalendarMonth::March);
    TWallCalendar& calendar = *w->Calendar();
    QCOMPARE(linesOf(calendar, QDate(2030, 3, 5)),
             (QStringList{QStringLiteral("DRILL"), QStringLiteral("MEETING")}));
    QCOMPARE(linesOf(calendar, QDate(2030, 3, 6)), QStringList{QStringLiteral("TRAINING")});
    QCOMPARE(backgroundOf(calendar, QDate(2030, 3, 5)), hintColour());
    QCOMPARE(linesOf(calendar, QDate(2030, 2, 28)), QStringList{QStringLiteral("PARADE")});
    // White although the day has an event: the hint colour is for days of the month itself, while
    // the category is listed on grey days as well.
    QCOMPARE(backgroundOf(calendar, QDate(2030, 2, 28)), QColor(Qt::white));
    QVERIFY(linesOf(calendar, QDate(2030, 3, 7)).isEmpty());
    QCOMPARE(backgroundOf(calendar, QDate(2030, 3, 7)), QColor(Qt::white));
    // Only the 42 days shown are read.
    QCOMPARE(w->tqCalendar.recordCount(), 4);

    // The next month has none of them, and the grey days of April after it none either.
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.CellRect(5, 0).center());
    // Cell (5, 0) lies in the fixed rows above the days, so the click on it is given without
    // FixedRows; it moves the calendar one month on.
    QCOMPARE(calendar.CalendarMonth(), TCalendarMonth::April);
    QVERIFY(linesOf(calendar, QDate(2030, 4, 1)).isEmpty());
    QCOMPARE(linesOf(calendar, QDate(2030, 4, 30)), QStringList{QStringLiteral("HIDDEN")});
    // Down from four to one: the records are read anew for the days now shown, not added to those
    // of March.
    QCOMPARE(w->tqCalendar.recordCount(), 1);
}

// Does not use openCalendar(), since the year and the selected day that a new window chooses by
// itself are part of the test.
void EventsCalendarTest::todayIsYellowAndEventDaysHaveTheHintColour()
{
    const QDate today = QDate::currentDate();
    // A neighbour of today in the same month, because a grey day would not get the hint colour. On
    // the 1st it is the 2nd, on any other day the day before: the 31st gives the 30th.
    const QDate other = today.addDays(today.day() == 1 ? 1 : -1);
    addEvent(today, QStringLiteral("DRILL"));
    addEvent(other, QStringLiteral("MEETING"));

    auto w = std::make_unique<TfmCalendar>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    TWallCalendar& calendar = *w->Calendar();
    // Comes to 557 by 409 pixels.
    QCOMPARE(calendar.size(), QSize(7 * 78 + 8 + 3, 6 * 58 + 2 * 25 + 7 + 4));
    QCOMPARE(calendar.CalendarYear(), today.year());
    QCOMPARE(calendar.SelectedDate(), today);

    // Takes the colours from the painted picture, where backgroundOf() asks the calendar for them,
    // so this also proves that the cells are drawn that way.
    const QImage shot = calendar.grab().toImage();
    const auto colourIn = [&](const QDate& day) {
        const QPoint c = cellOf(calendar, day);
        const QRect r = calendar.CellRect(c.x(), c.y() + TWallCalendar::FixedRows);
        // Below the text, inside the highlight's frame.
        return shot.pixelColor(r.center().x(), r.bottom() - 6);
    };
    // Today has an event as well, so this shows that yellow goes before the hint colour.
    QCOMPARE(colourIn(today), QColor(255, 255, 0));
    QCOMPARE(colourIn(other), hintColour());
    QCOMPARE(linesOf(calendar, today), QStringList{QStringLiteral("DRILL")});
}

void EventsCalendarTest::okWritesTheEventOfThePickersDay_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("stored");

    QTest::newRow("a category") << QStringLiteral("DRILL") << QStringLiteral("DRILL");
    // The cut falls inside the second word: "ANNUAL " is 7 characters and "INSPECTI" 8, together
    // 15.
    QTest::newRow("a 20-character category keeps its first 15")
        << QStringLiteral("ANNUAL INSPECTION 1X") << QStringLiteral("ANNUAL INSPECTI");
}

// The handler works through the day's window while clickDay() is still waiting in it. It stores
// what it sees at three moments, before New, while editing and after OK, in variables captured by
// reference, and most of them are compared once the window has closed.
void EventsCalendarTest::okWritesTheEventOfThePickersDay()
{
    QFETCH(QString, category);
    QFETCH(QString, stored);
    addCategory(QStringLiteral("1"), category);
    const QDate day(2030, 3, 12);
    auto w = openCalendar(2030, TCalendarMonth::March);

    QString caption;
    QString time;
    QList<int> heights;
    QList<bool> closeEnabled;
    QStringList listedAfter;
    ModalDriver::onNextModal([&](QWidget* window) {
        caption = window->windowTitle();
        heights << window->height();
        closeEnabled << child<QPushButton>(window, "bbClose")->isEnabled();
        QCOMPARE(child<QDateEdit>(window, "dtpDate")->date(), day);
        ModalDriver::click(window, QStringLiteral("btnNew"));
        heights << window->height();
        closeEnabled << child<QPushButton>(window, "bbClose")->isEnabled();
        // Read from the box, not worked out from the clock, so the check cannot fail because a
        // minute passed; the stored text has to equal what the box showed.
        time = child<QLineEdit>(window, "dbeTime")->text();
        chooseCategory(window, category);
        ModalDriver::type(window, QStringLiteral("dbeDescription"), QStringLiteral("At station 2"));
        ModalDriver::click(window, QStringLiteral("bbOK"));
        heights << window->height();
        closeEnabled << child<QPushButton>(window, "bbClose")->isEnabled();
        listedAfter = listed(window);
        ModalDriver::click(window, QStringLiteral("bbClose"));
        closeLeftOpen(window);
    });
    clickDay(*w->Calendar(), day);

    QCOMPARE(caption, QStringLiteral("Calendar Date"));
    // The window grows for the entry boxes and shrinks back after OK. Close is disabled during the
    // entry, so the event has to be saved or cancelled first.
    QCOMPARE(heights, (QList<int>{250, 495, 250}));
    QCOMPARE(closeEnabled, (QList<bool>{true, false, true}));
    QVERIFY(!time.isEmpty());
    QCOMPARE(events(),
             QStringList{QStringLiteral("2030-03-12|%1|%2|At station 2").arg(time, stored)});
    QCOMPARE(listedAfter, QStringList{QStringLiteral("%1|%2|At station 2").arg(time, stored)});
    // The month shows it once the day's window has closed.
    QCOMPARE(linesOf(*w->Calendar(), day), QStringList{stored});
}

// "left" is the number of events after the answer and also decides the colour expected of the day:
// 0 gives white, 1 the hint colour.
void EventsCalendarTest::deletingAsksFirst_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("left");
    QTest::addColumn<QStringList>("cell");

    QTest::newRow("Yes deletes") << QMessageBox::Yes << 0 << QStringList{};
    QTest::newRow("No keeps") << QMessageBox::No << 1 << QStringList{QStringLiteral("DRILL")};
}

void EventsCalendarTest::deletingAsksFirst()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, left);
    QFETCH(QStringList, cell);
    const QDate day(2030, 3, 12);
    addEvent(day, QStringLiteral("DRILL"));
    auto w = openCalendar(2030, TCalendarMonth::March);
    QCOMPARE(linesOf(*w->Calendar(), day), QStringList{QStringLiteral("DRILL")});

    // Queued before the click, because the question is asked and answered within the click on
    // btnDelete.
    fixture.answers->queue(answer);
    ModalDriver::onNextModal([&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("btnDelete"));
        ModalDriver::click(window, QStringLiteral("bbClose"));
        closeLeftOpen(window);
    });
    clickDay(*w->Calendar(), day);

    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().text, question);
    QCOMPARE(fixture.answers->shown().first().buttons, QMessageBox::Yes | QMessageBox::No);
    // The table, the cell's lines and its colour are checked separately: a deleted row must also
    // disappear from a month that had already read it.
    QCOMPARE(events().size(), left);
    QCOMPARE(linesOf(*w->Calendar(), day), cell);
    QCOMPARE(backgroundOf(*w->Calendar(), day), left ? hintColour() : QColor(Qt::white));
}

void EventsCalendarTest::anUnsavedEventIsDropped_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel") << QStringLiteral("cancel");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("another date in the picker") << QStringLiteral("date");
}

// All ways out have to give the same result: the entry part hidden, the window back at its small
// height and the table unchanged.
void EventsCalendarTest::anUnsavedEventIsDropped()
{
    QFETCH(QString, way);
    addCategory(QStringLiteral("1"), QStringLiteral("DRILL"));
    const QDate day(2030, 3, 12);
    // An event on the next day shows, for the date change, that the list moves on to the new day
    // and that the unsaved event is not written under it.
    addEvent(day.addDays(1), QStringLiteral("MEETING"), QStringLiteral("Next day"));
    auto w = openCalendar(2030, TCalendarMonth::March);

    bool bottomShown = true;
    int height = 0;
    QStringList listedAfter;
    ModalDriver::onNextModal([&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("btnNew"));
        chooseCategory(window, QStringLiteral("DRILL"));
        ModalDriver::type(window, QStringLiteral("dbeDescription"), QStringLiteral("Not saved"));
        if (way == QLatin1String("cancel"))
            ModalDriver::click(window, QStringLiteral("bbCancel"));
        else if (way == QLatin1String("escape"))
            QTest::keyClick(window, Qt::Key_Escape);
        else
            child<QDateEdit>(window, "dtpDate")->setDate(day.addDays(1));
        // Read while the window is still open: once it is closed, isVisible() is false for every
        // child and would prove nothing.
        bottomShown = child<QWidget>(window, "pnlBottom")->isVisible();
        height = window->height();
        listedAfter = listed(window);
        ModalDriver::click(window, QStringLiteral("bbClose"));
        closeLeftOpen(window);
    });
    clickDay(*w->Calendar(), day);

    QVERIFY(!bottomShown);
    QCOMPARE(height, 250);
    QCOMPARE(events(), QStringList{QStringLiteral("2030-03-13|null|MEETING|Next day")});
    // After the date change the list is that of the 13th; its null time is an empty text, hence
    // the leading bar. After the other two it is still that of the 12th, which has no events.
    QCOMPARE(listedAfter, way == QLatin1String("date")
                              ? QStringList{QStringLiteral("|MEETING|Next day")}
                              : QStringList{});
}

// Comparing the whole table with a single row shows that the old record is gone and not merely
// joined by a new one; comparing the keys then shows that the row was written anew. Code that
// keeps a CALENDARID across an edit would be left with a key that no longer exists.
void EventsCalendarTest::aChangedEventGetsANewKey()
{
    const QDate day(2030, 3, 12);
    addEvent(day, QStringLiteral("DRILL"), QStringLiteral("Ladder drill"));
    // No WHERE is needed, as the table holds this one event.
    const int before =
        fixture.tdb->scalar(QStringLiteral("SELECT CALENDARID FROM CALENDAR")).toInt();
    auto w = openCalendar(2030, TCalendarMonth::March);

    ModalDriver::onNextModal([&](QWidget* window) {
        ModalDriver::click(window, QStringLiteral("btnEdit"));
        auto* description = child<QLineEdit>(window, "dbeDescription");
        QCOMPARE(description->text(), QStringLiteral("Ladder drill"));
        ModalDriver::type(window, QStringLiteral("dbeDescription"), QStringLiteral("Hose drill"));
        ModalDriver::click(window, QStringLiteral("bbOK"));
        ModalDriver::click(window, QStringLiteral("bbClose"));
        closeLeftOpen(window);
    });
    clickDay(*w->Calendar(), day);

    // The time is still null: the preset time belongs to a new event and is not filled in when an
    // old one is changed.
    QCOMPARE(events(), QStringList{QStringLiteral("2030-03-12|null|DRILL|Hose drill")});
    const int after =
        fixture.tdb->scalar(QStringLiteral("SELECT CALENDARID FROM CALENDAR")).toInt();
    QVERIFY(after != before);
}

// Shown with show() and not as a modal window, so the test can drive it line by line without a
// handler.
void EventsCalendarTest::theBoxesTakeWhatTheTableKeeps()
{
    TfmCalEntry window(QDate(2030, 3, 12));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ModalDriver::click(&window, QStringLiteral("btnNew"));
    auto* description = child<QLineEdit>(&window, "dbeDescription");
    description->setFocus();
    // Two characters more than fit, typed one by one, so the last two are refused.
    QTest::keyClicks(description, QString(130, QLatin1Char('d')));
    QCOMPARE(description->text().size(), 128);
    auto* memo = child<QPlainTextEdit>(&window, "dbmFullDescription");
    memo->setFocus();
    // Leaves room for 10 more characters. The next insertion has 13, so the digits fit and "ABC"
    // is dropped. QPlainTextEdit has no length limit of its own, unlike QLineEdit.
    memo->insertPlainText(QString(2990, QLatin1Char('f')));
    // Pasted over the limit: what goes beyond it is dropped where it went in.
    memo->insertPlainText(QStringLiteral("0123456789ABC"));
    QCOMPARE(memo->toPlainText().size(), 3000);
    QVERIFY(memo->toPlainText().endsWith(QLatin1String("0123456789")));
    QCOMPARE(description->toolTip(), QStringLiteral("This field allows 128 characters."));
    QCOMPARE(memo->toolTip(), QStringLiteral("This field allows 3,000 characters."));
    ModalDriver::click(&window, QStringLiteral("bbOK"));
    // Measured in the database, so both texts are known to arrive at full length and not only to
    // look right in the boxes.
    QCOMPARE(test::rowsAsText(fixture.tdb->db(), QStringLiteral("SELECT CHAR_LENGTH(DESCRIPTION), "
                                                                "CHAR_LENGTH(FULL_DESCRIPTION) "
                                                                "FROM CALENDAR")),
             QStringList{QStringLiteral("128|3000")});
}

void EventsCalendarTest::theTimeIsATimeOfDay_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::newRow("hour and minute past their clock") << "25:61" << false;
    QTest::newRow("minutes past the hour") << "10:60" << false;
    QTest::newRow("a word") << "noon" << false;
    // 13:05 is a time on the 24-hour clock; it is the PM that makes it invalid.
    QTest::newRow("thirteen on the twelve-hour clock") << "13:05 PM" << false;
    QTest::newRow("the 24-hour clock") << "23:59" << true;
    QTest::newRow("with seconds, as the system writes it") << "9:05:03 PM" << true;
}

// The time is kept as text: "25:61" used to be stored.
void EventsCalendarTest::theTimeIsATimeOfDay()
{
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    TfmCalEntry window(QDate(2030, 3, 12));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ModalDriver::click(&window, QStringLiteral("btnNew"));
    auto* time = child<QLineEdit>(&window, "dbeTime");
    time->setFocus(Qt::TabFocusReason);
    // The box already holds the preset time. With it selected the typed text replaces it;
    // otherwise the two would be joined.
    time->selectAll();
    QTest::keyClicks(time, typed);
    ModalDriver::click(&window, QStringLiteral("bbOK"));
    const QStringList stored =
        test::rowsAsText(fixture.tdb->db(), QStringLiteral("SELECT CALTIME FROM CALENDAR"));
    if (taken) {
        // Stored exactly as typed, without being brought to one format: "9:05:03 PM" keeps its
        // seconds and its PM.
        QCOMPARE(stored, QStringList{typed});
        QVERIFY(fixture.answers->shown().isEmpty());
        return;
    }
    // A refusal must leave nothing in the table, give one message naming the typed text and the
    // field, and keep the window open with the focus in the box, so the user can correct the time.
    QVERIFY(stored.isEmpty());
    QCOMPARE(test::WindowTestFixture::texts(*fixture.answers),
             QStringList{QStringLiteral("'%1' is not a valid time for field 'Time'").arg(typed)});
    QVERIFY(window.isVisible());
    QVERIFY(time->hasFocus());
    closeLeftOpen(&window);
}

void EventsCalendarTest::aRefusedTimeIsToldOncePerOK_data()
{
    QTest::addColumn<bool>("click"); // else Return, OK being the default button
    QTest::newRow("a click on OK") << true;
    QTest::newRow("Return") << false;
}

// As a user presses OK over a time it refuses: told once, the focus kept, the text selected.
// The refusal used to come twice.
void EventsCalendarTest::aRefusedTimeIsToldOncePerOK()
{
    QFETCH(bool, click);
    TfmCalEntry window(QDate(2030, 3, 12));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ModalDriver::click(&window, QStringLiteral("btnNew"));
    auto* time = child<QLineEdit>(&window, "dbeTime");
    time->setFocus(Qt::TabFocusReason);
    time->selectAll();
    QTest::keyClicks(time, QStringLiteral("25:61"));
    // Only messages that come from pressing OK are to be counted, so whatever was told before is
    // dropped here.
    fixture.answers->clear();
    // The two ways differ in where the input goes: the mouse press goes to the button itself,
    // while Return goes to the time box, which has the focus, and reaches OK only through the
    // dialog's default button.
    if (click)
        QTest::mouseClick(child<QPushButton>(&window, "bbOK"), Qt::LeftButton);
    else
        QTest::keyClick(time, Qt::Key_Return);
    // Lets the event loop run, so a second message that comes late would be there when they are
    // counted.
    QTest::qWait(50);
    QCOMPARE(test::WindowTestFixture::texts(*fixture.answers),
             QStringList{QStringLiteral("'25:61' is not a valid time for field 'Time'")});
    // Tried repeatedly, since the focus may come back only through the event loop. The selected
    // text lets the user type the right time straight over the refused one.
    QTRY_VERIFY(time->hasFocus());
    QCOMPARE(time->selectedText(), QStringLiteral("25:61"));
    QVERIFY(test::rowsAsText(fixture.tdb->db(), QStringLiteral("SELECT CALTIME FROM CALENDAR"))
                .isEmpty());
    closeLeftOpen(&window);
}

void EventsCalendarTest::theCategoriesAreReadAgainAfterTheCodeEditor()
{
    addCategory(QStringLiteral("1"), QStringLiteral("DRILL"));
    TfmCalEntry window(QDate(2030, 3, 12));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* box = child<QComboBox>(&window, "dbcbCategory");
    // Only the category added above: the test database brings none of its own, and the count of 2
    // below relies on that.
    QCOMPARE(box->count(), 1);
    ModalDriver::click(&window, QStringLiteral("btnNew"));

    QString editor;
    // Set after the entry window is shown and before the click on sbtCategory, so the next modal
    // window is the code editor.
    ModalDriver::onNextModal([&](QWidget* codes) {
        editor = codes->windowTitle();
        // A category added while the editor is open, as its own save would.
        addCategory(QStringLiteral("2"), QStringLiteral("BURN PERMIT"));
        qobject_cast<QDialog*>(codes)->reject();
    });
    ModalDriver::click(&window, QStringLiteral("sbtCategory"));
    QCOMPARE(editor, QStringLiteral("Code Editor"));
    QCOMPARE(box->count(), 2);
    // First although it was added last and has the higher code, so the box is ordered by
    // description.
    QCOMPARE(box->itemText(0), QStringLiteral("BURN PERMIT"));
    // Reading the categories again must not end the entry that was begun with btnNew.
    QVERIFY(window.IsEditing());
}

void EventsCalendarTest::theButtonAsksForTheRight_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("opened");

    QTest::newRow("allowed") << 1 << QStringList{} << QStringLiteral("Events Calendar");
    // The message is compared character by character, including the two spaces and the line break
    // written as \n\r.
    QTest::newRow("refused") << 3
                             << QStringList{QStringLiteral(
                                    "Access to this Item is Denied.  Please contact \n\r"
                                    "your System Administrator for Access.")}
                             << QString();
}

void EventsCalendarTest::theButtonAsksForTheRight()
{
    QFETCH(int, access);
    QFETCH(QStringList, shown);
    QFETCH(QString, opened);
    // Granted before the command runs, for the same user and the pair (1, 17) that the launcher
    // asks about.
    test::TestAccess::grant(userId, 1, 17, access);
    const CommandTable commands = MainCommands();
    const Command* button = commands.find(QStringLiteral("sbtEventsCalendar"));
    QVERIFY(button && button->launcher);

    QString caption;
    bool globalSet = false;
    // Whatever modal window opens is closed, so a wrongly opened one is seen, not waited on.
    QTimer closer;
    // run() does not return while a modal window is open, but the window's own event loop keeps
    // timers going, so the window is noted and closed from here. With the right refused no window
    // opens, and caption stays empty.
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            caption = modal->windowTitle();
            // Compared while the window is open, because the global has to be null again once it
            // has closed, which the last check of this test confirms.
            globalSet = fmCalendar == modal;
            qobject_cast<QDialog*>(modal)->reject();
        }
    });
    closer.start(20);
    CommandTable::run(*button, userId, nullptr);
    // Longer than two ticks of the 20 ms timer, so a window that opens late is still noticed
    // before the timer stops.
    QTest::qWait(50);
    closer.stop();

    QStringList texts = fixture.texts();
    QCOMPARE(texts, shown);
    QCOMPARE(caption, opened);
    QCOMPARE(globalSet, !opened.isEmpty());
    QVERIFY(!fmCalendar);
}

// The .moc file has to be included after this because the class with Q_OBJECT is declared in this
// source file and not in a header.
FIRE_TEST_MAIN(EventsCalendarTest)
#include "tst_eventscalendar.moc"
