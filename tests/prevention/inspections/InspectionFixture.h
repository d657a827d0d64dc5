// An occupancy with an inspector, the inspection code lists and a small code book, for the
// inspection tests: set "IFC" (chapters "1" and "1A" with their codes) and set "NFPA1" (code
// "9.9"); set "EMPTY" is named but holds no codes.
#pragma once

#include "prevention/inspections/InspectionCodeBookModule.h"
#include "tests/prevention/occupancy/OccupancyFixture.h"
#include "tests/support/TestAccess.h"

#include <memory>

namespace fire::test {

// Builds the starting data on top of an OccupancyFixture, then leaves the shared dmOccupancy set
// to the occupancy with its view open. The rows go in first, so they are stored by the time the
// view opens. Tests then call the add methods to store inspections, their violations and contacts,
// all through the same test database. addInspection comes before addViolation, which takes the
// inspection's number. Both also move the matching generator, so the order of calls decides which
// number it hands out next.
struct InspectionFixture {
    static constexpr int occupId = 1;
    static constexpr int inspectorId = 31;

    OccupancyFixture occupancy;
    // Declared after occupancy, so the module is created once the occupancy fixture exists.
    std::unique_ptr<InspectionCodeBookModule> codeBook =
        std::make_unique<InspectionCodeBookModule>();

    InspectionFixture()
    {
        TestDatabase& tdb = occupancy.tdb;
        occupancy.addLocation(1, 100, QStringLiteral("MAIN"));
        occupancy.addOccupancy(occupId, 1, QStringLiteral("ACME HARDWARE"));
        tdb.exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES "
                                "(500, 'SMITH', 'ANN')"));
        // NAME_ID 500 ties the inspector to the name stored just above. The rows from
        // addInspection name no inspector, so a test that needs one there must set it itself.
        tdb.exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID) VALUES "
                                "(%1, '11111', 'P31', 500)")
                     .arg(inspectorId));
        // Helpers below rely on these codes: addInspection stores '12' as REINSPECTFLAG and
        // addViolation stores 'M' as VIOLATIONTYPE.
        for (const char* sql : {
                 "INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (39, '12', 'ANNUAL')",
                 "INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (39, '6', 'SEMI')",
                 "INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (40, 'R', 'ROUTINE')",
                 "INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (49, 'M', 'MINOR')",
                 "INSERT INTO INSPECTIONCODESET (CODE, DESCRIPTION) VALUES ('IFC', 'FIRE CODE')",
                 "INSERT INTO INSPECTIONCODESET (CODE, DESCRIPTION) VALUES ('NFPA1', 'NFPA ONE')",
                 "INSERT INTO INSPECTIONCODESET (CODE, DESCRIPTION) VALUES ('EMPTY', 'NO CODES')",
             })
            tdb.exec(QLatin1String(sql));
        // Class "0" marks a chapter, and a code carries its chapter's code as class: "1A.1" has
        // class "1A". Since "1A" also begins with "1", the class tells the chapters apart, not the
        // leading characters.
        addCode("0", "1", "IFC", "GENERAL");
        addCode("1", "1.1", "IFC", "EXITS BLOCKED");
        addCode("1", "1.2", "IFC", "EXTINGUISHER MISSING");
        addCode("0", "1A", "IFC", "ADMINISTRATION");
        addCode("1A", "1A.1", "IFC", "PERMIT NOT POSTED");
        addCode("0", "9", "NFPA1", "FIRE PROTECTION");
        addCode("9", "9.9", "NFPA1", "ALARM OUT OF SERVICE");
        TestAccess::grant(OccupancyFixture::userId, 4, 9, 1);
        dmOccupancy->OccupancyId = occupId;
        dmOccupancy->tqViewOccupancy.open();
    }
    // The body runs before members are destroyed, so the module goes while occupancy and its
    // database still stand.
    ~InspectionFixture() { codeBook.reset(); }

    void addCode(const char* chapter, const char* code, const char* codeSet, const char* text)
    {
        // The values are pasted between quotes unescaped, so an apostrophe in the text would end
        // the SQL literal early.
        occupancy.tdb.exec(
            QStringLiteral("INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE, CODESOURCEID, "
                           "DESCRIPT) VALUES ('VIOLATION', '%1', '%2', '%3', '%4')")
                .arg(QLatin1String(chapter), QLatin1String(code), QLatin1String(codeSet),
                     QLatin1String(text)));
    }
    // A stored inspection of the occupancy.
    void addInspection(int number, const QString& date = QStringLiteral("2019-03-01 09:00:00"),
                       const QString& next = QStringLiteral("2020-03-01 00:00:00"))
    {
        // %1 occurs twice, so number 5 fills both INSPECTIONNO and USERINSPECTIONNUMBER.
        occupancy.tdb.exec(
            QStringLiteral("INSERT INTO INSPECTIONS (INSPECTIONNO, OCCUP_ID, DATEOFINSPECTION, "
                           "REINSPECTFLAG, REINSPDATE, USERINSPECTIONNUMBER) VALUES (%1, %2, "
                           "'%3', '12', '%4', '%1')")
                .arg(number)
                .arg(occupId)
                .arg(date, next));
        // After number 5 the generator's next step of one gives 6, clear of the stored row. Add
        // inspections in rising order, as a lower number added last would set the generator back
        // onto numbers in use.
        occupancy.tdb.exec(QStringLiteral("SET GENERATOR INSPECTION_GEN TO %1").arg(number));
    }
    void addViolation(int inspectionNo, int id, const QString& code,
                      const QString& codeSet = QStringLiteral("IFC"))
    {
        // A violation names its code by number and set together, so "9.9" needs "NFPA1" passed in
        // place of the default.
        occupancy.tdb.exec(QStringLiteral("INSERT INTO INSPECTIONVIOLATIONS (INSPECTIONNO, ID, "
                                          "VIOLATIONNO, CODESOURCEID, VIOLATIONTYPE) VALUES "
                                          "(%1, %2, '%3', '%4', 'M')")
                               .arg(inspectionNo)
                               .arg(id)
                               .arg(code, codeSet));
        // One generator serves the violations of every inspection, so ids should rise across
        // inspections too, such as 1 and 2 for one and 9 for the next.
        occupancy.tdb.exec(QStringLiteral("SET GENERATOR VIOLATION_GEN TO %1").arg(id));
    }
    // A contact person of the occupancy, filed under a name of its own.
    void addContact(int id, const QString& last, const QString& first, const QString& middle)
    {
        TestDatabase& tdb = occupancy.tdb;
        // Contact 1 gets NAME_ID 2001, which keeps contact names apart from the inspector's 500.
        // The contact row below uses the same sum to find its name.
        tdb.exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME, "
                                "MIDDLE_NAME) VALUES (%1, '%2', '%3', '%4')")
                     .arg(2000 + id)
                     .arg(last, first, middle));
        tdb.exec(QStringLiteral("INSERT INTO OCCUPANCYCONTACTS (OCCUP_ID, CONTACT_ID, NAME_ID) "
                                "VALUES (%1, %2, %3)")
                     .arg(occupId)
                     .arg(id)
                     .arg(2000 + id));
    }
    int count(const QString& sql) { return occupancy.count(sql); }
    QVariant scalar(const QString& sql) { return occupancy.tdb.scalar(sql); }
};

} // namespace fire::test
