// The department window opened on 50 departments of 20 stations each (target: under
// 150 ms), and "Select Districts" with 500 districts of 20 departments, from OK to
// committed (target: under 200 ms). The file is made and filled on first use.
// Run by hand:
//   ninja -C build bench_organisation
//   QT_QPA_PLATFORM=offscreen build/bench/bench_organisation /tmp/organisation.fdb
#include "bench/BenchDatabase.h"
#include "bench/Timings.h"
#include "core/organisation/TdmBatallion.h"
#include "core/organisation/TdmDepartments.h"
#include "core/organisation/TfmFDID.h"
#include "db/DatabaseBuilder.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <cstdio>
#include <QApplication>
#include <QFile>

using namespace fire;

namespace {

// These give 1,000 stations, and 25 districts to each of the first 20 departments.
// districtDepartments must not exceed departments, or districts would name departments that fill
// never inserts.
constexpr int departments = 50;
constexpr int stationsPerDepartment = 20;
constexpr int districtDepartments = 20;
constexpr int districts = 500;

// The key of a department as text, from 31000 for index 0 to 31049 for the last. Both the stations
// and the districts build their FDID through it.
QString department(int index)
{
    return QString::number(31000 + index);
}

// The caller keeps the statement, so one object serves many rows with new values each time. Each
// key of the map must be a parameter of that statement.
void run(Query& statement, const QVariantMap& values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        statement.paramByName(it.key()).setValue(it.value());
    statement.execSql();
}

// Creates the database file, then connects and fills it in one transaction. The queries go by the
// name fireDatabase, so the connection has to be open before they are made. It ends with this
// function, and main opens its own.
void fill(const QString& file)
{
    DatabaseBuilder::create(bench::benchParams(file));
    const auto db = bench::openBenchDatabase(file);
    Transaction transaction(*db);
    Query fdid(fireDatabase, QStringLiteral("INSERT INTO FDID (FDID, NAME, CITY, ZIP) "
                                            "VALUES (:FDID, :NAME, 'CITY', '02110')"));
    Query station(fireDatabase,
                  QStringLiteral("INSERT INTO STATION (COMPANYID, FDID, NAME, DISTRICT) VALUES "
                                 "(:COMPANYID, :FDID, :NAME, 0)"));
    for (int d = 0; d < departments; ++d) {
        run(fdid, {{QStringLiteral("FDID"), department(d)},
                   {QStringLiteral("NAME"), QStringLiteral("DEPARTMENT %1").arg(d)}});
        // Station keys E1 to E20 repeat in each department, so only COMPANYID and FDID together
        // tell a station.
        for (int s = 0; s < stationsPerDepartment; ++s)
            run(station, {{QStringLiteral("COMPANYID"), QStringLiteral("E%1").arg(s + 1)},
                          {QStringLiteral("FDID"), department(d)},
                          {QStringLiteral("NAME"), QStringLiteral("STATION %1").arg(s + 1)}});
    }
    Query battalion(fireDatabase,
                    QStringLiteral("INSERT INTO BATALLION (BATALLION_ID, BATALLION, FDID) VALUES "
                                   "(1, 'FIRST', :FDID)"));
    run(battalion, {{QStringLiteral("FDID"), department(0)}});
    Query district(fireDatabase,
                   QStringLiteral("INSERT INTO DISTRICT (DISTRICT_ID, DISTRICT, FDID, "
                                  "BATALLION_ID) VALUES (:ID, :NAME, :FDID, :BATALLION)"));
    // Names repeat after 25 districts and departments after 20, so both coincide again only after
    // 100: districts 1 and 101 are both "DISTRICT 1" of 31001. Odd ids start in battalion 1, even
    // ones with 0.
    for (int i = 1; i <= districts; ++i)
        run(district, {{QStringLiteral("ID"), i},
                       {QStringLiteral("NAME"), QStringLiteral("DISTRICT %1").arg(i % 25)},
                       {QStringLiteral("FDID"), department(i % districtDepartments)},
                       {QStringLiteral("BATALLION"), i % 2}});
    transaction.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_organisation <database file>\n");
        return 2;
    }
    try {
        // An existing file is used as it stands. After changing the constants or fill, delete it,
        // or the old rows are measured.
        if (!QFile::exists(args.at(1)))
            fill(args.at(1));
        const auto db = bench::openBenchDatabase(args.at(1));

        bench::Timings opening;
        for (int i = 0; i < 20; ++i) {
            // The module and the window are built anew each round, before the clock starts, so the
            // figure covers showing and painting alone.
            TdmDepartments dm;
            TfmFDID window(dm);
            opening.add(bench::Timings::measure([&] {
                window.show();
                QApplication::processEvents();
            }));
            window.reject();
        }
        std::printf("department window, %d departments of %d stations: median %.1f ms, slowest "
                    "%.1f ms (target under 150 ms)\n",
                    departments, stationsPerDepartment, opening.median(), opening.worst());

        TdmBatallion dm;
        dm.OpenAll();
        // Battalion 1, the only one filled, has to be the current one before AssignDistricts is
        // given a bare list of ids.
        dm.LocateBattalion(1);
        bench::Timings assigning;
        for (int i = 0; i < 20; ++i) {
            // Every other run moves a different half of the districts to the battalion.
            QList<int> ids;
            // Round 0 takes the even ids 2 to 500, round 1 the odd ids 1 to 499, 250 each time.
            // Taking the same half again would leave little to change. On a fresh file the even
            // ones start outside battalion 1, so round 0 has real work too.
            for (int id = 1; id <= districts; ++id)
                if (id % 2 == i % 2)
                    ids << id;
            assigning.add(bench::Timings::measure([&] { dm.AssignDistricts(ids); }));
        }
        dm.CloseAll();
        std::printf("\"Select Districts\" OK, %d districts of %d departments: median %.1f ms, "
                    "slowest %.1f ms (target under 200 ms)\n",
                    districts, districtDepartments, assigning.median(), assigning.worst());
    } catch (const std::exception& e) {
        // Failures in filling, opening and measuring all end here with exit code 1. Code 2 is kept
        // for a missing argument.
        std::fprintf(stderr, "bench_organisation: %s\n", e.what());
        return 1;
    }
    return 0;
}
