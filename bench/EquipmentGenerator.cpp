/*
 * Builds a new database and fills it with equipment, locations and units by sending blocks of
 * procedural SQL that loop inside the server. Type codes and locations come first because the
 * items refer to them, and the generators are moved last, past the keys handed out. The
 * transaction opened here is committed once, after the last block.
 */
#include "bench/EquipmentGenerator.h"

#include "db/DatabaseBuilder.h"
#include "platform/data/Database.h"

namespace fire::bench {

namespace {

// As written: the blocks' own variables are no parameters.
void run(Database& db, const QString& sql)
{
    db.run([&](fb::TransactionHandle& t) { db.attachment().execute(t, sql); });
}

} // namespace

// Locations are numbered from 1, twenty compartments to a station by integer division: location 45
// becomes 'Station 2 - Compartment 5'. The ten type codes T0 to T9 are added under both headings
// and match the 'T' || MOD(I, 10) of the items.
void EquipmentGenerator::fillNewDatabase(const fb::ConnectionParams& params)
{
    DatabaseBuilder::create(params);
    Database db(fireDatabase);
    db.setParams(params);
    db.open();
    Transaction transaction(db);
    // Generated in the server: 600,000 detail rows one statement each would take minutes.
    run(db,
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE T INTEGER; BEGIN "
            "FOR SELECT TITLE_ID FROM FIRECODEHEADING WHERE TITLE IN ('HOSE TYPE', "
            "'BREATHING APPARATUS TYPE') INTO :T DO BEGIN I = 0; "
            "WHILE (I < 10) DO BEGIN INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES "
            "(:T, 'T' || :I, 'Type ' || :I); I = I + 1; END END "
            "I = 1; WHILE (I <= %1) DO BEGIN INSERT INTO EQUIPMENT_LOCATION "
            "(EQUIPMENT_LOCATION_ID, LOCATION_TYPE_CODE, LOCATION_DESCRIPTION) VALUES (:I, NULL, "
            "'Station ' || (:I / 20) || ' - Compartment ' || MOD(:I, 20)); I = I + 1; END "
            "END")
            .arg(locations));
    run(db,
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER; DECLARE K INTEGER = 0; DECLARE ID INTEGER = 0; "
            "DECLARE D INTEGER; DECLARE KIND VARCHAR(2); DECLARE DETAIL VARCHAR(4); BEGIN "
            "WHILE (K < 3) DO BEGIN "
            "KIND = CASE K WHEN 0 THEN 'HS' WHEN 1 THEN 'BA' ELSE 'IN' END; I = 1; "
            "WHILE (I <= %1) DO BEGIN ID = ID + 1; "
            "INSERT INTO EQUIPMENT (ID, TYPE_CODE, FDID, EQUIPMENT_LOCATION_ID, PART_ID, "
            "DESCRIPTION, EQUIPMENT_TYPE_CODE, BRAND, MANUFACTURERS_PART_NUMBER, "
            "MANUFACTURER_NAME, "
            "MAKE_NAME, MODEL_NUMBER, ASSET_NUMBER, REGULATOR_NUMBER, UNIT_COST) VALUES (:ID, "
            ":KIND, "
            "'1' || LPAD(MOD(:I, 20), 4, '0'), MOD(:I * 7, %2) + 1, :KIND || LPAD(:I, 5, '0'), "
            "'Item ' || :I || ' of ' || :KIND, 'T' || MOD(:I, 10), 'Brand ' || MOD(:I, 50), "
            "'MP' || :I, 'Maker ' || MOD(:I, 200), 'Make ' || MOD(:I, 30), 'M' || MOD(:I, 900), "
            "'A' || :I, 'R' || :I, 12.50); "
            "D = 0; WHILE (D < %3) DO BEGIN "
            "DETAIL = CASE KIND WHEN 'IN' THEN 'INMT' WHEN 'HS' THEN IIF(MOD(D, 2) = 0, 'HSTS', "
            "'HSTR') ELSE IIF(MOD(D, 2) = 0, 'BATS', 'BARB') END; "
            "INSERT INTO EQUIPMENT_DETAIL (ID, TYPE_CODE, DETAIL_TYPE_CODE, DATE_OCCURRED, COST) "
            "VALUES (:ID, :KIND, :DETAIL, DATEADD(-:D * 30 DAY TO DATE '2025-01-01'), 3.10); "
            "D = D + 1; END I = I + 1; END K = K + 1; END END")
            .arg(itemsPerKind)
            .arg(locations)
            .arg(detailsPerItem));
    // The FDID formula is the one used for the items, so both fall on the same twenty values: unit
    // 25 gets '10005'.
    run(db, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                           "INSERT INTO UNITS (FDID, VEHICLE_ID, UNIT_DESC, UNIT_TYPE_ID) VALUES "
                           "('1' || LPAD(MOD(:I, 20), 4, '0'), 'V' || :I, 'Unit ' || :I, 11); "
                           "I = I + 1; END END")
                .arg(units));
    // The keys given here are taken: new rows are numbered after them.
    run(db,
        QStringLiteral("EXECUTE BLOCK AS DECLARE X BIGINT; BEGIN X = GEN_ID(EQUIPMENT_GEN, %1); "
                       "X = GEN_ID(EQUIPMENT_LOCATION_GEN, %2); END")
            .arg(3 * itemsPerKind)
            .arg(locations));
    transaction.commit();
}

} // namespace fire::bench
