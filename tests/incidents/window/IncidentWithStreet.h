// An exposure stored by the incident fixture, given a street location on ZIP 28801 as an
// incident saved through the window has one.
#pragma once

#include "tests/support/IncidentFixture.h"
#include "tests/support/TestEnvironment.h"

namespace fire::test {

inline StoredIncident storeWithStreet(TestDatabase& tdb, const QString& description)
{
    const StoredIncident stored = IncidentFixture().store(description);
    const int locationId = 9000 + stored.id;
    tdb.exec(QStringLiteral("INSERT INTO LOCATION (LOCATION_ID, ZIP_CODE, PRIMARY_STREET_NUMBER, "
                            "STREET_NAME) VALUES (%1, '28801', 12, 'MAIN')")
                 .arg(locationId));
    tdb.exec(QStringLiteral("UPDATE FIRE_INCIDENT_BASE_INFORMATION SET LOCATION_ID = %1 WHERE "
                            "ID = %2")
                 .arg(locationId)
                 .arg(stored.id));
    return stored;
}

// The ZIP code the street lies in.
inline void addStreetZip(TestDatabase& tdb)
{
    tdb.exec(QStringLiteral("INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('28801', "
                            "'Quellin', 'NC')"));
}

} // namespace fire::test
