// The incident search's first page of 20 rows, as the dialog reads it, on a database filled
// by gen_incidents: no criterion in the initial ordering, a street in the location ordering,
// one month of alarms in the department and alarm ordering. Target: under 100 ms each.
// The search reads only the master, base, location and alarm rows, so the database can be
// filled with just those (--fill N: a few minutes for a million) instead of full incidents.
// Run by hand:
//   ninja -C build bench_incidentsearch
//   build/bench/bench_incidentsearch /tmp/search.fdb --fill 1000000   (once)
//   build/bench/bench_incidentsearch /tmp/search.fdb
#include "bench/BenchDatabase.h"
#include "bench/Timings.h"
#include "db/DatabaseBuilder.h"
#include "incidents/search/IncidentSearchResult.h"
#include "incidents/search/IncidentSearchStatement.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <random>
#include <vector>

using namespace fire;

namespace {

struct Case {
    const char* name;
    IncidentSearchCriteria criteria;
    int ordering;
};

// The rows of count incidents that the search reads: five departments, ten thousand shared
// locations on twenty streets (every other block typed in lower case), alarms over 700 days from
// 2025, twenty types, five creators.
void fill(const QString& file, int count)
{
    const fb::ConnectionParams params = bench::benchParams(file);
    if (!QFile::exists(file))
        DatabaseBuilder::create(params);
    auto attachment = fb::Attachment::attach(params);
    const QStringList streets{"MAIN",   "OAK",        "PINE",   "MAPLE",  "CEDAR",
                              "ELM",    "WASHINGTON", "LAKE",   "HILL",   "PARK",
                              "RIVER",  "SPRING",     "CHURCH", "MILL",   "HIGHLAND",
                              "SUNSET", "RIDGE",      "VALLEY", "MARKET", "HARBOR"};
    const QStringList types{"111", "113", "114", "100", "321", "322", "324", "311", "412", "444",
                            "500", "511", "551", "611", "622", "651", "700", "711", "733", "745"};
    const QStringList departments{"90001", "90002", "90003", "90004", "90005"};
    constexpr int locations = 10000;
    constexpr int firstId = 10'000'000;
    std::mt19937 random(20260301u);
    const auto below = [&](int n) { return int(random() % std::uint32_t(n)); };
    {
        fb::TransactionHandle t(*attachment);
        fb::Statement fd(*attachment, t,
                         "INSERT INTO FDID (FDID, NAME, STATE) VALUES (:F, :N, 'NC')");
        for (const QString& fdid : departments) {
            fd.setParam("F", fdid);
            fd.setParam("N", QStringLiteral("Department ") + fdid);
            fd.execute(t);
        }
        fb::Statement user(*attachment, t,
                           "INSERT INTO OVUSERS (USERID, USERNAME) VALUES (:I, :N)");
        for (int i = 1; i <= 5; ++i) {
            user.setParam("I", 9000 + i);
            user.setParam("N", QStringLiteral("CLERK%1").arg(i));
            user.execute(t);
        }
        fb::Statement location(*attachment, t,
                               "INSERT INTO LOCATION (LOCATION_ID, PRIMARY_STREET_NUMBER, "
                               "STREET_NAME, STREET_SUFFIX, LEGAL_DESCRIPTION) "
                               "VALUES (:I, :NO, :S, 'ST', :L)");
        for (int i = 0; i < locations; ++i) {
            const QString street = (i / int(streets.size())) % 2
                                       ? streets.at(i % streets.size()).toLower()
                                       : streets.at(i % streets.size());
            const int number = 1 + i / int(streets.size());
            location.setParam("I", firstId + i);
            location.setParam("NO", number);
            location.setParam("S", street);
            location.setParam("L", QStringLiteral("%1 ST %2").arg(street).arg(number));
            location.execute(t);
        }
        t.commit();
    }
    std::vector<int> numbers(departments.size(), 0);
    const QDateTime start(QDate(2025, 1, 1), QTime(0, 0));
    std::unique_ptr<fb::TransactionHandle> t;
    std::unique_ptr<fb::Statement> master, base, alarm;
    for (int i = 0; i < count; ++i) {
        if (i % 10000 == 0) {
            if (t)
                t->commit();
            t = std::make_unique<fb::TransactionHandle>(*attachment);
            if (!master) {
                master = std::make_unique<fb::Statement>(
                    *attachment, *t,
                    "INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID, USERID) "
                    "VALUES (:NO, '0', :F, :U)");
                base = std::make_unique<fb::Statement>(
                    *attachment, *t,
                    "INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, INCIDENTNO, EXPOSURE, FDID, "
                    "LOCATION_ID, INCIDENTTYPE, SHIFT) VALUES (:I, :NO, '0', :F, :L, :T, 'A')");
                alarm = std::make_unique<fb::Statement>(
                    *attachment, *t,
                    "INSERT INTO ALARM_STATISTICS (ID, ALARMDATE, ARRIVALDATE, CLEAREDDATE) "
                    "VALUES (:I, :A, :R, :C)");
            }
        }
        const int department = below(int(departments.size()));
        const QString fdid = departments.at(department);
        const QString number =
            QStringLiteral("%1").arg(++numbers[size_t(department)], 7, 10, QLatin1Char('0'));
        master->setParam("NO", number);
        master->setParam("F", fdid);
        master->setParam("U", 9001 + below(5));
        master->execute(*t);
        base->setParam("I", firstId + i);
        base->setParam("NO", number);
        base->setParam("F", fdid);
        base->setParam("L", firstId + below(locations));
        base->setParam("T", types.at(below(int(types.size()))));
        base->execute(*t);
        const QDateTime at = start.addSecs(qint64(below(700)) * 86400 + below(86400));
        alarm->setParam("I", firstId + i);
        alarm->setParam("A", at);
        alarm->setParam("R", at.addSecs(300 + below(600)));
        alarm->setParam("C", at.addSecs(3600 + below(3600)));
        alarm->execute(*t);
        if ((i + 1) % 100000 == 0)
            std::printf("%d incidents\n", i + 1);
    }
    if (t)
        t->commit();
    master.reset();
    base.reset();
    alarm.reset();
    attachment->detach();
}

// Milliseconds from running the statement to holding its first page.
double firstPage(Database& db, const IncidentSearchStatement& statement, int& rows)
{
    IncidentSearchResult result;
    const double ms = bench::Timings::measure([&] { result.open(db, statement); });
    rows = result.rowCount();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_incidentsearch <database file from gen_incidents>\n");
        return 2;
    }
    try {
        if (args.size() > 3 && args.at(2) == QLatin1String("--fill")) {
            QElapsedTimer clock;
            clock.start();
            fill(args.at(1), args.at(3).toInt());
            std::printf("filled in %lld s\n", clock.elapsed() / 1000);
        }
        const auto db = bench::openBenchDatabase(args.at(1));
        Query count(fireDatabase,
                    IncidentSearchStatement::Count(QStringLiteral("VIEWSEARCHINCIDENT")));
        const double countMs = bench::Timings::measure([&] { count.open(); });
        std::printf("%s incidents (counted in %.0f ms)\n", qPrintable(count.field(0).asString()),
                    countMs);

        IncidentSearchCriteria street;
        street.streets = QStringList{QStringLiteral("main")};
        IncidentSearchCriteria month;
        month.hasDates = true;
        month.beginDate = QDateTime(QDate(2025, 6, 1), QTime(0, 0));
        month.endDate = QDateTime(QDate(2025, 6, 30), QTime(23, 59, 59));
        const std::vector<Case> cases{
            {"no criterion, ordering 0", {}, 0},
            {"street main, ordering 1", street, 1},
            {"June 2025, ordering 6", month, 6},
        };
        for (const Case& c : cases) {
            const IncidentSearchStatement statement = IncidentSearchStatement::Build(
                QStringLiteral("VIEWSEARCHINCIDENT"), c.criteria, c.ordering);
            int rows = 0;
            const double first = firstPage(*db, statement, rows);
            bench::Timings times;
            for (int i = 0; i < 10; ++i)
                times.add(firstPage(*db, statement, rows));
            std::printf("%-26s first %.1f ms, then median %.1f ms, worst %.1f ms, %d rows "
                        "(target under 100 ms)\n  %s\n",
                        c.name, first, times.median(), times.worst(), rows,
                        qPrintable(statement.sql));
        }
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
