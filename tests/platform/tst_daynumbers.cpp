/*
 * Checks the conversions between calendar dates and a plain day count that is 0 on 1 January 1600
 * and ends on 31 December 3999, along with month arithmetic, weekday names and the widening of
 * two-digit years. Each check is a pair of slots: the one ending in _data fills a table, and QTest
 * runs its partner once for each row, fetching the columns by name and type. Rows and tests share
 * no state, so each can run alone and in any order.
 */
#include "platform/text/DayNumbers.h"
#include "tests/support/TestRegistry.h"

#include <limits>
#include <QTest>

using namespace fire;

namespace {

// Expected values were counted independently of QDate (proleptic Gregorian ordinals).
constexpr int lastDayNumber = 876581; // 31 December 3999

} // namespace

// Several slots bear the names of the functions they test. Inside the class the slot hides the
// free function, so those calls are written with fire:: in front. A Q_OBJECT class defined in a
// .cpp file also needs the .moc include at the end.
class TestDayNumbers : public QObject {
    Q_OBJECT
private slots:
    void dmyToDayNumber_data();
    void dmyToDayNumber();
    void dayNumberRoundTrip_data();
    void dayNumberRoundTrip();
    void badDayNumbers_data();
    void badDayNumbers();
    void monthArithmetic_data();
    void monthArithmetic();
    void dayOfWeek_data();
    void dayOfWeek();
    void weekdayName_data();
    void weekdayName();
    void pickerYearWindow_data();
    void pickerYearWindow();
};

void TestDayNumbers::dmyToDayNumber_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("expected");

    // Day 0 is a real date, so a caller has to compare a result with badDate and not test it
    // against zero.
    QTest::newRow("epoch") << 1 << 1 << 1600 << 0;
    QTest::newRow("1600 is a leap year") << 31 << 12 << 1600 << 365;
    QTest::newRow("first day of 1601") << 1 << 1 << 1601 << 366;
    QTest::newRow("1700 has no 29 February") << 29 << 2 << 1700 << badDate;
    QTest::newRow("28 February 1700") << 28 << 2 << 1700 << 36583;
    QTest::newRow("1 March 1700") << 1 << 3 << 1700 << 36584;
    QTest::newRow("1900 has no 29 February") << 29 << 2 << 1900 << badDate;
    QTest::newRow("1 March 1900") << 1 << 3 << 1900 << 109632;
    // The 400 years from 1600 hold 146097 days, which is the number of 1 January 2000. Adding 31
    // for January and 28 more days gives 146156.
    QTest::newRow("2000 is a leap year") << 29 << 2 << 2000 << 146156;
    QTest::newRow("1 March 2000") << 1 << 3 << 2000 << 146157;
    QTest::newRow("last valid day") << 31 << 12 << 3999 << lastDayNumber;

    // A year from 0 to 99 gets its century here, with the break between 89 (2089) and 90 (1990).
    // The picker's window breaks elsewhere, between 49 and 50, so the two rules are not
    // interchangeable.
    QTest::newRow("95 is 1995") << 1 << 1 << 95 << 144271;
    QTest::newRow("05 is 2005") << 15 << 6 << 5 << 148089;
    QTest::newRow("89 is 2089") << 31 << 12 << 89 << 178969;
    QTest::newRow("90 is 1990") << 1 << 1 << 90 << 142445;
    QTest::newRow("00 is 2000") << 1 << 1 << 0 << 146097;

    // A day the month lacks is refused, not rolled over into the next month as incDate does.
    QTest::newRow("31 February") << 31 << 2 << 2001 << badDate;
    QTest::newRow("31 April") << 31 << 4 << 2001 << badDate;
    QTest::newRow("day 0") << 0 << 1 << 2001 << badDate;
    QTest::newRow("month 0") << 1 << 0 << 2001 << badDate;
    QTest::newRow("month 13") << 1 << 13 << 2001 << badDate;
    QTest::newRow("year 1599") << 31 << 12 << 1599 << badDate;
    QTest::newRow("year 4000") << 1 << 1 << 4000 << badDate;
    // Widening stops at 99: the year 100 is taken as it stands and falls before 1600.
    QTest::newRow("three-digit year") << 1 << 1 << 100 << badDate;
    QTest::newRow("negative year") << 1 << 1 << -1 << badDate;
}

void TestDayNumbers::dmyToDayNumber()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, expected);
    QCOMPARE(fire::dmyToDayNumber(day, month, year), expected);
}

void TestDayNumbers::dayNumberRoundTrip_data()
{
    QTest::addColumn<int>("dayNumber");
    QTest::addColumn<QDate>("date");

    QTest::newRow("epoch") << 0 << QDate(1600, 1, 1);
    QTest::newRow("end of leap 1600") << 365 << QDate(1600, 12, 31);
    QTest::newRow("29 February 2000") << 146156 << QDate(2000, 2, 29);
    QTest::newRow("4 July 1776") << 64468 << QDate(1776, 7, 4);
    QTest::newRow("last valid day") << lastDayNumber << QDate(3999, 12, 31);
}

void TestDayNumbers::dayNumberRoundTrip()
{
    QFETCH(int, dayNumber);
    QFETCH(QDate, date);

    QCOMPARE(dayNumberFromDate(date), dayNumber);
    QCOMPARE(dateFromDayNumber(dayNumber), date);
    const std::optional<Dmy> dmy = dayNumberToDmy(dayNumber);
    // QVERIFY leaves the function when it fails, so the optional is not dereferenced below while
    // empty.
    QVERIFY(dmy);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(*dmy, (Dmy{date.day(), date.month(), date.year()}));
    QCOMPARE(fire::dmyToDayNumber(dmy->day, dmy->month, dmy->year), dayNumber);
}

void TestDayNumbers::badDayNumbers_data()
{
    QTest::addColumn<int>("dayNumber");
    QTest::addColumn<QDate>("date");

    QTest::newRow("bad date") << badDate << QDate();
    // The number and the date of a row are checked separately and need not match: 31 December 1599
    // is one day before day 0, yet the number tried is -2.
    QTest::newRow("before 1600") << -2 << QDate(1599, 12, 31);
    QTest::newRow("after 3999") << lastDayNumber + 1 << QDate(4000, 1, 1);
}

void TestDayNumbers::badDayNumbers()
{
    QFETCH(int, dayNumber);
    QFETCH(QDate, date);

    QCOMPARE(dayNumberFromDate(date), badDate);
    QVERIFY(!dateFromDayNumber(dayNumber).isValid());
    QVERIFY(!dayNumberToDmy(dayNumber));
}

void TestDayNumbers::monthArithmetic_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("years");
    QTest::addColumn<QDate>("carried");   // incDate
    QTest::addColumn<QDate>("truncated"); // incDateTrunc, which takes no days

    // incDate carries the surplus days on: 31 February 2001 is three days past the 28th, hence 3
    // March. incDateTrunc stops at the month's last day, 28 February.
    QTest::newRow("31 Jan + 1 month")
        << QDate(2001, 1, 31) << 0 << 1 << 0 << QDate(2001, 3, 3) << QDate(2001, 2, 28);
    QTest::newRow("31 Jan + 1 month, leap year")
        << QDate(2000, 1, 31) << 0 << 1 << 0 << QDate(2000, 3, 2) << QDate(2000, 2, 29);
    QTest::newRow("31 Mar + 1 month")
        << QDate(2001, 3, 31) << 0 << 1 << 0 << QDate(2001, 5, 1) << QDate(2001, 4, 30);
    QTest::newRow("29 Feb + 1 year")
        << QDate(2000, 2, 29) << 0 << 0 << 1 << QDate(2001, 3, 1) << QDate(2001, 2, 28);
    QTest::newRow("into the next year")
        << QDate(2001, 11, 15) << 0 << 3 << 0 << QDate(2002, 2, 15) << QDate(2002, 2, 15);
    QTest::newRow("back into the last year")
        << QDate(2002, 2, 15) << 0 << -3 << 0 << QDate(2001, 11, 15) << QDate(2001, 11, 15);
    // January less twelve months must borrow exactly one year and land on January again, an easy
    // place to be one year off.
    QTest::newRow("back a whole year in months")
        << QDate(2002, 1, 1) << 0 << -12 << 0 << QDate(2001, 1, 1) << QDate(2001, 1, 1);
    // The order shows here: the month first gives 3 March, then ten days give 13 March. Days first
    // would give 10 February, then 10 March.
    QTest::newRow("days after the months")
        << QDate(2001, 1, 31) << 10 << 1 << 0 << QDate(2001, 3, 13) << QDate(2001, 2, 28);
    QTest::newRow("days back") << QDate(2001, 3, 1) << -1 << 0 << 0 << QDate(2001, 2, 28)
                               << QDate(2001, 3, 1);
    QTest::newRow("past 3999") << QDate(3999, 12, 31) << 0 << 1 << 0 << QDate() << QDate();
    QTest::newRow("before 1600") << QDate(1600, 1, 1) << 0 << -1 << 0 << QDate() << QDate();
    // Only the days leave the range, so incDateTrunc, which takes none, still returns the start.
    QTest::newRow("days past 3999")
        << QDate(3999, 12, 31) << 1 << 0 << 0 << QDate() << QDate(3999, 12, 31);
    // An invalid start becomes badDate, which both functions must pass on instead of counting from
    // it as a day.
    QTest::newRow("bad start") << QDate() << 0 << 1 << 0 << QDate() << QDate();
    // Counts read from outside may be any int; the sums must not wrap.
    QTest::newRow("the most years")
        << QDate(2001, 1, 1) << 0 << 0 << std::numeric_limits<int>::max() << QDate() << QDate();
    QTest::newRow("the fewest years")
        << QDate(2001, 1, 1) << 0 << 0 << std::numeric_limits<int>::min() << QDate() << QDate();
    // Both sums would overflow an int: 12 plus the most months, and 3999 plus the most years.
    QTest::newRow("the most months and years")
        << QDate(3999, 12, 1) << 0 << std::numeric_limits<int>::max()
        << std::numeric_limits<int>::max() << QDate() << QDate();
    // The start is already day 876581, so adding the largest int in int arithmetic would overflow.
    QTest::newRow("the most days") << QDate(3999, 12, 31) << std::numeric_limits<int>::max() << 0
                                   << 0 << QDate() << QDate(3999, 12, 31);
}

void TestDayNumbers::monthArithmetic()
{
    QFETCH(QDate, start);
    QFETCH(int, days);
    QFETCH(int, months);
    QFETCH(int, years);
    QFETCH(QDate, carried);
    QFETCH(QDate, truncated);

    const int from = dayNumberFromDate(start);
    QCOMPARE(dateFromDayNumber(incDate(from, days, months, years)), carried);
    QCOMPARE(dateFromDayNumber(incDateTrunc(from, months, years)), truncated);
    // Out of range is the bad-date number itself, not just any number outside the range.
    if (!carried.isValid())
        QCOMPARE(incDate(from, days, months, years), badDate);
    if (!truncated.isValid())
        QCOMPARE(incDateTrunc(from, months, years), badDate);
}

void TestDayNumbers::dayOfWeek_data()
{
    QTest::addColumn<int>("dayNumber");
    QTest::addColumn<QString>("name");

    // Day 0 is a Saturday, so the remainder after dividing by 7 counts days on from Saturday: 365
    // leaves 1, a Sunday. The valid rows together cover all seven remainders.
    QTest::newRow("1 January 1600") << 0 << "Saturday";
    QTest::newRow("31 December 1600") << 365 << "Sunday";
    QTest::newRow("4 July 1776") << 64468 << "Thursday";
    QTest::newRow("1 March 2000") << 146157 << "Wednesday";
    QTest::newRow("11 September 2001") << 146716 << "Tuesday";
    QTest::newRow("25 December 2023") << 154856 << "Monday";
    QTest::newRow("31 December 3999") << lastDayNumber << "Friday";
    QTest::newRow("bad date") << badDate << "";
}

void TestDayNumbers::dayOfWeek()
{
    QFETCH(int, dayNumber);
    QFETCH(QString, name);
    // The weekday number is checked only through its name, so this test relies on the numbering
    // that the weekdayName rows pin down.
    QCOMPARE(fire::weekdayName(fire::dayOfWeek(dayNumber)), name);
}

void TestDayNumbers::weekdayName_data()
{
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QString>("name");

    QTest::newRow("0") << 0 << "";
    // The week starts with Sunday as 1, unlike QDate::dayOfWeek, where 1 is Monday. A number taken
    // from QDate would be named a day too early.
    QTest::newRow("1") << 1 << "Sunday";
    QTest::newRow("2") << 2 << "Monday";
    QTest::newRow("3") << 3 << "Tuesday";
    QTest::newRow("4") << 4 << "Wednesday";
    QTest::newRow("5") << 5 << "Thursday";
    QTest::newRow("6") << 6 << "Friday";
    QTest::newRow("7") << 7 << "Saturday";
    QTest::newRow("8") << 8 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestDayNumbers::weekdayName()
{
    QFETCH(int, weekday);
    QFETCH(QString, name);
    QCOMPARE(fire::weekdayName(weekday), name);
}

void TestDayNumbers::pickerYearWindow_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("year");

    QTest::newRow("00") << 0 << 2000;
    QTest::newRow("49") << 49 << 2049;
    // The window spans 1950 to 2049, so 50 is the first value to fall back into the last century.
    QTest::newRow("50") << 50 << 1950;
    QTest::newRow("99") << 99 << 1999;
    QTest::newRow("four digits kept") << 2024 << 2024;
}

void TestDayNumbers::pickerYearWindow()
{
    QFETCH(int, typed);
    QFETCH(int, year);
    QCOMPARE(resolveTwoDigitYearForPicker(typed), year);
}

FIRE_TEST_APPLESS_MAIN(TestDayNumbers)
#include "tst_daynumbers.moc"
