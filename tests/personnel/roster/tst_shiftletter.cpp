// The shift letter of a day counts calendar days from the method's start day, whatever the
// time of day, over the whole pattern however long; and the daily start time is written and
// read as "hh:mmAM" whatever the workstation's locale.
#include "personnel/roster/StartTimeText.h"
#include "personnel/roster/TRosterSorter.h"
#include "tests/support/TestRegistry.h"

#include <QLocale>
#include <QTest>

using namespace fire;

namespace {

const QDate start(2026, 3, 2);
const QDateTime startAtSeven(start, QTime(7, 0));

// Repeats A to Z up to 40 characters and puts "#" at index 35, where "J" would stand (35 - 26 =
// 9). The mark occurs once, so a letter taken from any other position cannot match it.
QString fortyLetters()
{
    QString pattern;
    for (int i = 0; i < 40; ++i)
        pattern += QChar(u'A' + i % 26);
    return pattern.left(35) + QLatin1Char('#') + pattern.mid(36);
}

} // namespace

// Plain calls of static functions, with no window or database, each fed from a table of rows.
class ShiftLetterTest : public QObject {
    Q_OBJECT

private slots:
    void letterOfDay_data();
    void letterOfDay();
    void startTimeIsWrittenTheSameUnderEveryLocale_data();
    void startTimeIsWrittenTheSameUnderEveryLocale();
    void startTimeIsRead_data();
    void startTimeIsRead();
};

// The letter's index is the number of days since the start day modulo the pattern's length: with
// "ABC", day 4 gives 4 mod 3 = 1, "B", and with 40 letters day 75 gives 75 mod 40 = 35, "#". The
// start day counts in full, even at 06:00 before the 07:00 start. A date before it, or an empty
// pattern, gives an empty letter.
void ShiftLetterTest::letterOfDay_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("letter");
    QTest::newRow("start day before the start time")
        << "ABC" << QDateTime(start, QTime(6, 0)) << "A";
    QTest::newRow("the day before") << "ABC" << QDateTime(start.addDays(-1), QTime(23, 59)) << "";
    QTest::newRow("start + 3 starts again")
        << "ABC" << QDateTime(start.addDays(3), QTime(0, 0)) << "A";
    QTest::newRow("start + 4") << "ABC" << QDateTime(start.addDays(4), QTime(0, 0)) << "B";
    QTest::newRow("one letter, start day") << "X" << QDateTime(start, QTime(7, 0)) << "X";
    QTest::newRow("one letter, a year on")
        << "X" << QDateTime(start.addDays(365), QTime(0, 0)) << "X";
    QTest::newRow("40 letters, start + 35")
        << fortyLetters() << QDateTime(start.addDays(35), QTime(0, 0)) << "#";
    QTest::newRow("40 letters, start + 75")
        << fortyLetters() << QDateTime(start.addDays(75), QTime(0, 0)) << "#";
    QTest::newRow("empty pattern") << "" << QDateTime(start.addDays(2), QTime(0, 0)) << "";
}

void ShiftLetterTest::letterOfDay()
{
    QFETCH(QString, pattern);
    QFETCH(QDateTime, date);
    QFETCH(QString, letter);
    QCOMPARE(TRosterSorter::ShiftLetter(pattern, startAtSeven, date), letter);
}

// Hours 0 and 12 are both written as 12 and differ only in the mark, so each has a row. The row
// names carry the locale to keep them distinct.
void ShiftLetterTest::startTimeIsWrittenTheSameUnderEveryLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    for (const char* locale : {"en_US", "de_DE"}) {
        QTest::addRow("%s evening", locale) << locale << QTime(18, 30) << "06:30PM";
        QTest::addRow("%s morning", locale) << locale << QTime(7, 0) << "07:00AM";
        QTest::addRow("%s midnight", locale) << locale << QTime(0, 0) << "12:00AM";
        QTest::addRow("%s noon", locale) << locale << QTime(12, 5) << "12:05PM";
    }
}

void ShiftLetterTest::startTimeIsWrittenTheSameUnderEveryLocale()
{
    QFETCH(QString, locale);
    QFETCH(QTime, time);
    QFETCH(QString, text);
    // A default-constructed QLocale is the current default, kept here to be put back.
    const QLocale previous;
    QLocale::setDefault(QLocale(locale));
    const QString written = StartTimeText::format(time);
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the changed locale to later tests.
    QLocale::setDefault(previous);
    QCOMPARE(written, text);
}

// With a mark the hour follows the 12-hour clock, so "12:00AM" is 00:00 and "13:00PM" is refused.
// Without one it is a 24-hour time, so "18:30" is valid. A field with no digits between its blanks
// is no time at all.
void ShiftLetterTest::startTimeIsRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QTime>("time");
    QTest::newRow("midnight") << "12:00AM" << true << QTime(0, 0);
    QTest::newRow("noon") << "12:00PM" << true << QTime(12, 0);
    QTest::newRow("evening") << "06:30PM" << true << QTime(18, 30);
    QTest::newRow("one hour digit") << "7:15AM" << true << QTime(7, 15);
    QTest::newRow("24-hour clock") << "18:30" << true << QTime(18, 30);
    QTest::newRow("hour 25") << "25:00AM" << false << QTime();
    QTest::newRow("13 with a mark") << "13:00PM" << false << QTime();
    QTest::newRow("minute 60") << "07:60AM" << false << QTime();
    QTest::newRow("empty mask") << " :  " << false << QTime();
}

void ShiftLetterTest::startTimeIsRead()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QTime, time);
    const auto read = StartTimeText::parse(text);
    QCOMPARE(read.has_value(), valid);
    // A refused text has no value to compare.
    if (valid)
        QCOMPARE(*read, time);
}

FIRE_TEST_APPLESS_MAIN(ShiftLetterTest)
#include "tst_shiftletter.moc"
