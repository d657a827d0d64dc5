// The age the incident forms record: completed years, completed months under one year, on
// the alarm date or today without one.
#include "core/util/Age.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

// Checks Age::on against fixed pairs of birth date and day, and against the current date when the
// day is left out. A data table supplies the pairs and a single comparison runs for each row. The
// result is optional, so a row without a usable birth date expects an empty value, and the
// metatype declaration lets Qt Test carry that optional through the table.
Q_DECLARE_METATYPE(std::optional<Age>)

class AgeTest : public QObject {
    Q_OBJECT

private slots:
    void onTheDay_data();
    void onTheDay();
    void todayWithoutADay();
};

void AgeTest::onTheDay_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<std::optional<Age>>("age");

    const auto years = [](int n) { return std::optional<Age>(Age{n, Age::Unit::Years}); };
    const auto months = [](int n) { return std::optional<Age>(Age{n, Age::Unit::Months}); };
    const QDate alarm(2025, 6, 15);
    QTest::newRow("birthday this year passed") << QDate(1980, 6, 14) << alarm << years(45);
    QTest::newRow("on the birthday") << QDate(1980, 6, 15) << alarm << years(45);
    QTest::newRow("the day before the birthday") << QDate(1980, 6, 16) << alarm << years(44);
    QTest::newRow("exactly one year") << QDate(2024, 6, 15) << alarm << years(1);
    QTest::newRow("a day short of one year") << QDate(2024, 6, 16) << alarm << months(11);
    QTest::newRow("months across the new year") << QDate(2024, 11, 20) << alarm << months(6);
    // The month from 16 May ends on 16 June, so on 15 June none is complete. The answer is zero
    // months, not an empty value.
    QTest::newRow("a day short of a month") << QDate(2025, 5, 16) << alarm << months(0);
    QTest::newRow("born on the day") << alarm << alarm << months(0);
    QTest::newRow("born 29 February, common year 28 February")
        << QDate(2020, 2, 29) << QDate(2025, 2, 28) << years(5);
    QTest::newRow("born 29 February, common year 27 February")
        << QDate(2020, 2, 29) << QDate(2025, 2, 27) << years(4);
    // The month has no 31st, so its last day completes the month.
    QTest::newRow("born 31 January, one month on 28 February")
        << QDate(2025, 1, 31) << QDate(2025, 2, 28) << months(1);
    QTest::newRow("born after the day") << QDate(2025, 6, 16) << alarm << std::optional<Age>();
    QTest::newRow("no birth date") << QDate() << alarm << std::optional<Age>();
}

void AgeTest::onTheDay()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, day);
    QFETCH(std::optional<Age>, age);
    QCOMPARE(Age::on(birth, day), age);
}

void AgeTest::todayWithoutADay()
{
    // Ten years and a month before today, whatever today is.
    const QDate birth = QDate::currentDate().addYears(-10).addMonths(-1);
    QCOMPARE(Age::on(birth), (std::optional<Age>(Age{10, Age::Unit::Years})));
    // addMonths stops at the end of a short month. On 31 May the birth date is the last day of
    // February, and three months are still complete.
    QCOMPARE(Age::on(QDate::currentDate().addMonths(-3)),
             (std::optional<Age>(Age{3, Age::Unit::Months})));
}

FIRE_TEST_MAIN(AgeTest)
#include "tst_age.moc"
