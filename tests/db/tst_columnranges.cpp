// Counts, sizes, pressures, amounts, intervals, hours and years that cannot be negative: each
// such column declares it once, with a check constraint, and every path holds to it. The
// database refuses a negative value in an INSERT, a dataset's field over the table or a view
// of it refuses the value naming the field, and the columns a department was seen storing
// negatives in are all declared.
#include "platform/data/ColumnRange.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QTest>

using namespace fire;

namespace {

// Table, column and whether the column keeps its number as text.
struct Declared {
    const char* table;
    const char* column;
    bool text;
};

// clang-format off
const Declared declared[] = {
    {"FDID", "NOSTATIONS", false}, {"FDID", "PAID", false}, {"FDID", "VOLUNTEERS", false},
    {"FDID", "VOLUNTEERSPDCALL", false},
    {"STATION", "PAID", false}, {"STATION", "VOLUNTEERS", false},
    {"STATION", "VOLUNTEERSPDCALL", false},
    {"HAZMATINCIDENT", "CONTAINERCAPACITY", false}, {"HAZMATINCIDENT", "ESTAMOUNTRELEASED", false},
    {"HAZMATINCIDENT", "STORYOFRELEASE", false}, {"HAZMATINCIDENT", "AREAAFFECTED", false},
    {"HAZMATINCIDENT", "AREAEVACUATED", false}, {"HAZMATINCIDENT", "ESTNOPEOPLEEVAC", false},
    {"HAZMATINCIDENT", "ESTNOBLDGEVAC", false}, {"HAZMATINCIDENT", "HAZMATDEATHS", false},
    {"HAZMATINCIDENT", "HAZMATINJURIES", false},
    {"HYDRANT_TESTS", "STATIC_PRESSURE", false}, {"HYDRANT_TESTS", "RESIDUAL_PRESSURE", false},
    {"EQUIPMENT", "REBUILD_INTERVAL", false}, {"EQUIPMENT", "ITEM_LENGTH", false},
    {"EQUIPMENT", "ITEM_SIZE", false},
    {"LIBRARY_PUBLICATIONS", "PUBLISH_YEAR", false}, {"LIBRARY_PUBLICATIONS", "VOLUME", false},
    {"LIBRARY_PUBLICATIONS", "NUMBER_OF_PAGES", false},
    {"LIBRARY_PUBLICATIONS", "PURCHASE_PRICE", false},
    {"TRAINING", "COURSE_HOURS", true},
};
// clang-format on

QVariant negative(bool text)
{
    return text ? QVariant(QStringLiteral("-5")) : QVariant(-5);
}

// The refusal of a value, empty when it was taken.
QString refusalOf(const std::function<void()>& write)
{
    try {
        write();
    } catch (const DatabaseError& e) {
        return e.message();
    }
    return QString();
}

} // namespace

class ColumnRangesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { tdb = std::make_unique<test::TestDatabase>(); }
    void cleanup() { tdb.reset(); }

    void constraintTextsDeclareRanges_data();
    void constraintTextsDeclareRanges();
    void everyPathRefusesANegative_data();
    void everyPathRefusesANegative();
    void viewsTakeTheirTablesRange_data();
    void viewsTakeTheirTablesRange();
    void zeroAndNullAreTaken();

private:
    std::unique_ptr<test::TestDatabase> tdb;
};

void ColumnRangesTest::constraintTextsDeclareRanges_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("column"); // empty: no range
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum"); // -1: none
    QTest::newRow("floor") << "CHECK (PAID >= 0)"
                           << "PAID" << 0.0 << -1.0;
    QTest::newRow("blanks and case as written") << "check  (Paid >=  1.5 )"
                                                << "PAID" << 1.5 << -1.0;
    QTest::newRow("between") << "CHECK (YEARS BETWEEN 0 AND 99)"
                             << "YEARS" << 0.0 << 99.0;
    QTest::newRow("number kept as text") << "CHECK (TRIM(HOURS) NOT STARTING WITH '-')"
                                         << "HOURS" << 0.0 << -1.0;
    QTest::newRow("another rule") << "CHECK (TRIM(REFERENCE_NO) <> '')"
                                  << "" << 0.0 << -1.0;
    QTest::newRow("two columns") << "CHECK (A >= B)"
                                 << "" << 0.0 << -1.0;
}

void ColumnRangesTest::constraintTextsDeclareRanges()
{
    QFETCH(QString, source);
    QFETCH(QString, column);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QString parsed;
    const std::optional<ColumnRange> range = ColumnRange::parse(source, &parsed);
    QCOMPARE(range.has_value(), !column.isEmpty());
    if (!range)
        return;
    QCOMPARE(parsed, column);
    QCOMPARE(range->minimum, minimum);
    QCOMPARE(range->maximum.value_or(-1), maximum);
}

void ColumnRangesTest::everyPathRefusesANegative_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("text");
    for (const Declared& d : declared)
        QTest::newRow(qPrintable(
            QStringLiteral("%1.%2").arg(QLatin1String(d.table), QLatin1String(d.column))))
            << QString::fromLatin1(d.table) << QString::fromLatin1(d.column) << d.text;
}

void ColumnRangesTest::everyPathRefusesANegative()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, text);
    // Declared with the column.
    const ColumnRange* range = tdb->db().columnRanges().of(table, column);
    QVERIFY(range);
    QCOMPARE(range->minimum, 0.0);

    // A field of a dataset over the table refuses it, naming the field, and keeps no value.
    Query rows(fireDatabase, QStringLiteral("SELECT * FROM %1").arg(table));
    rows.setCachedUpdates(true);
    rows.open();
    rows.append();
    Field& field = rows.fieldByName(column);
    field.displayLabel = QStringLiteral("Typed Box");
    QCOMPARE(refusalOf([&] { field.setValue(negative(text)); }),
             QStringLiteral("Typed Box cannot be negative."));
    QVERIFY(field.isNull());
    rows.cancel();

    // The database refuses it on every other path.
    const QString refused = refusalOf([&] {
        test::execOn(tdb->db(),
                     QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, column, text ? QStringLiteral("'-5'") : QStringLiteral("-5")));
    });
    QVERIFY2(refused.contains(QStringLiteral("CHECK constraint")), qPrintable(refused));
}

void ColumnRangesTest::viewsTakeTheirTablesRange_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("column");
    QTest::newRow("library item") << "LIBRARY_PUBLICATIONS_VIEW"
                                  << "PUBLISH_YEAR";
    QTest::newRow("flow test") << "HYDRANT_TESTS_VIEW"
                               << "STATIC_PRESSURE";
    QTest::newRow("breathing apparatus") << "BREATHING_APPARATUS_VIEW"
                                         << "REBUILD_INTERVAL";
}

void ColumnRangesTest::viewsTakeTheirTablesRange()
{
    QFETCH(QString, view);
    QFETCH(QString, column);
    Query rows(fireDatabase, QStringLiteral("SELECT * FROM %1").arg(view));
    rows.setCachedUpdates(true);
    rows.open();
    rows.append();
    Field& field = rows.fieldByName(column);
    QVERIFY(field.range);
    QCOMPARE(refusalOf([&] { field.setValue(-12); }),
             QStringLiteral("%1 cannot be negative.").arg(column));
    rows.cancel();
}

void ColumnRangesTest::zeroAndNullAreTaken()
{
    Query rows(fireDatabase, QStringLiteral("SELECT * FROM FDID"));
    rows.setCachedUpdates(true);
    rows.open();
    rows.append();
    for (const QVariant& value : {QVariant(0), QVariant(), QVariant(12)}) {
        rows.fieldByName(QStringLiteral("PAID")).setValue(value);
        QCOMPARE(rows.fieldByName(QStringLiteral("PAID")).value(), value);
    }
    rows.cancel();
    tdb->exec(
        QStringLiteral("INSERT INTO FDID (FDID, PAID, VOLUNTEERS) VALUES ('11001', 0, NULL)"));
}

FIRE_TEST_GUILESS_MAIN(ColumnRangesTest)
#include "tst_columnranges.moc"
