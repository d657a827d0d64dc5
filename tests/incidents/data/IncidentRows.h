// Small fixtures of the incident data tests: a department with stations, stored exposures
// with their basic rows; the numbering input boxes are answered by answerBoxes.
#pragma once

#include "incidents/data/TdmNewFireAdmin.h"
#include "tests/support/InputBoxAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"

#include <QStringList>

namespace fire::test {

// Each station code serves as the company ID and as part of the name: "E1" becomes "Station E1",
// the text the incident data test expects as COMPANYNAME.
inline void addDepartment(TestDatabase& tdb, const QString& fdid, const QString& name,
                          const QStringList& stations = {})
{
    tdb.exec(QStringLiteral("INSERT INTO FDID (FDID, NAME, STATE) VALUES ('%1', '%2', 'NC')")
                 .arg(fdid, name));
    for (const QString& station : stations)
        tdb.exec(QStringLiteral("INSERT INTO STATION (COMPANYID, FDID, NAME) "
                                "VALUES ('%1', '%2', 'Station %1')")
                     .arg(station, fdid));
}

// A stored exposure with its base row (ID id) and one address, alarm, call-summary and
// approval row, as a saved incident has them.
inline void addExposure(TestDatabase& tdb, const QString& fdid, const QString& number,
                        const QString& exposure, int id, const QString& incidentType = "111")
{
    // The master row always names company E1, so a test that looks at the company name has to give
    // addDepartment() that station.
    tdb.exec(QStringLiteral("INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID, "
                            "COMPANY_ID, USERID) VALUES ('%1', '%2', '%3', 'E1', 1)")
                 .arg(number, exposure, fdid));
    // The ID goes in through an arg() of its own, which fills %1, the lowest number; the call with
    // several strings then fills %2 to %5. LOCATION_ID 0 means that no location is linked yet. The
    // fatality and injury counts are 0, 1, 2 and 3, so values landing in the wrong column are
    // noticed.
    tdb.exec(QStringLiteral(
                 "INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, INCIDENTNO, EXPOSURE, FDID, "
                 "LOCATION_ID, TRANSACTIONTYPE, INCIDENTTYPE, WILDLANDFLAG, MUTUALAID, SHIFT, "
                 "DISTRICT, RESOURCEFORMUSED, PROPERTYLOSS, CONTENTSLOSS, PROPERTYVALUE, "
                 "CONTENTSVALUE, FIRESERVICEFATALITIES, OTHERFATALITIES, FIRESERVICEINJURIES, "
                 "OTHERINJURIES, DETECTORALERTEDOCCUPANTS, HAZARDOUSMATERIALSRELEASED, "
                 "MIXEDPROPERTYUSE, PROPERTYUSE, JURISDICTION, INCIDENTSTATUS) VALUES "
                 "(%1, '%2', '%3', '%4', 0, 'A', '%5', 1, '3', 'B', 'D7', 1, 1500, 250, 90000, "
                 "12000, 0, 1, 2, 3, '1', '2', 'NN', '419', '7', '0')")
                 .arg(id)
                 .arg(number, exposure, fdid, incidentType));
    tdb.exec(QStringLiteral("INSERT INTO INCIDENTADDRESS (ID, CENSUSTRACT, LOCATIONTYPE, "
                            "DIRECTIONS, CROSSSTREET, USNATIONALGRID) VALUES "
                            "(%1, '1234.5', '1', 'Behind the mill', 'ELM ST', '17SPV')")
                 .arg(id));
    // The times rise from the alarm at 10:00 to the last unit cleared at 11:15, so they also agree
    // with each other.
    tdb.exec(QStringLiteral("INSERT INTO ALARM_STATISTICS (ID, ALARMDATE, DISPATCHDATE, "
                            "ENROUTEDATE, ARRIVALDATE, CONTROLLEDDATE, CLEAREDDATE) VALUES "
                            "(%1, '2024-03-01 10:00:00', '2024-03-01 10:01:00', "
                            "'2024-03-01 10:02:00', '2024-03-01 10:07:00', "
                            "'2024-03-01 10:30:00', '2024-03-01 11:15:00')")
                 .arg(id));
    tdb.exec(QStringLiteral("INSERT INTO CALL_SUMMARY (ID, NOOFALARMS, "
                            "RESOURCECOUNTINCMUTUALAID, NOOFSUPPRESSIONPERSONNEL, "
                            "NOOFEMSPERSONNEL, NOOFOTHERPERSONNEL, NOOFSUPPRESSIONAPPARATUS, "
                            "NOOFEMSAPPARATUS, NOOFOTHERAPPARATUS) VALUES "
                            "(%1, 1, 0, 12, 2, 1, 3, 1, 0)")
                 .arg(id));
    // The approval takes the exposure's ID as its own key. Both person columns are 0, which
    // matches nobody, so the reporting person and the officer in charge start out empty.
    tdb.exec(QStringLiteral("INSERT INTO INCIDENTAPPR (ID, INCIDENTAPPROVALID, AUTHORITYTYPE, "
                            "PERSONNEL_ID, OFFICERINCHARGE) VALUES (%1, %1, '1', 0, 0)")
                 .arg(id));
}

// Rows of the exposure with base ID id that the copy carries over: aid, actions, people.
inline void addCopiedRows(TestDatabase& tdb, int id, int aid, int actions, int people)
{
    // The aid key is the exposure's ID times ten plus the running number: for ID 900 the first row
    // gets 9001, department 90001 and incident number 779001. Up to ten rows per exposure, the
    // keys of neighbouring IDs stay apart.
    for (int i = 1; i <= aid; ++i)
        tdb.exec(QStringLiteral("INSERT INTO INCIDENTAID (ID, INCIDENTAIDID, FDIDAID, FDIDSTATE, "
                                "DEPARTMENTALINCIDENTNO) VALUES (%1, %2, '9%3', 'SC', '77%2')")
                     .arg(id)
                     .arg(id * 10 + i)
                     .arg(i, 4, 10, QLatin1Char('0')));
    // There are four codes to draw from, so actions may be at most 4.
    const QStringList codes{QStringLiteral("00"), QStringLiteral("11"), QStringLiteral("UU"),
                            QStringLiteral("93")};
    for (int i = 0; i < actions; ++i)
        tdb.exec(QStringLiteral("INSERT INTO ACTION_TAKEN (ID, ACTIONTAKEN) VALUES (%1, '%2')")
                     .arg(id)
                     .arg(codes.at(i)));
    // The sequence numbers run 507, 514, 521 and so on, not 1, 2, 3, so code that renumbers the
    // people or takes a sequence for a position shows up. The same number also serves as name,
    // address and phone ID.
    for (int i = 1; i <= people; ++i)
        tdb.exec(QStringLiteral("INSERT INTO INCIDENTPEOPLE (ID, SEQUENCE, PERSONTYPE, NAME_ID, "
                                "ADDRESS_ID, PHONE_NUMBER_ID) VALUES (%1, %2, 'O', %2, %2, %2)")
                     .arg(id)
                     .arg(500 + i * 7));
}

// A new exposure of the open module, its master and base row posted but not written; the
// base row's ID.
inline int startNewExposure(TdmNewFireAdmin& dm, const QString& fdid, const QString& number)
{
    Query& master = dm.tqFireIncidentMaster;
    master.append();
    master.fieldByName(QStringLiteral("INCIDENTNO")).setAsString(number);
    master.fieldByName(QStringLiteral("EXPOSURE")).setAsString(QStringLiteral("0"));
    master.fieldByName(QStringLiteral("FDID")).setAsString(fdid);
    // The master is posted before the base row is appended, because the new base row copies its
    // incident number, exposure and department from it.
    master.post();
    dm.tqIncident.append();
    // The ID is drawn when the row is appended, so it can be read before the post.
    const int id = dm.tqIncident.fieldByName(QStringLiteral("ID")).asInteger();
    dm.tqIncident.post();
    return id;
}

} // namespace fire::test
