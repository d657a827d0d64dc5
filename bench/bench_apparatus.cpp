// The apparatus of an incident on a generated database (default 100,000 incidents with
// their apparatus and crews, topped up to three apparatus each; a unit row for every vehicle
// id they name): opening the list
// "Select Apparatus Record to View" and opening one apparatus in "Apparatus Response", each
// from making the window to its first paint (target: under 150 ms each). The file is made
// and filled on first use; later runs reuse it.
// Run by hand:
//   ninja -C build bench_apparatus
//   QT_QPA_PLATFORM=offscreen build/bench/bench_apparatus /tmp/apparatus.fdb [incidents]
#include "bench/BenchDatabase.h"
#include "bench/IncidentGenerator.h"
#include "bench/Timings.h"
#include "incidents/apparatus/TdmApparatusResponse.h"
#include "incidents/apparatus/TfmApparatusResponse.h"
#include "incidents/apparatus/TfmSelectList.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <vector>

using namespace fire;

namespace {

struct Incident {
    int id = 0;
    QString fdid;
};

void run(const QString& sql)
{
    Query statement(fireDatabase, sql);
    statement.execSql();
}

double apparatusPerIncident()
{
    Query q(fireDatabase,
            QStringLiteral("SELECT CAST((SELECT COUNT(*) FROM APPARATUSRESPONSE) AS DOUBLE "
                           "PRECISION) / NULLIF((SELECT COUNT(*) FROM "
                           "FIRE_INCIDENT_BASE_INFORMATION), 0) FROM RDB$DATABASE"));
    q.open();
    return q.field(0).value().toDouble();
}

// The generator gives an incident one to four apparatus: every incident is topped up to
// three (reserve units R1 to R3), and every vehicle id gets its unit row, so the list reads
// the unit texts as it does in use.
void topUpToThree()
{
    for (int reserve = 1; reserve <= 3; ++reserve)
        run(QStringLiteral("INSERT INTO APPARATUSRESPONSE (ID, APPARATUSNO, FDID, APPARATUSID, "
                           "APPARATUSUSE, SENTFLAG, NUMBERPEOPLE, INSERVICEDATE) SELECT B.ID, "
                           "GEN_ID(APPARATUSNO_GEN, 1), B.FDID, 'R%1', '0', 1, 0, A.ALARMDATE "
                           "FROM FIRE_INCIDENT_BASE_INFORMATION B LEFT JOIN ALARM_STATISTICS A "
                           "ON A.ID = B.ID WHERE (SELECT COUNT(*) FROM APPARATUSRESPONSE R "
                           "WHERE R.ID = B.ID) < 3")
                .arg(reserve));
    run(QStringLiteral("INSERT INTO UNIT_TYPES (TYPE_DESC) SELECT 'Engine' FROM RDB$DATABASE "
                       "WHERE NOT EXISTS (SELECT 1 FROM UNIT_TYPES)"));
    run(QStringLiteral("INSERT INTO UNITS (FDID, VEHICLE_ID, UNIT_DESC, UNIT_TYPE_ID) SELECT "
                       "DISTINCT TRIM(R.FDID), R.APPARATUSID, 'Unit ' || R.APPARATUSID, (SELECT "
                       "MIN(UNIT_TYPE_ID) FROM UNIT_TYPES) FROM APPARATUSRESPONSE R WHERE NOT "
                       "EXISTS (SELECT 1 FROM UNITS U WHERE U.FDID = TRIM(R.FDID) AND "
                       "U.VEHICLE_ID = R.APPARATUSID)"));
}

std::vector<Incident> sample(int count)
{
    Query q(fireDatabase,
            QStringLiteral("SELECT FIRST %1 B.ID, B.FDID FROM FIRE_INCIDENT_BASE_INFORMATION B "
                           "WHERE MOD(B.ID, 997) = 0 AND EXISTS (SELECT 1 FROM "
                           "APPARATUSRESPONSE R WHERE R.ID = B.ID) ORDER BY B.ID")
                .arg(count));
    q.open();
    std::vector<Incident> all;
    for (; !q.eof(); q.next())
        all.push_back({q.field(0).asInteger(), q.field(1).asString()});
    return all;
}

// Milliseconds to the first paint of the list, then of its first apparatus.
std::pair<double, double> open(const Incident& incident)
{
    TdmApparatusResponse dm;
    dm.IncidentId = incident.id;
    dm.FDID = incident.fdid;
    QElapsedTimer timer;
    timer.start();
    TfmSelectList list(dm, nullptr);
    list.show();
    QApplication::processEvents();
    const double listMs = bench::Timings::elapsedMs(timer);

    timer.restart();
    dm.OpenAppResp();
    dm.OpenActions();
    double detailMs = 0;
    {
        TfmApparatusResponse detail(dm, &list);
        detail.show();
        QApplication::processEvents();
        detailMs = bench::Timings::elapsedMs(timer);
        detail.reject();
    }
    list.reject();
    return {listMs, detailMs};
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_apparatus <database file> [incidents]\n");
        return 2;
    }
    try {
        if (!QFile::exists(args.at(1)))
            bench::IncidentGenerator::fillNewDatabase(
                bench::benchParams(args.at(1)), args.size() > 2 ? args.at(2).toInt() : 100'000,
                20260415u);
        const auto db = bench::openBenchDatabase(args.at(1));
        if (apparatusPerIncident() < 2.9) {
            QElapsedTimer clock;
            clock.start();
            topUpToThree();
            std::printf("topped up to three apparatus an incident in %lld ms\n", clock.elapsed());
        }
        const std::vector<Incident> incidents = sample(40);
        if (incidents.empty()) {
            std::fprintf(stderr, "no apparatus in %s\n", qPrintable(args.at(1)));
            return 1;
        }
        open(incidents.front()); // code lists and statements warm
        bench::Timings lists, details;
        for (const Incident& incident : incidents) {
            const auto [listMs, detailMs] = open(incident);
            lists.add(listMs);
            details.add(detailMs);
        }
        Query apparatus(fireDatabase, QStringLiteral("SELECT COUNT(*) FROM APPARATUSRESPONSE"));
        apparatus.open();
        std::printf("%d apparatus rows, %.2f an incident\n", apparatus.field(0).asInteger(),
                    apparatusPerIncident());
        bench::report("apparatus list", lists, 150);
        bench::report("apparatus window", details, 150);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_apparatus: %s\n", e.what());
        return 1;
    }
    return 0;
}
