// Locations and occupancies the occupancy tests search and edit, in a test database, with the
// occupancy data modules made as the launchers make them.
#pragma once

#include "core/app/TdmMain.h"
#include "prevention/occupancy/OccupancyModules.h"
#include "tests/support/TestEnvironment.h"

#include <memory>
#include <QCoreApplication>
#include <QString>

namespace fire::test {

struct OccupancyFixture {
    static constexpr int userId = 7;

    TestSettings settings;
    // Made before the test database, which then is the connection "FIRE" the program uses.
    std::unique_ptr<TdmMain> main = std::make_unique<TdmMain>();
    TestDatabase tdb;
    std::unique_ptr<OccupancyModules> modules;

    OccupancyFixture()
    {
        main->UserID = userId;
        dmMain = main.get();
        tdb.exec(QStringLiteral("INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES "
                                "('27601', 'RALEIGH', 'NC')"));
        tdb.exec(QStringLiteral("INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES "
                                "('27502', 'APEX', 'NC')"));
        modules = std::make_unique<OccupancyModules>(QCoreApplication::instance());
    }
    ~OccupancyFixture()
    {
        modules.reset();
        dmMain = nullptr;
        main.reset();
    }

    // A location with its one-line text as the location lookup makes it.
    void addLocation(int id, int number, const QString& street, const QString& zip = "27601")
    {
        tdb.exec(QStringLiteral("INSERT INTO LOCATION (LOCATION_ID, PRIMARY_STREET_NUMBER, "
                                "STREET_NAME, ZIP_CODE, LEGAL_DESCRIPTION) VALUES "
                                "(%1, %2, '%3', '%4', '%3 %2 ')")
                     .arg(id)
                     .arg(number)
                     .arg(street, zip));
        tdb.exec(QStringLiteral("SET GENERATOR LOCATION_GEN TO %1").arg(id));
    }
    // An occupancy at a location, its business a NAME row of its own (key 1000 + id).
    void addOccupancy(int occupId, int locationId, const QString& dba)
    {
        tdb.exec(QStringLiteral("INSERT INTO NAME (NAME_ID, BUSINESS_FLAG, DBA) VALUES "
                                "(%1, 1, '%2')")
                     .arg(1000 + occupId)
                     .arg(dba));
        tdb.exec(QStringLiteral("INSERT INTO OCCUPANCY (OCCUP_ID, LOCATION_ID, BUSINESS_ID, "
                                "BUSINESSSTATUS) VALUES (%1, %2, %3, 'No')")
                     .arg(occupId)
                     .arg(locationId)
                     .arg(1000 + occupId));
        // Later keys come after the fixture's.
        tdb.exec(QStringLiteral("SET GENERATOR OCCUPANCY_GEN TO %1").arg(occupId));
        tdb.exec(QStringLiteral("SET GENERATOR NAME_GEN TO %1").arg(1000 + occupId));
    }
    int count(const QString& sql) { return tdb.scalar(sql).toInt(); }
};

} // namespace fire::test
