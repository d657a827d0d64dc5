// When a duty code's schedule falls due: the start day itself whatever time was typed with
// it, whole multiples of the frequency after it, never before it, and never for a negative
// frequency (which would count backwards from the start).
#include "personnel/duties/DutySchedule.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

// Feeds a table of days, start values and frequencies to DutyFallsDue and compares each answer
// with the expected flag. Start and frequency travel as QVariant, so a row can leave either one
// empty or give the start a time of day. No database or window takes part.
class DutyScheduleTest : public QObject {
    Q_OBJECT

private slots:
    void dueDays_data();
    void dueDays();
};

void DutyScheduleTest::dueDays_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("frequency");
    QTest::addColumn<bool>("due");
    const QVariant march1 = QDate(2026, 3, 1);
    const QVariant none;
    // Frequency 1 is due with no start at all, and in the next row even on 1 February, a month
    // before the start.
    QTest::newRow("every day, no start") << QDate(2026, 3, 5) << none << QVariant(1) << true;
    QTest::newRow("every day, before start") << QDate(2026, 2, 1) << march1 << QVariant(1) << true;
    QTest::newRow("start day") << QDate(2026, 3, 1) << march1 << QVariant(7) << true;
    QTest::newRow("start day read with a time")
        << QDate(2026, 3, 1) << QVariant(QDateTime(QDate(2026, 3, 1), QTime(9, 30))) << QVariant(7)
        << true;
    for (int day = 2; day <= 7; ++day)
        QTest::addRow("2..7 March: %d", day)
            << QDate(2026, 3, day) << march1 << QVariant(7) << false;
    QTest::newRow("8 March") << QDate(2026, 3, 8) << march1 << QVariant(7) << true;
    QTest::newRow("15 March") << QDate(2026, 3, 15) << march1 << QVariant(7) << true;
    QTest::newRow("28 February") << QDate(2026, 2, 28) << march1 << QVariant(7) << false;
    // 22 February lies exactly 7 days before the start, so only the sign of the distance rules it
    // out.
    QTest::newRow("a week before") << QDate(2026, 2, 22) << march1 << QVariant(7) << false;
    QTest::newRow("frequency 0") << QDate(2026, 3, 8) << march1 << QVariant(0) << false;
    // Asked on the start day itself, where the distance is 0: an empty frequency is not due even
    // then.
    QTest::newRow("frequency empty") << QDate(2026, 3, 1) << march1 << none << false;
    QTest::newRow("no start") << QDate(2026, 3, 8) << none << QVariant(7) << false;
    QTest::newRow("negative, a week before")
        << QDate(2026, 2, 22) << march1 << QVariant(-7) << false;
    // 7 divided by -7 leaves no remainder, so a remainder check alone would call this day due.
    QTest::newRow("negative, a week after") << QDate(2026, 3, 8) << march1 << QVariant(-7) << false;
}

void DutyScheduleTest::dueDays()
{
    QFETCH(QDate, day);
    QFETCH(QVariant, start);
    QFETCH(QVariant, frequency);
    QFETCH(bool, due);
    QCOMPARE(DutyFallsDue(start, frequency, day), due);
}

FIRE_TEST_APPLESS_MAIN(DutyScheduleTest)
#include "tst_dutyschedule.moc"
