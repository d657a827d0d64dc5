/*
 * Writes the rows that the investigation tests start from straight into the test database by SQL,
 * past the program's own modules. Methods that make a keyed record draw the key from a generator
 * through next() and return it, so calls are chained from the outside in: a location's key goes to
 * incident() or occupancy(), an occupancy's to inspection(), an incident's to arson() or
 * investigation(). All of them share the one database handed in at the start.
 */
#pragma once

#include "tests/support/TestEnvironment.h"

#include <QString>
#include <QVariant>

namespace fire::test {

// Places, incidents, arson modules, occupancies and investigations written straight into
// the test database, each with its own key, for the investigation tests.
class InvestigationFixture {
public:
    // Only a reference is kept, so the database must be made before the fixture and outlive it.
    explicit InvestigationFixture(TestDatabase& tdb) : tdb_(tdb) {}

    // A location "<number> <street>" in ZIP 02134 (Boston, MA); its LOCATION_ID.
    int location(int number, const QString& street)
    {
        const int id = next("LOCATION_GEN");
        // Matching on ZIP_CODE makes a second location in the same test update this row instead of
        // storing it twice.
        tdb_.exec(QStringLiteral("UPDATE OR INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES "
                                 "('02134', 'BOSTON', 'MA') MATCHING (ZIP_CODE)"));
        // For 12 and "ELM" the legal description becomes "ELM 12", street first.
        tdb_.exec(QStringLiteral("INSERT INTO LOCATION (LOCATION_ID, ZIP_CODE, "
                                 "PRIMARY_STREET_NUMBER, STREET_NAME, LEGAL_DESCRIPTION) VALUES "
                                 "(%1, '02134', %2, '%3', '%3 %2')")
                      .arg(id)
                      .arg(number)
                      .arg(street));
        return id;
    }

    // An incident of department 11001 at the location, alarm at the date (yyyy-MM-dd),
    // of the user; its base ID.
    int incident(const QString& number, int locationId, const QString& alarm = "2024-03-01",
                 int userId = 7, const QString& type = QStringLiteral("111"))
    {
        const int id = next("INCIDENT_GEN");
        tdb_.exec(QStringLiteral("INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID, "
                                 "USERID) VALUES ('%1', '0', '11001', %2)")
                      .arg(number)
                      .arg(userId));
        // This row and the alarm row share the drawn ID, while the master row is tied to it by
        // number, exposure and FDID. A locationId of 0 is stored as NULL, an incident without a
        // location.
        tdb_.exec(QStringLiteral("INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, INCIDENTNO, "
                                 "EXPOSURE, FDID, LOCATION_ID, INCIDENTTYPE) VALUES (%1, '%2', "
                                 "'0', '11001', %3, '%4')")
                      .arg(id)
                      .arg(number)
                      .arg(locationId ? QString::number(locationId) : QStringLiteral("NULL"))
                      .arg(type));
        tdb_.exec(QStringLiteral("INSERT INTO ALARM_STATISTICS (ID, ALARMDATE) VALUES (%1, "
                                 "'%2 10:00:00')")
                      .arg(id)
                      .arg(alarm));
        return id;
    }

    // The incident's arson module with its case fields.
    void arson(int incidentId)
    {
        // The row takes the incident's own ID and no key of its own.
        tdb_.exec(QStringLiteral("INSERT INTO ARSON (ID, CASESTATUS, IGNITIONSOURCE, CONTAINER, "
                                 "DELAYDEVICE, ENTRYMETHOD, EXTENTOFINVOLVEMENT, FUEL, "
                                 "PROPERTYOWNERSHIP) VALUES (%1, '2', '1', '3', '4', '5', '1', "
                                 "'6', '7')")
                      .arg(incidentId));
    }

    // An occupancy of a business at the location; its OCCUP_ID.
    int occupancy(int locationId, const QString& business)
    {
        // The business is a NAME row, stored first because the occupancy refers to it by
        // BUSINESS_ID.
        const int name = next("NAME_GEN");
        tdb_.exec(QStringLiteral("INSERT INTO NAME (NAME_ID, DBA, BUSINESS_FLAG) VALUES (%1, "
                                 "'%2', 1)")
                      .arg(name)
                      .arg(business));
        const int id = next("OCCUPANCY_GEN");
        tdb_.exec(QStringLiteral("INSERT INTO OCCUPANCY (OCCUP_ID, LOCATION_ID, BUSINESS_ID) "
                                 "VALUES (%1, %2, %3)")
                      .arg(id)
                      .arg(locationId)
                      .arg(name));
        return id;
    }

    // An inspection of the occupancy on the date; its INSPECTIONNO.
    int inspection(int occupId, const QString& date)
    {
        const int id = next("INSPECTION_GEN");
        tdb_.exec(QStringLiteral("INSERT INTO INSPECTIONS (INSPECTIONNO, OCCUP_ID, "
                                 "DATEOFINSPECTION) VALUES (%1, %2, '%3')")
                      .arg(id)
                      .arg(occupId)
                      .arg(date));
        return id;
    }

    // A stored investigation of the incident; its INVESTIGATIONID.
    int investigation(int incidentId, const QString& caseStatus = {})
    {
        const int id = next("INVESTIGATION_GEN");
        // ID is the incident and INVESTIGATIONID the record's own key, so one incident can have
        // several. The quotes belong to the argument: 'C' is quoted, while an empty status gives a
        // bare NULL and not the text "NULL".
        tdb_.exec(QStringLiteral("INSERT INTO INVESTIGATION (ID, INVESTIGATIONID, CASESTATUS) "
                                 "VALUES (%1, %2, %3)")
                      .arg(incidentId)
                      .arg(id)
                      .arg(caseStatus.isEmpty() ? QStringLiteral("NULL")
                                                : QStringLiteral("'%1'").arg(caseStatus)));
        return id;
    }

    // The default condition holds for every row and counts the whole table.
    QVariant count(const QString& table, const QString& where = QStringLiteral("1 = 1"))
    {
        return tdb_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where));
    }

private:
    // GEN_ID steps the generator by 1 and returns the new value. RDB$DATABASE has exactly one row,
    // so one call takes exactly one number.
    int next(const char* generator)
    {
        return tdb_
            .scalar(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE")
                        .arg(QLatin1String(generator)))
            .toInt();
    }

    TestDatabase& tdb_;
};

} // namespace fire::test
