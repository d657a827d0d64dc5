// The personnel picker "Select Personnel Members" on a generated register: 5,000 members in
// 20 departments and a 90-day duty roster of every company and day. Each case runs the
// search the search form would hand over and paints the list (target: under 100 ms), beside
// isql-fb reading every row of the same statements on the same file, and the ratio. The
// file is made and filled on first use; later runs reuse it.
// Run by hand:
//   ninja -C build bench_personnelpicker
//   QT_QPA_PLATFORM=offscreen build/bench/bench_personnelpicker /tmp/personnel.fdb
#include "bench/BenchDatabase.h"
#include "bench/EngineFigures.h"
#include "bench/Timings.h"
#include "core/personnelpicker/TfmSelectPersonnel.h"
#include "db/DatabaseBuilder.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/DBGrid.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <vector>

using namespace fire;

namespace {

constexpr int departments = 20;
constexpr int membersPerDepartment = 250;
constexpr int rosterDays = 90;
const QDate firstDay(2026, 1, 1);

// Both fill() and the search cases take department numbers from here, so the searches ask for
// departments that exist. The index must stay between 0 and 19, giving 21000 to 21019.
QString department(int index)
{
    return QString::number(21000 + index);
}

// Members: companies E1 to E5, shifts A to C, one in 25 retired, one in 31 a volunteer.
// Rosters: each company of each department every day with the members of the day's shift,
// one in ten of them absent.
void fill(const QString& file)
{
    QElapsedTimer clock;
    clock.start();
    DatabaseBuilder::create(bench::benchParams(file));
    const auto db = bench::openBenchDatabase(file);
    Transaction transaction(*db);
    Query name(fireDatabase,
               QStringLiteral("INSERT INTO NAME (NAME_ID, FIRST_NAME, LAST_NAME) VALUES "
                              "(:NAME_ID, :FIRST_NAME, :LAST_NAME)"));
    Query member(fireDatabase,
                 QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, "
                                "STATUSCDE, SHIFTCDE, COMPANY_ID) VALUES (:ID, :FDID, "
                                ":PERSONNELNO, :NAME_ID, :STATUSCDE, :SHIFTCDE, :COMPANY_ID)"));
    const QString shifts[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    int id = 0;
    for (int d = 0; d < departments; ++d)
        for (int p = 0; p < membersPerDepartment; ++p) {
            ++id;
            // The offset keeps name keys apart from member IDs: member 1 has name 500001. A join
            // that mixed up the two would find no rows instead of seeming to work.
            name.paramByName(QStringLiteral("NAME_ID")).setValue(500000 + id);
            name.paramByName(QStringLiteral("FIRST_NAME"))
                .setValue(QStringLiteral("FIRST%1").arg(id * 7 % 97));
            // The first number takes one of 211 values and the ID after the X makes the name
            // unique: member 1 is LAST13X1, member 211 is LAST0X211.
            name.paramByName(QStringLiteral("LAST_NAME"))
                .setValue(QStringLiteral("LAST%1X%2").arg(id * 13 % 211).arg(id));
            name.execSql();
            member.paramByName(QStringLiteral("ID")).setValue(id);
            member.paramByName(QStringLiteral("FDID")).setValue(department(d));
            // Personnel numbers restart at 0001 in each department, so they identify a member only
            // together with the FDID.
            member.paramByName(QStringLiteral("PERSONNELNO"))
                .setValue(QStringLiteral("%1").arg(p + 1, 4, 10, QLatin1Char('0')));
            member.paramByName(QStringLiteral("NAME_ID")).setValue(500000 + id);
            // The test for 25 comes first, so a member divisible by both numbers, such as 775, is
            // retired. That leaves 200 retired members and 155 volunteers.
            member.paramByName(QStringLiteral("STATUSCDE"))
                .setValue(id % 25 == 0   ? QStringLiteral("2")
                          : id % 31 == 0 ? QStringLiteral("4")
                                         : QStringLiteral("1"));
            // Shift repeats every 3 members and company every 5. As 3 and 5 share no factor, all
            // 15 pairs occur in each department, with 16 or 17 members each, and no roster stays
            // empty.
            member.paramByName(QStringLiteral("SHIFTCDE")).setValue(shifts[p % 3]);
            member.paramByName(QStringLiteral("COMPANY_ID"))
                .setValue(QStringLiteral("E%1").arg(p % 5 + 1));
            member.execSql();
        }
    Query roster(fireDatabase,
                 QStringLiteral("INSERT INTO ROSTER (ROSTER_ID, FDID, COMPANY_ID, SHIFTCDE, "
                                "ROSTER_DATE) VALUES (:ROSTER_ID, :FDID, :COMPANY_ID, :SHIFTCDE, "
                                ":ROSTER_DATE)"));
    // 20 departments, 90 days and 5 companies make 9,000 rosters.
    int rosterId = 0;
    for (int d = 0; d < departments; ++d)
        for (int day = 0; day < rosterDays; ++day)
            for (int c = 1; c <= 5; ++c) {
                roster.paramByName(QStringLiteral("ROSTER_ID")).setValue(++rosterId);
                roster.paramByName(QStringLiteral("FDID")).setValue(department(d));
                roster.paramByName(QStringLiteral("COMPANY_ID"))
                    .setValue(QStringLiteral("E%1").arg(c));
                // All companies have the same shift on a given day: the first day is A, the fourth
                // A again.
                roster.paramByName(QStringLiteral("SHIFTCDE")).setValue(shifts[day % 3]);
                roster.paramByName(QStringLiteral("ROSTER_DATE"))
                    .setValue(QDateTime(firstDay.addDays(day), QTime(0, 0)));
                roster.execSql();
            }
    // The engine joins members to rosters itself, which spares a statement per row. Each day
    // brings in the third of a department that has the day's shift, so three days cover its 250
    // members once and 90 days give 7,500 rows, or 150,000 for 20 departments. Member 4 on roster
    // 6 adds up to 10 and is absent; with no ELSE, the others get a null.
    Query(fireDatabase,
          QStringLiteral("INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, EMPLOYEE_ID, "
                         "ABSENT) SELECT GEN_ID(ROSTER_EMPLOYEE_GEN, 1), R.ROSTER_ID, P.ID, "
                         "CASE WHEN MOD(P.ID + R.ROSTER_ID, 10) = 0 THEN 'Y' END "
                         "FROM ROSTER R JOIN PERSONNEL P ON P.FDID = R.FDID AND "
                         "P.COMPANY_ID = R.COMPANY_ID AND P.SHIFTCDE = R.SHIFTCDE"))
        .execSql();
    transaction.commit();
    Query count(fireDatabase, QStringLiteral("SELECT COUNT(*) FROM ROSTER_EMPLOYEE"));
    count.open();
    std::printf("filled %s: %d members, %d roster rows in %lld ms\n", qPrintable(file),
                departments * membersPerDepartment, count.field(0).asInteger(), clock.elapsed());
}

// A search to time: its title in the report and a function that makes the criteria for run number
// i, so that repeated searches differ.
struct Case {
    const char* what;
    std::function<PersonnelCriteria(int)> criteria;
};

// Milliseconds from the search to the painted list, and the rows listed.
std::pair<double, int> show(TfmSelectPersonnel& window, const PersonnelCriteria& criteria)
{
    // grab() paints the list before it returns, so the time ends with the rows drawn. The row
    // count is read after the clock has stopped.
    const double ms = bench::Timings::measure([&] {
        window.Search(criteria);
        window.DBGrid1()->grab();
    });
    return {ms, window.DBGrid1()->model()->rowCount()};
}

// The statement of the list shown, with its values written in, as isql-fb takes it.
QString listedStatement(const TfmSelectPersonnel& window)
{
    // The cast gives null for a dataset that is not a Query, so this may be called only after a
    // search has put a Query behind the list.
    auto* query = qobject_cast<Query*>(window.dsPersonnel.dataSet());
    QList<QPair<QString, QVariant>> values;
    for (int i = 0; i < query->params().count(); ++i)
        values.append({query->params().at(i).name(), query->params().at(i).value()});
    return bench::EngineFigures::withLiterals(query->sql(), values);
}

// The results of one case: rows is the sum over its searches, turned into an average when printed,
// and statements holds one entry per search for isql-fb to run.
struct Measured {
    bench::Timings times;
    int rows = 0;
    QStringList statements;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_personnelpicker <database file>\n");
        return 2;
    }
    try {
        if (!QFile::exists(args.at(1)))
            fill(args.at(1));
        const auto db = bench::openBenchDatabase(args.at(1));
        const std::vector<Case> cases{
            {"register of a department",
             [](int i) {
                 PersonnelCriteria c;
                 c.FDID = department(i % departments);
                 return c;
             }},
            {"register by last name, every department",
             [](int i) {
                 PersonnelCriteria c;
                 // Asks for LAST1 to LAST20. No stored name is exactly that, since each goes on
                 // with an X and the ID, so rows come only from matching the start of a name.
                 c.LastName = QStringLiteral("LAST%1").arg(i % 20 + 1);
                 c.AllPersonnel = true;
                 return c;
             }},
            {"roster of a department and day",
             [](int i) {
                 PersonnelCriteria c;
                 c.UseRoster = true;
                 c.FDID = department(i % departments);
                 // The remainder keeps the day inside the 90 rostered ones: search 13 gives 91,
                 // which wraps to the second day. 7 and 90 share no factor, so the 40 searches
                 // fall on 40 different days.
                 c.RosterDate = firstDay.addDays(i * 7 % rosterDays);
                 return c;
             }},
            {"roster of a company and day",
             [](int i) {
                 PersonnelCriteria c;
                 c.UseRoster = true;
                 c.FDID = department(i % departments);
                 // 5 divides 20, so a department always meets the same company here: 21000 with
                 // E1, 21006 with E2.
                 c.Company = QStringLiteral("E%1").arg(i % 5 + 1);
                 c.RosterDate = firstDay.addDays(i * 11 % rosterDays);
                 return c;
             }},
        };
        // Runs parallel to cases: entry k holds the figures of case k.
        std::vector<Measured> measured(cases.size());
        {
            TfmSelectPersonnel window;
            window.setDatabaseName(fireDatabase);
            // A fixed size keeps the painted area, and with it the painting time, the same from
            // run to run.
            window.resize(800, 600);
            show(window, cases.front().criteria(0)); // statements and fonts warm
            for (size_t k = 0; k < cases.size(); ++k)
                for (int i = 0; i < 40; ++i) {
                    const auto [ms, listed] = show(window, cases[k].criteria(i));
                    measured[k].times.add(ms);
                    measured[k].rows += listed;
                    // The statement is read after the clock has stopped and before the next search
                    // replaces it.
                    measured[k].statements << listedStatement(window);
                }
            // The lists are closed and the window is destroyed with this block, before the
            // database is closed below.
            window.CloseLists();
        }
        // The engine holds the file for one process at a time: isql-fb reads it alone.
        db->close();
        for (size_t k = 0; k < cases.size(); ++k) {
            const Measured& m = measured[k];
            std::vector<double> engine =
                bench::EngineFigures::isqlMedians(args.at(1), m.statements, 0, 3);
            // Sorting gives the median and the slowest but loses the link to single searches: the
            // slowest of the picker and of isql-fb may come from different ones. The list must not
            // be empty, as its middle and last entries are read.
            std::sort(engine.begin(), engine.end());
            // The count is cast to int so that the division stays signed; the average is rounded
            // down.
            std::printf("%s: %zu searches, %d rows on average (target under 100 ms)\n"
                        "  median  %s\n  slowest %s\n",
                        cases[k].what, m.times.count(), m.rows / int(m.times.count()),
                        qPrintable(bench::EngineFigures::beside(m.times.median(),
                                                                engine[engine.size() / 2])),
                        qPrintable(bench::EngineFigures::beside(m.times.worst(), engine.back())));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_personnelpicker: %s\n", e.what());
        return 1;
    }
    return 0;
}
