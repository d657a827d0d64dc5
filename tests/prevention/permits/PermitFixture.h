// An occupancy whose business has an address and a phone, an inspector, and a small code
// book: permit types "TENT", "FIREWORKS" and "1A" (with an item under it) beside a violation
// chapter "1A", so that no code-book read may take CLASS for a number.
#pragma once

#include "tests/prevention/occupancy/OccupancyFixture.h"
#include "tests/support/TestAccess.h"

#include "prevention/occupancy/TdmOccupancy.h"

namespace fire::test {

// Puts the rows a permit test needs into the database of OccupancyFixture, then opens the
// occupancy dataset on the business, so a test starts as if that occupancy had been chosen.
// addPermit and addLine write straight by SQL, past the data module; tests call them before
// opening the datasets that read those rows. totals and count read the tables back, so a check
// sees what was stored and not what a dataset still holds.
struct PermitFixture {
    static constexpr int occupId = 1;
    static constexpr int inspectorId = 31;

    // Holds the test database and the data modules. A test may reset its modules, to let a
    // launcher make its own, and go on using the database.
    OccupancyFixture occupancy;

    PermitFixture()
    {
        TestDatabase& tdb = occupancy.tdb;
        occupancy.addLocation(1, 100, QStringLiteral("MAIN"));
        occupancy.addOccupancy(occupId, 1, QStringLiteral("ACME HARDWARE"));
        // Run one by one in this order, because later rows point to earlier ones: address 900 and
        // phone 901 before the UPDATE, name 500 before personnel 31, the code set IFC before its
        // violations. The UPDATE has no WHERE, so an occupancy a test adds later does not get this
        // address and phone.
        for (const char* sql : {
                 "INSERT INTO ADDRESS (ADDRESS_ID, NAME_ID, ZIP_CODE, PRIMARY_STREET_NUMBER, "
                 "STREET_NAME) VALUES (900, 1001, '27502', 12, 'OAK')",
                 "INSERT INTO PHONE_NUMBER (PHONE_NUMBER_ID, NAME_ID, AREA_CODE, PHONE_NUMBER) "
                 "VALUES (901, 1001, '919', '5551234')",
                 "UPDATE OCCUPANCY SET ADDRESS_ID = 900, PHONE_NUMBER_ID = 901",
                 "SET GENERATOR ADDRESS_GEN TO 1000",
                 "SET GENERATOR PHONE_NUMBER_GEN TO 1000",
                 // New permits and lines come after the fixture's.
                 "SET GENERATOR PERMIT_GEN TO 1000",
                 "SET GENERATOR PERMITTYPE_GEN TO 1000",
                 "INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME, MIDDLE_NAME) VALUES "
                 "(500, 'SMITH', 'ANN', 'B')",
                 "INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID) VALUES "
                 "(31, '11111', 'P31', 500)",
                 "INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE, DESCRIPT, FEE) VALUES "
                 "('PERMIT', '0', 'TENT', 'TENT PERMIT', 50)",
                 "INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE, DESCRIPT, FEE) VALUES "
                 "('PERMIT', '0', 'FIREWORKS', 'FIREWORKS DISPLAY', 75)",
                 "INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE, DESCRIPT) VALUES "
                 "('PERMIT', '0', '1A', 'OPEN BURNING')",
                 "INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE, DESCRIPT) VALUES "
                 "('PERMIT', '1A', '1A.1', 'BRUSH PILES')",
                 "INSERT INTO INSPECTIONCODESET (CODE, DESCRIPTION) VALUES ('IFC', 'FIRE CODE')",
                 "INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE, CODESOURCEID, DESCRIPT) "
                 "VALUES ('VIOLATION', '0', '1A', 'IFC', 'ADMINISTRATION')",
                 "INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE, CODESOURCEID, DESCRIPT) "
                 "VALUES ('VIOLATION', '1A', '1A.1', 'IFC', 'PERMIT NOT POSTED')",
             })
            tdb.exec(QLatin1String(sql));
        // Tests that expect a refusal empty OVITEMS again after this grant.
        TestAccess::grant(OccupancyFixture::userId, 4, 10, 1);
        // Set before the open, so that the view is read for this occupancy.
        dmOccupancy->OccupancyId = occupId;
        dmOccupancy->tqViewOccupancy.open();
    }

    // A stored permit of the occupancy with the totals given.
    void addPermit(int id, const QString& number, const QString& types = QStringLiteral("0"),
                   int occupancyId = PermitFixture::occupId)
    {
        // The values are put into the SQL text, so a number or type with a single quote would
        // break the statement. The tests use PERMITTYPE as the stored count of lines, which may
        // differ from the lines really added.
        occupancy.tdb.exec(QStringLiteral("INSERT INTO PERMITS (OCCUP_ID, PERMITID, PERMITNO, "
                                          "PERMITTYPE, NAME_ID) VALUES (%1, %2, '%3', '%4', 1001)")
                               .arg(occupancyId)
                               .arg(id)
                               .arg(number, types));
    }
    void addLine(int permitId, int lineId, const QString& type, const QString& fee,
                 const QString& date)
    {
        // The fee goes in without quotes and must be a plain number such as 35.5. The permit's
        // totals are not touched, which lets a test start from a stale count.
        occupancy.tdb.exec(QStringLiteral("INSERT INTO PERMITS_LIST (PERMITID, PERMIT_LIST_ID, "
                                          "PERMITTYPE, PERMITFEE, PERMITDATE) VALUES (%1, %2, "
                                          "'%3', %4, '%5')")
                               .arg(permitId)
                               .arg(lineId)
                               .arg(type, fee, date));
    }
    // The permit's stored totals: "PERMITTYPE|PERMITFEE|PERMITDATE".
    QString totals(int permitId)
    {
        // The casts fix the form of the text: a fee of 35.5 reads "35.5000", and the date has no
        // time.
        const QStringList rows = rowsAsText(
            occupancy.tdb.db(), QStringLiteral("SELECT PERMITTYPE, CAST(PERMITFEE AS VARCHAR(20)), "
                                               "CAST(PERMITDATE AS DATE) FROM PERMITS WHERE "
                                               "PERMITID = %1")
                                    .arg(permitId));
        // value(0) gives an empty string when the permit does not exist.
        return rows.value(0);
    }
    int count(const QString& sql) { return occupancy.count(sql); }
};

} // namespace fire::test
