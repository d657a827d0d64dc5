// The wall calendar control: how a month fills the 42 day cells (leap years, a month that
// starts on the first column, the first and the last month shown, either start of the week),
// the buttons, the month list and the year box, a click on a day, the selected day kept
// across months, dates set on cells of the month and of its neighbours, hints and sizes.
#include "platform/ui/TWallCalendar.h"
#include "tests/support/TestRegistry.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTest>

using namespace fire;

namespace {

// The event lines in the order they were raised, so that one list comparison checks which events
// came, their order and their values. The handlers set by record() hold a reference to this
// object, which must outlive their use.
struct Raised {
    QStringList events;
};

// Records every event of the control as one line of text.
void record(TWallCalendar& calendar, Raised& raised)
{
    // Builds the handler for both kinds of click, which differ only in the first word. The row a
    // handler gets counts from the first week row: a press on row 2 of the control in column 5 is
    // written as "click 5,0" and the date.
    const auto click = [&raised](const char* name) {
        return [&raised, name](TWallCalendar*, int col, int row, const QDate& date) {
            raised.events << QStringLiteral("%1 %2,%3 %4")
                                 .arg(QLatin1String(name))
                                 .arg(col)
                                 .arg(row)
                                 .arg(date.toString(Qt::ISODate));
        };
    };
    calendar.OnClickCalendar = click("click");
    calendar.OnDoubleClickCalendar = click("double");
    // Months are written as the enum's number, which counts from 0: leaving March gives "month 2".
    calendar.OnChangeMonth = [&raised](TWallCalendar*, TCalendarMonth previous) {
        raised.events << QStringLiteral("month %1").arg(static_cast<int>(previous));
    };
    calendar.OnChangeYear = [&raised](TWallCalendar*, int previous) {
        raised.events << QStringLiteral("year %1").arg(previous);
    };
    calendar.OnIncreaseCalendar = [&raised](TWallCalendar*, TCalendarMonth month, int year) {
        raised.events << QStringLiteral("increase %1 %2").arg(static_cast<int>(month)).arg(year);
    };
    calendar.OnDecreaseCalendar = [&raised](TWallCalendar*, TCalendarMonth month, int year) {
        raised.events << QStringLiteral("decrease %1 %2").arg(static_cast<int>(month)).arg(year);
    };
}

// Either setter may raise change events of its own, so a test that compares the whole event list
// clears it after this call.
void show(TWallCalendar& calendar, int year, TCalendarMonth month)
{
    calendar.SetCalendarYear(year);
    calendar.SetCalendarMonth(month);
}

// The row here counts from the top of the control: 0 holds the buttons, 1 the weekday names, and
// the weeks start at TWallCalendar::FixedRows. CellDate(), CellDayNumber() and the other day cell
// calls count from the first week row instead, so a row has to be converted between the two.
void press(TWallCalendar& calendar, int col, int row)
{
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.CellRect(col, row).center());
}

// The day cells as the month fills them, 42 of them in reading order.
struct Filled {
    int leading = 0;  // extra days before the 1st
    int offset = -1;  // the cell of the 1st
    int length = 0;   // days of the month
    int trailing = 0; // extra days after the month
    int empty = 0;    // cells without a day
};

// Works out the layout from what the cells report, without any date arithmetic of its own. Blank
// cells before the 1st move the offset but are not leading days: January 1900 with weeks from
// Sunday gives offset 1, leading 0 and empty 1.
Filled filled(const TWallCalendar& calendar)
{
    Filled f;
    for (int i = 0; i < 42; ++i) {
        const int col = i % 7;
        const int row = i / 7;
        if (calendar.CellDayNumber(col, row).isEmpty()) {
            ++f.empty;
            continue;
        }
        // An extra day belongs before or after the month depending on whether the 1st has been
        // met, so the cells must be visited in reading order and offset must stay -1 until then.
        if (calendar.IsExtraDay(col, row)) {
            (f.offset < 0 ? f.leading : f.trailing) += 1;
            continue;
        }
        // The first cell that is neither blank nor an extra day is taken as the 1st;
        // fillingTheMonth() then checks its date and number.
        if (f.offset < 0)
            f.offset = i;
        ++f.length;
    }
    return f;
}

} // namespace

// Qt runs init() and cleanup() around each data row as well, so every row starts with a new
// calendar at its default settings and an empty event list. Tests that don't set the start of the
// week rely on the default, Sunday.
class WallCalendarTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fillingTheMonth_data();
    void fillingTheMonth();
    void dayCellsCarryTheirDates();
    void monthButtons_data();
    void monthButtons();
    void yearButtonsStopAtTheEnds_data();
    void yearButtonsStopAtTheEnds();
    void changeEventsCarryThePreviousValue();
    void retainSelectedDayLowersToTheMonthsLastDay();
    void aClickOnADayReportsIt_data();
    void aClickOnADayReportsIt();
    void leavingTheYearBox_data();
    void leavingTheYearBox();
    void aYearTypedInFullMovesAtOnce();
    void datesOfOtherMonths_data();
    void datesOfOtherMonths();
    void hints_data();
    void hints();
    void sizes_data();
    void sizes();

private:
    // The window owns the calendar as its child, and the plain pointer below only refers to it.
    // The handlers refer to raised, which is destroyed before window because it is declared later;
    // cleanup() therefore drops the window while raised still exists.
    std::unique_ptr<QWidget> window;
    TWallCalendar* calendar = nullptr;
    Raised raised;
};

void WallCalendarTest::init()
{
    // Change events come only while the application is active: the calendar sits in an
    // active window.
    window = std::make_unique<QWidget>();
    calendar = new TWallCalendar(window.get());
    window->resize(calendar->sizeHint() + QSize(20, 20));
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Assigning empties the list but keeps the same object, so the references taken by record() on
    // the next line stay good for the whole test.
    raised = {};
    record(*calendar, raised);
}

void WallCalendarTest::cleanup()
{
    // Deleting the window deletes the calendar with it, so the pointer is cleared right after.
    window.reset();
    calendar = nullptr;
}

void WallCalendarTest::fillingTheMonth_data()
{
    QTest::addColumn<TDayofWeek>("start");
    QTest::addColumn<int>("year");
    QTest::addColumn<TCalendarMonth>("month");
    QTest::addColumn<bool>("extraDays");
    QTest::addColumn<int>("leading");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("trailing");
    QTest::addColumn<QDate>("firstShown");
    QTest::addColumn<QDate>("lastShown");

    const auto sun = TDayofWeek::Sunday;
    const auto wed = TDayofWeek::Wednesday;
    using M = TCalendarMonth;
    // 1900 divides by 100 but not by 400, so February has 28 days. The 1st is a Thursday: four
    // cells after Sunday, hence 28 to 31 January in front, and 42 - 4 - 28 = 10 days of March
    // behind.
    QTest::newRow("February 1900, no leap year, Sunday")
        << sun << 1900 << M::February << true << 4 << 4 << 28 << 10 << QDate(1900, 1, 28)
        << QDate(1900, 3, 10);
    // The same month with weeks from Wednesday: Thursday is now column 1, so one day of January
    // leads and 42 - 1 - 28 = 13 days of March follow.
    QTest::newRow("February 1900, Wednesday") << wed << 1900 << M::February << true << 1 << 1 << 28
                                              << 13 << QDate(1900, 1, 31) << QDate(1900, 3, 13);
    // 2000 divides by 400 and is a leap year. The 1st is a Tuesday, column 2, which leaves 42 - 2
    // - 29 = 11 days of March.
    QTest::newRow("February 2000, leap year, Sunday")
        << sun << 2000 << M::February << true << 2 << 2 << 29 << 11 << QDate(2000, 1, 30)
        << QDate(2000, 3, 11);
    QTest::newRow("February 2000, Wednesday") << wed << 2000 << M::February << true << 6 << 6 << 29
                                              << 7 << QDate(2000, 1, 26) << QDate(2000, 3, 7);
    // The 1st keeps its column, so the offset is still 2 although no leading day is counted. The
    // 13 cells outside the month are blank, and the first and last shown dates shrink to the month
    // itself.
    QTest::newRow("February 2000 without extra days")
        << sun << 2000 << M::February << false << 0 << 2 << 29 << 0 << QDate(2000, 2, 1)
        << QDate(2000, 2, 29);
    // A month that starts on the first column gets no week of the month before it; all 12 spare
    // cells come after it.
    QTest::newRow("September 2024 starts on a Sunday")
        << sun << 2024 << M::September << true << 0 << 0 << 30 << 12 << QDate(2024, 9, 1)
        << QDate(2024, 10, 12);
    QTest::newRow("January 2025 starts on a Wednesday")
        << wed << 2025 << M::January << true << 0 << 0 << 31 << 11 << QDate(2025, 1, 1)
        << QDate(2025, 2, 11);
    // Years run from 1900 to 2099, so December 1899 is not shown. The 1st is a Monday, and the
    // Sunday cell before it stays blank even with extra days on.
    QTest::newRow("January 1900 has nothing before it, Sunday")
        << sun << 1900 << M::January << true << 0 << 1 << 31 << 10 << QDate(1900, 1, 1)
        << QDate(1900, 2, 10);
    QTest::newRow("January 1900, Wednesday") << wed << 1900 << M::January << true << 0 << 5 << 31
                                             << 6 << QDate(1900, 1, 1) << QDate(1900, 2, 6);
    // The other end of the range: two days of November and 31 of December fill 33 cells, and the
    // last 9 stay blank because January 2100 is out of range.
    QTest::newRow("December 2099 has nothing after it, Sunday")
        << sun << 2099 << M::December << true << 2 << 2 << 31 << 0 << QDate(2099, 11, 29)
        << QDate(2099, 12, 31);
    QTest::newRow("December 2099, Wednesday") << wed << 2099 << M::December << true << 6 << 6 << 31
                                              << 0 << QDate(2099, 11, 25) << QDate(2099, 12, 31);
}

void WallCalendarTest::fillingTheMonth()
{
    QFETCH(TDayofWeek, start);
    QFETCH(int, year);
    QFETCH(TCalendarMonth, month);
    QFETCH(bool, extraDays);
    QFETCH(int, leading);
    QFETCH(int, offset);
    QFETCH(int, length);
    QFETCH(int, trailing);
    QFETCH(QDate, firstShown);
    QFETCH(QDate, lastShown);

    calendar->SetShowExtraDays(extraDays);
    calendar->SetStartDayofWeek(start);
    show(*calendar, year, month);

    const Filled f = filled(*calendar);
    QCOMPARE(f.leading, leading);
    QCOMPARE(f.offset, offset);
    QCOMPARE(f.length, length);
    QCOMPARE(f.trailing, trailing);
    // Every cell must be accounted for, blanks included: for January 1900 from Wednesday that is
    // 42 - 0 - 31 - 6 = 5.
    QCOMPARE(f.empty, 42 - leading - length - trailing);
    QCOMPARE(calendar->FirstShownDate(), firstShown);
    QCOMPARE(calendar->LastShownDate(), lastShown);
    // The 1st sits in the column of its weekday, counted from the start of the week.
    const QDate first(year, static_cast<int>(month) + 1, 1);
    // An offset becomes a column by its remainder and a week row by division by 7. The month in
    // the date above needs its + 1 because TCalendarMonth counts from 0 and QDate from 1.
    QCOMPARE(calendar->CellDate(offset % 7, offset / 7), first);
    QCOMPARE(calendar->CellDayNumber(offset % 7, offset / 7), QStringLiteral("1"));
}

void WallCalendarTest::dayCellsCarryTheirDates()
{
    // Every cell's date follows the one before it, through both neighbouring months.
    calendar->SetShowExtraDays(true);
    // March 2000 follows a leap February: the grid starts on 27 February, passes the 29th just
    // before the 1st of March and ends on 8 April.
    show(*calendar, 2000, TCalendarMonth::March);
    QDate expected = calendar->FirstShownDate();
    for (int i = 0; i < 42; ++i, expected = expected.addDays(1)) {
        QCOMPARE(calendar->CellDate(i % 7, i / 7), expected);
        QCOMPARE(calendar->CellDayNumber(i % 7, i / 7), QString::number(expected.day()));
        QCOMPARE(calendar->IsExtraDay(i % 7, i / 7), expected.month() != 3);
    }
}

// In the top row, column 1 goes a month back and column 5 a month on. The event carries the month
// and year shown before the press: from December 2026 it is "increase 11 2026" although the
// calendar ends on January 2027.
void WallCalendarTest::monthButtons_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<TCalendarMonth>("month");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("yearAfter");
    QTest::addColumn<TCalendarMonth>("monthAfter");
    QTest::addColumn<QStringList>("events");

    using M = TCalendarMonth;
    // At either end of the range the press moves nothing but still raises its event, so a handler
    // can't take the event as proof of a move.
    QTest::newRow("January 1900 stays, yet the decrease is raised")
        << 1900 << M::January << 1 << 1900 << M::January
        << QStringList{QStringLiteral("decrease 0 1900")};
    QTest::newRow("December to January of the next year, no change events")
        << 2026 << M::December << 5 << 2027 << M::January
        << QStringList{QStringLiteral("increase 11 2026")};
    QTest::newRow("January to December of the year before")
        << 2026 << M::January << 1 << 2025 << M::December
        << QStringList{QStringLiteral("decrease 0 2026")};
    QTest::newRow("December 2099 stays") << 2099 << M::December << 5 << 2099 << M::December
                                         << QStringList{QStringLiteral("increase 11 2099")};
    QTest::newRow("within the year")
        << 2026 << M::May << 5 << 2026 << M::June << QStringList{QStringLiteral("increase 4 2026")};
}

void WallCalendarTest::monthButtons()
{
    QFETCH(int, year);
    QFETCH(TCalendarMonth, month);
    QFETCH(int, button);
    QFETCH(int, yearAfter);
    QFETCH(TCalendarMonth, monthAfter);
    QFETCH(QStringList, events);

    show(*calendar, year, month);
    raised.events.clear();
    press(*calendar, button, 0);
    QCOMPARE(calendar->CalendarYear(), yearAfter);
    QCOMPARE(calendar->CalendarMonth(), monthAfter);
    // The whole list is compared, so this also shows that a button press raises no month or year
    // event, even when the year changes.
    QCOMPARE(raised.events, events);
    // The list and the box have to follow a move made by the buttons, or the header would name
    // another month than the cells show.
    QCOMPARE(calendar->MonthList()->currentIndex(), static_cast<int>(monthAfter));
    QCOMPARE(calendar->YearBox()->value(), yearAfter);

    // Without the month buttons the cell does nothing.
    calendar->SetShowMonthButtons(false);
    raised.events.clear();
    press(*calendar, button, 0);
    QCOMPARE(calendar->CalendarMonth(), monthAfter);
    QVERIFY(raised.events.isEmpty());
}

// Column 0 goes a year back and column 6 a year on. A move raises the year event with the year
// left behind; at 1900 and 2099 nothing is raised, unlike the month buttons, which report the
// press there too.
void WallCalendarTest::yearButtonsStopAtTheEnds_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("yearAfter");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("back a year") << 2026 << 0 << 2025 << QStringList{QStringLiteral("year 2026")};
    QTest::newRow("on a year") << 2026 << 6 << 2027 << QStringList{QStringLiteral("year 2026")};
    QTest::newRow("not before 1900") << 1900 << 0 << 1900 << QStringList{};
    QTest::newRow("not after 2099") << 2099 << 6 << 2099 << QStringList{};
}

void WallCalendarTest::yearButtonsStopAtTheEnds()
{
    QFETCH(int, year);
    QFETCH(int, button);
    QFETCH(int, yearAfter);
    QFETCH(QStringList, events);

    // Off by default: the cell does nothing.
    show(*calendar, year, TCalendarMonth::June);
    raised.events.clear();
    press(*calendar, button, 0);
    QCOMPARE(calendar->CalendarYear(), year);

    calendar->SetShowYearButtons(true);
    press(*calendar, button, 0);
    QCOMPARE(calendar->CalendarYear(), yearAfter);
    // The list was not cleared between the two presses, so this comparison also covers the first
    // one: with the year buttons off it must have raised nothing.
    QCOMPARE(raised.events, events);
}

void WallCalendarTest::changeEventsCarryThePreviousValue()
{
    show(*calendar, 2026, TCalendarMonth::March);
    raised.events.clear();
    // A choice in the month list goes through the same change event as a setter would, with March,
    // number 2, as the previous month.
    calendar->MonthList()->setCurrentIndex(static_cast<int>(TCalendarMonth::July));
    QCOMPARE(calendar->CalendarMonth(), TCalendarMonth::July);
    // Years outside the range are moved to its nearest end, not refused: 1850 becomes 1900 and
    // raises "year 2026", then 3000 becomes 2099 and raises "year 1900".
    calendar->SetCalendarYear(1850);
    QCOMPARE(calendar->CalendarYear(), 1900);
    calendar->SetCalendarYear(3000);
    QCOMPARE(calendar->CalendarYear(), 2099);
    // Setting the value shown changes nothing and raises nothing.
    calendar->SetCalendarYear(2099);
    QCOMPARE(raised.events, (QStringList{QStringLiteral("month 2"), QStringLiteral("year 2026"),
                                         QStringLiteral("year 1900")}));
}

void WallCalendarTest::retainSelectedDayLowersToTheMonthsLastDay()
{
    calendar->SetRetainSelectedDay(true);
    show(*calendar, 2026, TCalendarMonth::March);
    QVERIFY(calendar->SelectDate(QDate(2026, 3, 31)));
    calendar->SetCalendarMonth(TCalendarMonth::April);
    QCOMPARE(calendar->SelectedDate(), QDate(2026, 4, 30));
    calendar->SetCalendarMonth(TCalendarMonth::February);
    QCOMPARE(calendar->SelectedDate(), QDate(2026, 2, 28));
    // 2028 is a leap year, yet the day stays 28. Only the lowered day is kept; the 31 first
    // selected is not remembered and does not come back in a longer month.
    calendar->SetCalendarYear(2028);
    QCOMPARE(calendar->SelectedDate(), QDate(2028, 2, 28));

    // Without it the selection stays on its cell, whatever day that holds now.
    calendar->SetRetainSelectedDay(false);
    // The 1st of February 2028 is a Tuesday, so the 29th is cell 2 + 28 = 30: column 2, week row
    // 4. April 2028 starts on a Saturday, cell 6, so the same cell then holds 25 April.
    QVERIFY(calendar->SelectDate(QDate(2028, 2, 29)));
    const int col = calendar->SelectedCol();
    const int row = calendar->SelectedRow();
    calendar->SetCalendarMonth(TCalendarMonth::April);
    QCOMPARE(calendar->SelectedCol(), col);
    QCOMPARE(calendar->SelectedRow(), row);
    QCOMPARE(calendar->SelectedDate(), calendar->CellDate(col, row));
}

void WallCalendarTest::aClickOnADayReportsIt_data()
{
    QTest::addColumn<bool>("extraDays");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("weekRow");
    QTest::addColumn<QStringList>("events");

    // March 2030 starts on a Friday, column 5.
    QTest::newRow("the 1st") << true << 5 << 0
                             << QStringList{QStringLiteral("click 5,0 2030-03-01")};
    // With the 1st in cell 5, the 31st is cell 35, which is column 0 of week row 5, the last one.
    QTest::newRow("a day of the last week row")
        << true << 0 << 5 << QStringList{QStringLiteral("click 0,5 2030-03-31")};
    // An extra day is reported with its own date, and the calendar stays on March.
    QTest::newRow("an extra day of February")
        << true << 4 << 0 << QStringList{QStringLiteral("click 4,0 2030-02-28")};
    QTest::newRow("a cell without a day") << false << 4 << 0 << QStringList{};
}

void WallCalendarTest::aClickOnADayReportsIt()
{
    QFETCH(bool, extraDays);
    QFETCH(int, col);
    QFETCH(int, weekRow);
    QFETCH(QStringList, events);

    calendar->SetShowExtraDays(extraDays);
    show(*calendar, 2030, TCalendarMonth::March);
    raised.events.clear();
    press(*calendar, col, weekRow + TWallCalendar::FixedRows);
    QCOMPARE(raised.events, events);
    // This holds for the cell without a day too: the click raises nothing there but still moves
    // the selection.
    QCOMPARE(calendar->SelectedCol(), col);
    QCOMPARE(calendar->SelectedRow(), weekRow);

    // The second press of a double click is the double click; a right press is nothing.
    raised.events.clear();
    const QPoint at = calendar->CellRect(col, weekRow + TWallCalendar::FixedRows).center();
    QTest::mouseClick(calendar, Qt::LeftButton, {}, at);
    QTest::mouseDClick(calendar, Qt::LeftButton, {}, at);
    QTest::mouseClick(calendar, Qt::RightButton, {}, at);
    // For the 1st the list must be "click 5,0 2030-03-01" and then the same line with "double". A
    // further click line from the double click or from the right button would fail the comparison;
    // a cell without a day gives an empty list.
    QStringList expected;
    for (const QString& event : events)
        expected << event
                 << QString(event).replace(QStringLiteral("click"), QStringLiteral("double"));
    QCOMPARE(raised.events, expected);
}

// Whatever is typed ends as a year within the range. Empty or partial text goes to 1900, not back
// to the 2026 that was shown.
void WallCalendarTest::leavingTheYearBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("year");

    QTest::newRow("empty") << QString() << 1900;
    QTest::newRow("part of a year") << QStringLiteral("19") << 1900;
    QTest::newRow("below 1900") << QStringLiteral("1850") << 1900;
    QTest::newRow("above 2099") << QStringLiteral("2150") << 2099;
    QTest::newRow("a year shown") << QStringLiteral("1999") << 1999;
}

void WallCalendarTest::leavingTheYearBox()
{
    QFETCH(QString, typed);
    QFETCH(int, year);

    show(*calendar, 2026, TCalendarMonth::May);
    QSpinBox* box = calendar->YearBox();
    box->setFocus();
    calendar->YearEdit()->setText(typed);
    // The event is sent straight to the box, so its own handling of losing the focus runs without
    // another control to move to.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &leave);
    QCOMPARE(calendar->CalendarYear(), year);
    QCOMPARE(calendar->YearEdit()->text(), QString::number(year));
    // The events raised by show() are still in the list, so the last one is checked; it must name
    // 2026 as the year left.
    QCOMPARE(raised.events.last(), QStringLiteral("year 2026"));
}

void WallCalendarTest::aYearTypedInFullMovesAtOnce()
{
    show(*calendar, 2026, TCalendarMonth::May);
    QSpinBox* box = calendar->YearBox();
    box->setFocus();
    // Selecting the text makes the typed digits replace 2026 instead of adding to it.
    calendar->YearEdit()->selectAll();
    QTest::keyClicks(box, QStringLiteral("19"));
    // Two digits must not move the calendar yet, or it would jump to 1900 halfway through 1995.
    // The fourth digit moves it, without Enter or leaving the box.
    QCOMPARE(calendar->CalendarYear(), 2026);
    QTest::keyClicks(box, QStringLiteral("95"));
    QCOMPARE(calendar->CalendarYear(), 1995);
}

// Colours can be set only on days of the month shown, while text also goes on an extra day that is
// visible. A date that has no cell is refused for both.
void WallCalendarTest::datesOfOtherMonths_data()
{
    QTest::addColumn<bool>("extraDays");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("colours");
    QTest::addColumn<bool>("text");

    QTest::newRow("a day of the month") << true << QDate(2030, 3, 15) << true << true;
    QTest::newRow("an extra day shown") << true << QDate(2030, 2, 28) << false << true;
    // March 2030 starts in column 5, so the extra days of February are 24 to 28; the 10th has no
    // cell.
    QTest::newRow("a day of February not shown") << true << QDate(2030, 2, 10) << false << false;
    QTest::newRow("an extra day without extra days")
        << false << QDate(2030, 2, 28) << false << false;
    // Same day and month, other year: matching by day and month alone would wrongly find the cell
    // of 15 March 2030.
    QTest::newRow("another year") << true << QDate(2031, 3, 15) << false << false;
}

void WallCalendarTest::datesOfOtherMonths()
{
    QFETCH(bool, extraDays);
    QFETCH(QDate, date);
    QFETCH(bool, colours);
    QFETCH(bool, text);

    calendar->SetShowExtraDays(extraDays);
    show(*calendar, 2030, TCalendarMonth::March);
    QCOMPARE(calendar->SetDateColors(date, Qt::red, Qt::blue), colours);
    QCOMPARE(calendar->SetDateText(QStringLiteral("Drill\nMeeting"), date), text);
    // Selecting follows the rule for colours, not the one for text: a visible extra day takes text
    // but can't be selected this way.
    QCOMPARE(calendar->SelectDate(date), colours);
    int coloured = 0;
    int withText = 0;
    // All 42 cells are searched, so a refused call that still marked some cell, or one that marked
    // a second cell, shows up in the counts.
    for (int i = 0; i < 42; ++i) {
        if (calendar->CellBackground(i % 7, i / 7) == QColor(Qt::red) &&
            calendar->CellForeground(i % 7, i / 7) == QColor(Qt::blue)) {
            ++coloured;
            QCOMPARE(calendar->CellDate(i % 7, i / 7), date);
        }
        if (!calendar->CellLines(i % 7, i / 7).isEmpty()) {
            ++withText;
            QCOMPARE(calendar->CellLines(i % 7, i / 7),
                     (QStringList{QStringLiteral("Drill"), QStringLiteral("Meeting")}));
            QCOMPARE(calendar->CellDate(i % 7, i / 7), date);
        }
    }
    QCOMPARE(coloured, colours ? 1 : 0);
    QCOMPARE(withText, text ? 1 : 0);

    // Filling the month again puts every cell back.
    calendar->SetCellTextColor(Qt::darkGreen);
    // Text and colours live only until the next fill. The dark green set just before shows that
    // the cells take the current text colour, extra days included.
    calendar->FillMonth();
    for (int i = 0; i < 42; ++i) {
        QVERIFY(calendar->CellLines(i % 7, i / 7).isEmpty());
        QCOMPARE(calendar->CellBackground(i % 7, i / 7), QColor(Qt::white));
        QCOMPARE(calendar->CellForeground(i % 7, i / 7), QColor(Qt::darkGreen));
    }
}

void WallCalendarTest::hints_data()
{
    QTest::addColumn<bool>("dateInHint");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");

    // The calendar's hint uses the long date of the system's locale, so the expected text is built
    // the same way and no language is fixed here.
    const QString date = QLocale::system().toString(QDate(2030, 3, 1), QLocale::LongFormat);
    // Spaces and line breaks at both ends go, but the break between the two lines stays.
    QTest::newRow("the cell's text, trimmed")
        << false << 2 << QStringLiteral(" Drill\nMeeting \n") << QStringLiteral("Drill\nMeeting");
    QTest::newRow("with its date")
        << true << 2 << QStringLiteral("Drill") << date + QStringLiteral("\nDrill");
    QTest::newRow("a cell without text") << true << 2 << QString() << QString();
    // Row 1 is the weekday row; the text belongs to the 1st one row further down and must not show
    // here.
    QTest::newRow("the weekday row") << true << 1 << QStringLiteral("Drill") << QString();
}

void WallCalendarTest::hints()
{
    QFETCH(bool, dateInHint);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, hint);

    show(*calendar, 2030, TCalendarMonth::March);
    calendar->SetShowDateInHint(dateInHint);
    if (!text.isEmpty())
        calendar->SetDateText(text, QDate(2030, 3, 1));
    const QPoint at = calendar->CellRect(5, row).center();
    // The move is made by hand with no button pressed, so the test doesn't depend on where the
    // real pointer is. Column 5 of row 2 is 1 March 2030, the day given the text.
    QMouseEvent move(QEvent::MouseMove, at, calendar->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(calendar, &move);
    QCOMPARE(calendar->toolTip(), hint);
    // The hint follows the cell's text while the mouse stays.
    calendar->FillMonth();
    QCOMPARE(calendar->toolTip(), QString());
}

void WallCalendarTest::sizes_data()
{
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("cellHeight");
    QTest::addColumn<int>("fixedHeight");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QSize>("size");

    // Seven columns and six week rows, two fixed rows of 25 and 11 more each way: 557 by 445.
    QTest::newRow("defaults") << 78 << 64 << 25 << true << QSize(7 * 78 + 11, 6 * 64 + 50 + 11);
    QTest::newRow("the events calendar")
        << 78 << 58 << 25 << true << QSize(7 * 78 + 11, 6 * 58 + 50 + 11);
    QTest::newRow("larger cells") << 100 << 80 << 30 << true
                                  << QSize(7 * 100 + 11, 6 * 80 + 60 + 11);
    QTest::newRow("a fixed row height of 0 is 25")
        << 78 << 58 << 0 << true << QSize(7 * 78 + 11, 6 * 58 + 50 + 11);
    // Both fixed rows go, the weekday names as well as the buttons, so the height loses the full
    // 50: 6 * 58 + 11 = 359.
    QTest::newRow("without the header")
        << 78 << 58 << 25 << false << QSize(7 * 78 + 11, 6 * 58 + 11);
}

void WallCalendarTest::sizes()
{
    QFETCH(int, cellWidth);
    QFETCH(int, cellHeight);
    QFETCH(int, fixedHeight);
    QFETCH(bool, header);
    QFETCH(QSize, size);

    calendar->SetDayCellWidth(cellWidth);
    calendar->SetDayCellHeight(cellHeight);
    calendar->SetFixedRowHeight(fixedHeight);
    calendar->SetShowCalendarHeader(header);
    QCOMPARE(calendar->size(), size);
    // isVisibleTo() asks whether the calendar itself hides the control, whatever the state of the
    // window around it.
    QCOMPARE(calendar->MonthList()->isVisibleTo(calendar), header);
    QCOMPARE(calendar->YearBox()->isVisibleTo(calendar), header);
    if (header) {
        // The month list covers columns 2 and 3 of the top row and the year box column 4, less one
        // pixel at the bottom, which leaves the outer columns to the buttons.
        QCOMPARE(calendar->MonthList()->geometry(),
                 calendar->CellRect(2, 0).united(calendar->CellRect(3, 0)));
        QCOMPARE(calendar->YearBox()->geometry(), calendar->CellRect(4, 0).adjusted(0, 0, 0, -1));
    }
    // The last week row ends inside the control.
    QVERIFY(calendar->rect().contains(calendar->CellRect(6, 7)));
}

FIRE_TEST_MAIN(WallCalendarTest)
#include "tst_wallcalendar.moc"
