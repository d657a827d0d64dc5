/*
 * Turns a one-line hydrant description into rows of the hydrant tables, and counts the rows those
 * tables hold. store() splits the text into a map, draws the hydrant's key, finds or makes the
 * district and outlet size it refers to, then inserts the hydrant followed by its child rows,
 * which carry that key. The lookups give 0 for "no such row", and an ID of 0 in the result
 * likewise means that nothing was referred to. Calls share no state but the database, so a second
 * hydrant in the same district finds the row the first one made.
 */
#include "tests/support/HydrantFixture.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDateTime>
#include <QMap>
#include <QVariantList>

namespace fire::test {

namespace {

int drawKey(const char* procedure)
{
    return StoredProc::nextId(fireDatabase, QString::fromLatin1(procedure));
}

// Binds by position: values[0] goes to :P0, values[1] to :P1, so the list must follow the
// numbering in the SQL. Constants written into the SQL take no position.
void insertRow(const QString& sql, const QVariantList& values)
{
    Query insert(fireDatabase, sql);
    for (int i = 0; i < values.size(); ++i)
        insert.paramByName(QStringLiteral("P%1").arg(i)).setValue(values.at(i));
    insert.execSql();
}

// Gives the first column of the first row, or 0 when there is none. Callers test the result as a
// condition, so a stored key of 0 would read as missing.
int firstKey(const QString& sql, const QVariant& value)
{
    Query find(fireDatabase, sql);
    find.paramByName(QStringLiteral("P0")).setValue(value);
    find.open();
    return find.isEmpty() ? 0 : find.field(0).asInteger();
}

// Cuts each entry at its first '=', so a value may itself hold one. A name given twice keeps its
// last value.
QMap<QString, QString> entries(const QString& description)
{
    QMap<QString, QString> values;
    for (const QString& entry : description.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        values.insert(entry.left(equals).trimmed(), entry.mid(equals + 1).trimmed());
    }
    return values;
}

} // namespace

// Looks the size up by its description alone; the number is used only when the row is made.
int HydrantFixture::outletType(double size, const QString& description)
{
    const int found = firstKey(QStringLiteral("SELECT HYDRANT_OUTLET_TYPE_ID FROM "
                                              "HYDRANT_OUTLET_TYPES WHERE SIZE_DESC = :P0"),
                               description);
    if (found)
        return found;
    const int id = drawKey("GET_HYDRANT_OUTLET_TYPES_ID");
    insertRow(QStringLiteral("INSERT INTO HYDRANT_OUTLET_TYPES (HYDRANT_OUTLET_TYPE_ID, "
                             "OUTLET_SIZE, UNIT_CODE, SIZE_DESC) VALUES (:P0, :P1, 'IN', :P2)"),
              {id, size, description});
    return id;
}

int HydrantFixture::district(const QString& name)
{
    const int found =
        firstKey(QStringLiteral("SELECT DISTRICT_ID FROM DISTRICT WHERE DISTRICT = :P0"), name);
    if (found)
        return found;
    const int id = drawKey("GET_DISTRICT_ID");
    insertRow(QStringLiteral("INSERT INTO DISTRICT (DISTRICT_ID, DISTRICT, FDID, BATALLION_ID) "
                             "VALUES (:P0, :P1, '11001', 0)"),
              {id, name});
    return id;
}

StoredHydrant HydrantFixture::store(const QString& description)
{
    const QMap<QString, QString> values = entries(description);
    StoredHydrant stored;
    stored.id = drawKey("GET_HYDRANTS_ID");
    // The key is drawn first because the default number is built from it: key 17 gives "H17".
    stored.number = values.value(QStringLiteral("no"), QStringLiteral("H%1").arg(stored.id));
    if (values.contains(QStringLiteral("district")))
        stored.districtId = district(values.value(QStringLiteral("district")));
    insertRow(QStringLiteral("INSERT INTO HYDRANTS (HYDRANT_ID, HYDRANT_NO, DISTRICT_ID, "
                             "ADDRESS_ID, LOCATION_DESCRIPTION, MAIN_SIZE, MAIN_UNIT_CODE, MAKE) "
                             "VALUES (:P0, :P1, :P2, 0, :P3, 8, 'IN', 'ACME')"),
              {stored.id, stored.number, stored.districtId,
               values.value(QStringLiteral("location"), QStringLiteral("Main St"))});

    const int outlets = values.value(QStringLiteral("outlets")).toInt();
    // Without outlets no size row is made and outletTypeId stays 0, so the size count in
    // tableCounts() is unchanged.
    if (outlets > 0)
        stored.outletTypeId = outletType();
    for (int i = 0; i < outlets; ++i)
        insertRow(QStringLiteral("INSERT INTO HYDRANT_OUTLETS (HYDRANT_OUTLETS_ID, HYDRANT_ID, "
                                 "HYDRANT_OUTLET_TYPE_ID, QUANTITY) VALUES (:P0, :P1, :P2, 1)"),
                  {drawKey("GET_HYDRANT_OUTLETS_ID"), stored.id, stored.outletTypeId});
    // A fixed start keeps the dates the same on every run. Row i lies i days later: outages=2
    // gives 1 and 2 March 2026, both at 9:00.
    const QDateTime day(QDate(2026, 3, 1), QTime(9, 0));
    for (int i = 0; i < values.value(QStringLiteral("outages")).toInt(); ++i)
        insertRow(QStringLiteral("INSERT INTO HYDRANT_OUTAGES (HYDRANT_OUTAGE_ID, HYDRANT_ID, "
                                 "OUTAGE_DATE) VALUES (:P0, :P1, :P2)"),
                  {drawKey("GET_HYDRANT_OUTAGES_ID"), stored.id, day.addDays(i)});
    for (int i = 0; i < values.value(QStringLiteral("maintenance")).toInt(); ++i)
        insertRow(QStringLiteral("INSERT INTO HYDRANT_MAINTENANCE (HYDRANT_MAINTENANCE_ID, "
                                 "HYDRANT_ID, MAINTENANCE_DATE) VALUES (:P0, :P1, :P2)"),
                  {drawKey("GET_HYDRANT_MAINTENANCE_ID"), stored.id, day.addDays(i)});
    // value() past the end gives an empty text, which counts as 0: "2" makes two tests without
    // child rows, and a missing entry makes no test.
    const QStringList tests = values.value(QStringLiteral("tests")).split(QLatin1Char('x'));
    const int testCount = tests.value(0).toInt();
    for (int t = 0; t < testCount; ++t) {
        const int test = drawKey("GET_HYDRANT_TESTS_ID");
        insertRow(QStringLiteral("INSERT INTO HYDRANT_TESTS (HYDRANT_TEST_ID, HYDRANT_ID, "
                                 "TEST_DATE_TIME, STATIC_PRESSURE, RESIDUAL_PRESSURE, "
                                 "TOTAL_TEST_FLOW) VALUES (:P0, :P1, :P2, 80, 60, 1000)"),
                  {test, stored.id, day.addDays(t)});
        for (int d = 0; d < tests.value(1).toInt(); ++d)
            insertRow(QStringLiteral("INSERT INTO HYDRANT_TEST_DATA (HYDRANT_TEST_DATA_ID, "
                                     "HYDRANT_TEST_ID, FLOW_HYDRANT, DIAMETER, COEFFICIENT, "
                                     "PITOT, FLOW) VALUES (:P0, :P1, :P2, 2.5, 0.9, 20, 500)"),
                      {drawKey("GET_HYDRANT_TEST_DATA_ID"), test, stored.number});
        // The curve is computed from the row number: four rows give 0/1000, 20/1100, 40/1200 and
        // 60/1300.
        for (int c = 0; c < tests.value(2).toInt(); ++c)
            insertRow(QStringLiteral("INSERT INTO PSI_FLOW (PSI_ID, HYDRANT_TEST_ID, FLOW_UNIT, "
                                     "PSI_CALCULATED) VALUES (:P0, :P1, :P2, :P3)"),
                      {drawKey("GET_PSI_FLOW_ID"), test, 20 * c, 1000 + 100 * c});
    }
    return stored;
}

QStringList HydrantFixture::tableCounts()
{
    QStringList counts;
    for (const char* table :
         {"HYDRANTS", "HYDRANT_OUTLETS", "HYDRANT_OUTAGES", "HYDRANT_MAINTENANCE", "HYDRANT_TESTS",
          "HYDRANT_TEST_DATA", "PSI_FLOW", "HYDRANT_OUTLET_TYPES", "DISTRICT"}) {
        // A table name cannot be a query parameter, so it is joined into the SQL from the fixed
        // list above. The count covers the whole table, including rows stored by others.
        Query count(fireDatabase,
                    QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table));
        count.open();
        counts << QString::fromLatin1(table) + QLatin1Char('=') + count.field(0).asString();
    }
    return counts;
}

} // namespace fire::test
