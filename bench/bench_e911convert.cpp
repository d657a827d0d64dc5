// Converting an E911 record with 8 units into a new incident on a database filled by
// gen_incidents: each unit with its dispatch, arrival and clear and a roster of 4 on duty
// (target: under 200 ms a conversion, from Create's conversion call to its commit). The
// records, rosters and incidents the run makes are removed again; the site counter stays
// moved on by the number of runs.
// Run by hand:
//   ninja -C build gen_incidents bench_e911convert
//   build/bench/gen_incidents /tmp/e911convert.fdb 100000
//   QT_QPA_PLATFORM=offscreen build/bench/bench_e911convert /tmp/e911convert.fdb [runs]
#include "bench/BenchDatabase.h"
#include "incidents/e911/TdmE911.h"
#include "incidents/e911/TdmE911toIncident.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <vector>

using namespace fire;

namespace {

// Units are numbered from 1, so with crewSize below a run has 8 x 4 = 32 people on duty.
constexpr int units = 8;
constexpr int crewSize = 4;
// Out of the generated rows' ranges, so that the clean-up takes only the bench's own.
constexpr int firstEmployee = 900'000'000;
// Both the rosters and the alarm take their date from here, so the units are on duty on the day of
// the alarm.
const QString day = QStringLiteral("2031-06-15");

// Keys in params are the parameter names as the SQL has them, without the colon. An empty map runs
// the statement as it stands.
void run(const QString& sql, const QVariantMap& params = {})
{
    Query statement(fireDatabase, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        statement.paramByName(it.key()).setValue(it.value());
    statement.execSql();
}

// Rosters, the record's primary unit and its activity rows take their unit from here, which is
// what ties a roster's crew to a unit on the record. The names run from BX1 to BX8.
QString unit(int i)
{
    return QStringLiteral("BX%1").arg(i);
}

// Called once before the timed runs, which share these rosters. The roster's own ID is drawn first
// because its crew rows refer to it.
void makeRosters(const QString& fdid)
{
    for (int u = 1; u <= units; ++u) {
        const int rosterId = StoredProc::nextId(fireDatabase, QStringLiteral("GET_ROSTER_ID"));
        run(QStringLiteral("INSERT INTO ROSTER (ROSTER_ID, FDID, COMPANY_ID, ROSTER_DATE) VALUES "
                           "(:ID, :FDID, :COMPANY, :DAY)"),
            {{QStringLiteral("ID"), rosterId},
             {QStringLiteral("FDID"), fdid},
             {QStringLiteral("COMPANY"), unit(u)},
             {QStringLiteral("DAY"), QDateTime(QDate::fromString(day, Qt::ISODate), QTime(0, 0))}});
        // Steps of 10 keep the crews apart while crewSize is at most 10: unit 1 has 900000010 to
        // 900000013, unit 8 has 900000080 to 900000083.
        for (int m = 0; m < crewSize; ++m)
            run(QStringLiteral("INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, "
                               "EMPLOYEE_ID) VALUES (:ID, :ROSTER, :EMPLOYEE)"),
                {{QStringLiteral("ID"),
                  StoredProc::nextId(fireDatabase, QStringLiteral("GET_ROSTER_EMPLOYEE_ID"))},
                 {QStringLiteral("ROSTER"), rosterId},
                 {QStringLiteral("EMPLOYEE"), firstEmployee + u * 10 + m}});
    }
}

// Returns the ID of a new record. The fixed CADID is the mark by which cleanUp finds the record
// and the incident made from it.
int makeRecord()
{
    const int id = StoredProc::nextId(fireDatabase, QStringLiteral("GET_E911ID"));
    const QDateTime alarm(QDate::fromString(day, Qt::ISODate), QTime(14, 0));
    run(QStringLiteral("INSERT INTO E911 (ID, CADID, PRIMARY_UNIT, DATEOFALARM, BUSINESS_ID) "
                       "VALUES (:ID, 'BENCH-CONVERT', :UNIT, :ALARM, 0)"),
        {{QStringLiteral("ID"), id},
         {QStringLiteral("UNIT"), unit(1)},
         {QStringLiteral("ALARM"), alarm}});
    // The minute runs on across the three codes, so a unit's times come in order: D falls on 14:01
    // to 14:08, A on 14:09 to 14:16 and C on 14:17 to 14:24. BX1 thus gets 14:01, 14:09 and 14:17.
    int minute = 0;
    for (const char* code : {"D", "A", "C"})
        for (int u = 1; u <= units; ++u)
            run(QStringLiteral("INSERT INTO E911DETAILS (ID, DETAILID, UNIT, ACTIVITYCODE, "
                               "ACTIVITYDATE) VALUES (:ID, :DETAIL, :UNIT, :CODE, :AT)"),
                {{QStringLiteral("ID"), id},
                 {QStringLiteral("DETAIL"),
                  StoredProc::nextId(fireDatabase, QStringLiteral("GET_E911DETAILID"))},
                 {QStringLiteral("UNIT"), unit(u)},
                 {QStringLiteral("CODE"), QString::fromLatin1(code)},
                 {QStringLiteral("AT"), alarm.addSecs(60 * ++minute)}});
    return id;
}

// The incidents must go before the E911 rows, since they are found by joining the link to the
// record's CADID. Rosters carry no mark of their own and are recognised by their employee numbers.
void cleanUp()
{
    // The incidents go with their master rows; the link, apparatus and crews with them.
    run(QStringLiteral("DELETE FROM FIRE_INCIDENT_MASTER M WHERE EXISTS (SELECT 1 FROM "
                       "E911TOINCIDENT L JOIN E911 E ON E.ID = L.ID WHERE E.CADID = "
                       "'BENCH-CONVERT' AND L.INCIDENTNO = M.INCIDENTNO AND L.EXPOSURE = "
                       "M.EXPOSURE AND L.FDID = M.FDID)"));
    run(QStringLiteral("DELETE FROM E911 WHERE CADID = 'BENCH-CONVERT'"));
    run(QStringLiteral("DELETE FROM ROSTER R WHERE EXISTS (SELECT 1 FROM ROSTER_EMPLOYEE E "
                       "WHERE E.ROSTER_ID = R.ROSTER_ID AND E.EMPLOYEE_ID >= :FIRST)"),
        {{QStringLiteral("FIRST"), firstEmployee}});
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_e911convert <database file> [runs]\n");
        return 2;
    }
    const int runs = args.size() > 2 ? args.at(2).toInt() : 21;
    try {
        const auto db = bench::openBenchDatabase(args.at(1));
        // Removes what a run that ended in an exception left behind, as that skips the clean-up at
        // the end.
        cleanUp();
        TdmE911 e911;
        // The rosters are stored under this FDID, and the check after a conversion counts by it
        // too.
        const QString fdid = e911.PreferredFDID();
        makeRosters(fdid);
        std::vector<double> ms;
        int crew = 0;
        for (int i = 0; i < runs; ++i) {
            e911.SetCurrentE911Id(makeRecord());
            e911.Reload();
            // Making the record, loading it and building this object all come before the timer
            // starts, so the figure covers the conversion alone.
            TdmE911toIncident conversion(e911);
            QElapsedTimer timer;
            timer.start();
            conversion.LinkE911ToIncident();
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
            // Counts the crew rows of the new incident, outside the timed part. A printed figure
            // below 32 means the timing covered less work than intended; the last run's count is
            // the one shown.
            Query written(fireDatabase,
                          QStringLiteral("SELECT COUNT(*) FROM PERSONNELRESPONSE P JOIN "
                                         "FIRE_INCIDENT_BASE_INFORMATION B ON B.ID = P.ID WHERE "
                                         "B.INCIDENTNO = :NO AND B.FDID = :FDID"));
            written.paramByName(QStringLiteral("NO")).setValue(conversion.IncidentNo());
            written.paramByName(QStringLiteral("FDID")).setValue(fdid);
            written.open();
            crew = written.field(0).asInteger();
        }
        cleanUp();
        // Taken before the sort, which loses the order of the runs.
        const double first = ms.front();
        std::sort(ms.begin(), ms.end());
        // With 21 runs the median is ms[10], the eleventh value; an even number of runs gives the
        // upper of the two middle ones.
        std::printf("convert %d units, %d crew rows: median %.1f ms, worst %.1f ms, first run "
                    "%.1f ms (%d runs)\n",
                    units, crew, ms[ms.size() / 2], ms.back(), first, runs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_e911convert: %s\n", e.what());
        return 1;
    }
    return 0;
}
