// Counts, sizes, pressures, amounts, intervals, hours and years that cannot be negative: each
// such column declares it once, with a check constraint, and every path holds to it. The
// database refuses a negative value in an INSERT, a dataset's field over the table or a view
// of it refuses the value naming the field, the columns a department was seen storing
// negatives in are all declared, and so is every number column whose name says it holds a
// count, an amount or a size (windows used to mark such boxes by hand, and missed some).
#include "platform/data/ColumnRange.h"
#include "platform/data/ColumnRanges.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <algorithm>
#include <memory>
#include <QRegularExpression>
#include <QTest>

using namespace fire;

namespace {

// Columns a department was seen storing negatives in: table and column.
struct Declared {
    const char* table;
    const char* column;
};

// clang-format off
const Declared declared[] = {
    {"FDID", "NOSTATIONS"}, {"FDID", "PAID"}, {"FDID", "VOLUNTEERS"},
    {"FDID", "VOLUNTEERSPDCALL"},
    {"STATION", "PAID"}, {"STATION", "VOLUNTEERS"},
    {"STATION", "VOLUNTEERSPDCALL"},
    {"HAZMATINCIDENT", "CONTAINERCAPACITY"}, {"HAZMATINCIDENT", "ESTAMOUNTRELEASED"},
    {"HAZMATINCIDENT", "STORYOFRELEASE"}, {"HAZMATINCIDENT", "AREAAFFECTED"},
    {"HAZMATINCIDENT", "AREAEVACUATED"}, {"HAZMATINCIDENT", "ESTNOPEOPLEEVAC"},
    {"HAZMATINCIDENT", "ESTNOBLDGEVAC"}, {"HAZMATINCIDENT", "HAZMATDEATHS"},
    {"HAZMATINCIDENT", "HAZMATINJURIES"},
    {"HYDRANT_TESTS", "STATIC_PRESSURE"}, {"HYDRANT_TESTS", "RESIDUAL_PRESSURE"},
    {"EQUIPMENT", "REBUILD_INTERVAL"}, {"EQUIPMENT", "ITEM_LENGTH"},
    {"EQUIPMENT", "ITEM_SIZE"},
    {"LIBRARY_PUBLICATIONS", "PUBLISH_YEAR"}, {"LIBRARY_PUBLICATIONS", "VOLUME"},
    {"LIBRARY_PUBLICATIONS", "NUMBER_OF_PAGES"},
    {"LIBRARY_PUBLICATIONS", "PURCHASE_PRICE"},
    {"TRAINING", "COURSE_HOURS"},
};
// clang-format on

// Name parts that say a number column holds a count, an amount, a size or an age (a number
// of responding units, "...RESP", too).
const QStringList& quantityNameParts()
{
    // These are pieces of a regular expression, not plain words: ^ and $ tie a piece to the start
    // or end of the column name. "^AGE($|OF)" takes AGE and names beginning with AGEOF but not
    // AGENCY, and "LOSS$" takes only names ending in LOSS. A piece without anchors matches
    // anywhere in a name, so a short new one can draw in unrelated columns, which then need a
    // floor or an exception.
    static const QStringList parts{
        QStringLiteral("QTY"),       QStringLiteral("QUANTITY"),     QStringLiteral("COST"),
        QStringLiteral("FEE"),       QStringLiteral("AMOUNT"),       QStringLiteral("AMT"),
        QStringLiteral("PRICE"),     QStringLiteral("RATEOFPAY"),    QStringLiteral("LOSS$"),
        QStringLiteral("DAMAGE$"),   QStringLiteral("HOURS"),        QStringLiteral("^AGE($|OF)"),
        QStringLiteral("YEAR"),      QStringLiteral("NUMBER"),       QStringLiteral("^NUM_"),
        QStringLiteral("^NOOF"),     QStringLiteral("SIZE"),         QStringLiteral("LENGTH"),
        QStringLiteral("WIDTH"),     QStringLiteral("HEIGHT"),       QStringLiteral("WEIGHT"),
        QStringLiteral("DIAMETER"),  QStringLiteral("STORIES"),      QStringLiteral("ACRES"),
        QStringLiteral("SQFT"),      QStringLiteral("SQUAREFEET"),   QStringLiteral("SQFOOTAGE"),
        QStringLiteral("CUFT"),      QStringLiteral("PRESSURE"),     QStringLiteral("INTERVAL"),
        QStringLiteral("DURATION"),  QStringLiteral("TIME_SPENT"),   QStringLiteral("CAPACITY"),
        QStringLiteral("INJURIES"),  QStringLiteral("FATALITIES"),   QStringLiteral("DEATHS"),
        QStringLiteral("PAGE"),      QStringLiteral("VOLUME"),       QStringLiteral("DISTANCE"),
        QStringLiteral("SPEED"),     QStringLiteral("FLOW"),         QStringLiteral("PEOPLE"),
        QStringLiteral("RESP$"),     QStringLiteral("DIVERS"),       QStringLiteral("BOATS"),
        QStringLiteral("EXITS"),     QStringLiteral("OCCUPANCY"),    QStringLiteral("NOBLDGS"),
        QStringLiteral("RESPONSES"), QStringLiteral("FREQUENCY"),    QStringLiteral("HUMIDITY"),
        QStringLiteral("MOISTURE"),  QStringLiteral("RATEOFSPREAD"),
    };
    return parts;
}

// Number columns such a name part matches that take any value, by "TABLE.COLUMN" or, for
// every table, "COLUMN": why.
const QHash<QString, QString>& unflooredQuantities()
{
    // A bare column name excepts that column in every table, a "TABLE.COLUMN" key in that table
    // alone. The entries are held to the schema both ways by everyCountAmountOrSizeHasAFloor: one
    // whose column has a declared range fails, and so does one that matches no column. The reasons
    // are there for the reader; the tests use only the keys.
    static const QHash<QString, QString> columns{
        {QStringLiteral("PATIENTNUMBER"),
         QStringLiteral("the patient's row number within the incident: part of a key")},
        {QStringLiteral("CASENUMBER"), QStringLiteral("the referral's case number: part of a key")},
        {QStringLiteral("PRIMARY_STREET_NUMBER"),
         QStringLiteral("a house number, written as the street gives it")},
        {QStringLiteral("USER_DEF_FIELDS.USER_DEF_NUMBER_1"),
         QStringLiteral("a number the department defines: it may be below zero")},
        {QStringLiteral("USER_DEF_FIELDS.USER_DEF_NUMBER_2"),
         QStringLiteral("a number the department defines: it may be below zero")},
        {QStringLiteral("USER_DEF_FIELDS.USER_DEF_NUMBER_3"),
         QStringLiteral("a number the department defines: it may be below zero")},
        {QStringLiteral("USER_DEF_FIELDS.USER_DEF_NUMBER_4"),
         QStringLiteral("a number the department defines: it may be below zero")},
        {QStringLiteral("INVOTHERPEOPLE.INVOTHERPEOPLEID"), QStringLiteral("the row's key")},
        {QStringLiteral("INVPEOPLEREMARKS.PEOPLEREMARKID"), QStringLiteral("the row's key")},
        {QStringLiteral("PSI_FLOW.FLOW_UNIT"),
         QStringLiteral("the code of the flow's unit, not an amount")},
    };
    return columns;
}

// "TABLE|COLUMN|KIND" of every column of the database's own tables, KIND "number" or "text".
QStringList tableColumns(Database& db)
{
    // Firebird pads the names in its system tables with blanks, so they are trimmed to compare
    // equal to plain names. NUMERIC and DECIMAL columns are stored under the integer or double
    // types and so count as numbers, while dates and blobs become "other". Views are left out
    // because they take their range from a table, and computed columns because nothing can be
    // written to them.
    return test::rowsAsText(
        db, QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), "
                           "CASE WHEN F.RDB$FIELD_TYPE IN (7, 8, 10, 16, 27) THEN 'number' "
                           "WHEN F.RDB$FIELD_TYPE IN (14, 37) THEN 'text' ELSE 'other' END "
                           "FROM RDB$RELATION_FIELDS RF "
                           "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                           "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
                           "AND F.RDB$COMPUTED_BLR IS NULL "
                           "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"));
}

QVariant negative(bool text)
{
    // A column that keeps a number as text gets the string "-5", so the value has the column's own
    // type, yet both forms read the same in a refusal message.
    return text ? QVariant(QStringLiteral("-5")) : QVariant(-5);
}

// The refusal of a value, empty when it was taken.
QString refusalOf(const std::function<void()>& write)
{
    // Only DatabaseError counts as a refusal. Another exception passes through and fails the test,
    // so a fault elsewhere is not mistaken for a refused value.
    try {
        write();
    } catch (const DatabaseError& e) {
        return e.message();
    }
    return QString();
}

} // namespace

// The tests follow a range from its declaration to its effect: the constraint's text is parsed, a
// view's field carries the result, the whole schema is searched for quantities without a floor,
// and finally each declared column is written to through a field and through plain SQL. The
// columns for the last two steps are read from the database itself, so a new table or constraint
// is covered without an edit here, except where a column needs an entry in unflooredQuantities.
class ColumnRangesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { tdb = std::make_unique<test::TestDatabase>(); }
    void cleanup() { tdb.reset(); }

    void constraintTextsDeclareRanges_data();
    void constraintTextsDeclareRanges();
    void viewsTakeTheirTablesRange_data();
    void viewsTakeTheirTablesRange();
    void zeroAndNullAreTaken();
    void everyCountAmountOrSizeHasAFloor();
    void everyDeclaredColumnRefusesOnEveryPath_data();
    void everyDeclaredColumnRefusesOnEveryPath();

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
    // The keyword's case and the spacing do not matter, the column name comes back in upper case,
    // and the floor may be a fraction.
    QTest::newRow("blanks and case as written") << "check  (Paid >=  1.5 )"
                                                << "PAID" << 1.5 << -1.0;
    // Both ends are taken from the text, so this is the one row here with a maximum: 0 and 99.
    QTest::newRow("between") << "CHECK (YEARS BETWEEN 0 AND 99)"
                             << "YEARS" << 0.0 << 99.0;
    // For a number kept as text, forbidding a leading minus sign amounts to a floor of 0 without a
    // maximum.
    QTest::newRow("number kept as text") << "CHECK (TRIM(HOURS) NOT STARTING WITH '-')"
                                         << "HOURS" << 0.0 << -1.0;
    // A rule against blank text limits no number, so it must not be read as a range.
    QTest::newRow("another rule") << "CHECK (TRIM(REFERENCE_NO) <> '')"
                                  << "" << 0.0 << -1.0;
    // With a column on both sides there is no constant that could serve as a floor.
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
    // The column name comes back through the second argument, and it is compared only when a range
    // was found.
    const std::optional<ColumnRange> range = ColumnRange::parse(source, &parsed);
    QCOMPARE(range.has_value(), !column.isEmpty());
    if (!range)
        return;
    QCOMPARE(parsed, column);
    QCOMPARE(range->minimum, minimum);
    // A missing maximum is turned into -1 to match the data column, so a real maximum of -1 could
    // not be told apart from none here.
    QCOMPARE(range->maximum.value_or(-1), maximum);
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
    // The row is appended only to have a field to write to. It is never posted, and cancel drops
    // it.
    rows.append();
    Field& field = rows.fieldByName(column);
    // Checked before the write, so a range that did not reach the view's field is reported as such
    // and not as a wrong message.
    QVERIFY(field.range);
    // No display label is set here, so the message falls back on the column's name, as in
    // "STATIC_PRESSURE cannot be negative."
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
    // Zero lies exactly on the floor and must pass. The null comes after it, so clearing a field
    // that already holds a value is covered as well.
    for (const QVariant& value : {QVariant(0), QVariant(), QVariant(12)}) {
        rows.fieldByName(QStringLiteral("PAID")).setValue(value);
        QCOMPARE(rows.fieldByName(QStringLiteral("PAID")).value(), value);
    }
    rows.cancel();
    // This statement bypasses the dataset, so the constraint alone decides. Comparing a null with
    // a number gives unknown in SQL, and a check constraint refuses a row only when its condition
    // is false.
    tdb->exec(
        QStringLiteral("INSERT INTO FDID (FDID, PAID, VOLUNTEERS) VALUES ('11001', 0, NULL)"));
}

void ColumnRangesTest::everyCountAmountOrSizeHasAFloor()
{
    QStringList parts;
    for (const QString& part : quantityNameParts())
        parts << QStringLiteral("(%1)").arg(part);
    // The joined pattern is searched for within the name, so ITEM_LENGTH is found through LENGTH.
    // It is case-sensitive, which suits the upper-case names of the schema.
    const QRegularExpression quantity(parts.join(QLatin1Char('|')));
    const ColumnRanges& ranges = tdb->db().columnRanges();
    QStringList missing;
    // Collects the excepted columns the search really met; the exception list is compared with it
    // afterwards to find entries that no longer match anything.
    QStringList excepted;
    for (const QString& row : tableColumns(tdb->db())) {
        // A row such as "EQUIPMENT|ITEM_LENGTH|number" splits into table, column and kind. Keys
        // that end in ID without the underscore are not skipped by the test below:
        // INVOTHERPEOPLEID matches PEOPLE and therefore stands in the exception list.
        const QStringList c = row.split(QLatin1Char('|'));
        // A key ("..._ID") is no quantity, whatever else its name holds.
        if (c.value(2) != QLatin1String("number") || c.value(1).endsWith(QLatin1String("_ID")) ||
            !quantity.match(c.value(1)).hasMatch())
            continue;
        const QString key = c.value(0) + QLatin1Char('.') + c.value(1);
        // Looks for the entry of this one table first, then for one that covers the column in
        // every table.
        const bool isException =
            unflooredQuantities().contains(key) || unflooredQuantities().contains(c.value(1));
        const ColumnRange* range = ranges.of(c.value(0), c.value(1));
        if (isException) {
            excepted << key;
            // An exception and a declared range contradict each other, so one of the two has to
            // go.
            if (range)
                missing << key + QStringLiteral(": declared, yet listed as taking any value");
        } else if (!range || range->minimum < 0) {
            // A range whose minimum is below zero also lands here, since it would still let
            // negative values in.
            missing << key;
        }
    }
    // The names are gathered and reported together, so a single run shows every column that needs
    // a constraint.
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("number columns named as counts, amounts or sizes "
                                       "without a floor (declare a CHECK constraint with the "
                                       "column, or list why not):\n") +
                        missing.join(QLatin1Char('\n'))));
    // Each exception still names a column of the schema.
    for (auto it = unflooredQuantities().cbegin(); it != unflooredQuantities().cend(); ++it)
        QVERIFY2(std::any_of(excepted.cbegin(), excepted.cend(),
                             [&](const QString& key) {
                                 // The dot before the name makes a bare entry match a whole column
                                 // name: PATIENTNUMBER fits "X.PATIENTNUMBER" but not a longer
                                 // column name that merely ends the same way.
                                 return key == it.key() ||
                                        key.endsWith(QLatin1Char('.') + it.key());
                             }),
                 qPrintable(it.key()));
    // The columns seen storing negatives are among them or declared on their own.
    for (const Declared& d : declared)
        QVERIFY2(ranges.of(QLatin1String(d.table), QLatin1String(d.column)),
                 qPrintable(
                     QStringLiteral("%1.%2").arg(QLatin1String(d.table), QLatin1String(d.column))));
}

void ColumnRangesTest::everyDeclaredColumnRefusesOnEveryPath_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("text");
    // Chooses which of two messages the field must give. "PAID >= 0" makes it true, while "YEARS
    // BETWEEN 0 AND 99" has a maximum and makes it false.
    QTest::addColumn<bool>("floorOnly");
    // QtTest calls the data function before init, so tdb holds nothing yet and the schema has to
    // be read from a database made here.
    test::TestDatabase made;
    const ColumnRanges& ranges = made.db().columnRanges();
    for (const QString& row : tableColumns(made.db())) {
        const QStringList c = row.split(QLatin1Char('|'));
        const ColumnRange* range = ranges.of(c.value(0), c.value(1));
        if (!range)
            continue;
        // The row is named after its column, so a failure points straight at it and a single
        // column can be run by name.
        QTest::newRow(qPrintable(c.value(0) + QLatin1Char('.') + c.value(1)))
            << c.value(0) << c.value(1) << (c.value(2) == QLatin1String("text"))
            << (range->minimum == 0 && !range->maximum);
    }
}

void ColumnRangesTest::everyDeclaredColumnRefusesOnEveryPath()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, text);
    QFETCH(bool, floorOnly);

    // A field of a dataset over the table refuses it, naming the field, and keeps no value.
    Query rows(fireDatabase, QStringLiteral("SELECT * FROM %1").arg(table));
    rows.setCachedUpdates(true);
    rows.open();
    rows.append();
    Field& field = rows.fieldByName(column);
    // The label differs from the column's name, which proves that the message uses what the user
    // sees on the window.
    field.displayLabel = QStringLiteral("Typed Box");
    const QString refusal = refusalOf([&] { field.setValue(negative(text)); });
    // Both branches, and the zero written further down, assume that every declared range starts at
    // 0. A column declared with a floor of 1, say, would fail here although it refuses -5, and
    // this test would have to learn about it.
    if (floorOnly)
        QCOMPARE(refusal, QStringLiteral("Typed Box cannot be negative."));
    else
        QVERIFY2(refusal.startsWith(QStringLiteral("'-5' is not a valid value for field 'Typed "
                                                   "Box'. The allowed range is 0 to ")),
                 qPrintable(refusal));
    // The field of a newly appended row starts out null, so it must still be null if the refusal
    // came before the value was stored.
    QVERIFY(field.isNull());
    // Zero is taken.
    field.setValue(text ? QVariant(QStringLiteral("0")) : QVariant(0));
    // A zero must count as a value and not as an empty field.
    QVERIFY(!field.isNull());
    rows.cancel();

    // The database refuses it on every other path.
    const QString refused = refusalOf([&] {
        // Only the column under test is given a value, quoted when it is kept as text, so the same
        // statement serves every table.
        test::execOn(tdb->db(),
                     QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, column, text ? QStringLiteral("'-5'") : QStringLiteral("-5")));
    });
    // The statement could also be refused for another reason, such as a required column left out.
    // Asking for these words makes sure it was a check constraint that refused it, and an empty
    // message, meaning the row was taken, fails too.
    QVERIFY2(refused.contains(QStringLiteral("CHECK constraint")), qPrintable(refused));
}

FIRE_TEST_GUILESS_MAIN(ColumnRangesTest)
#include "tst_columnranges.moc"
