// The training search and course window on a generated register: 20,000 courses over ten
// years, each with a company, a detail and ten of 5,000 members attending (200,000 rows),
// one in four with an outside trainer. Times: the search's first 10 rows for one month and
// for one member (targets under 150 ms), a course opened from the search (under 150 ms),
// and a save with one change in each list (under 100 ms). The file is made and filled on
// first use; later runs reuse it.
// Run by hand:
//   ninja -C build bench_training
//   QT_QPA_PLATFORM=offscreen build/bench/bench_training /tmp/training.fdb
#include "bench/BenchDatabase.h"
#include "bench/Timings.h"
#include "db/DatabaseBuilder.h"
#include "personnel/training/TdmFireTraining.h"
#include "personnel/training/TrainingSearchStatement.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/PagedQueryResult.h"
#include "platform/data/Query.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

using namespace fire;

namespace {

constexpr int courses = 20000;
constexpr int members = 5000;
constexpr int attendingEach = 10;
const QDate firstDay(2016, 1, 1);
constexpr int days = 3653;

void run(const char* sql)
{
    Query(fireDatabase, QString::fromLatin1(sql)).execSql();
}

void fill(const QString& file)
{
    QElapsedTimer clock;
    clock.start();
    DatabaseBuilder::create(bench::benchParams(file));
    const auto db = bench::openBenchDatabase(file);
    Transaction transaction(*db);
    run("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
        "WHILE (I <= 5000) DO BEGIN "
        "INSERT INTO NAME (NAME_ID, FIRST_NAME, LAST_NAME) VALUES (:I + 100000, 'FIRST' || "
        "MOD(:I * 7, 97), 'LAST' || :I); "
        "INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, STATUSCDE, SHIFTCDE) VALUES "
        "(:I, '11001', LPAD(:I, 4, '0'), :I + 100000, '1', "
        "SUBSTRING('ABC' FROM MOD(:I, 3) + 1 FOR 1)); "
        "I = I + 1; END END");
    run("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) "
        "SELECT 198, '1', 'COMPANY DRILL' FROM RDB$DATABASE UNION ALL "
        "SELECT 198, '2', 'CENTER CLASS' FROM RDB$DATABASE UNION ALL "
        "SELECT 198, '3', 'SEMINAR' FROM RDB$DATABASE UNION ALL "
        "SELECT 197, 'A', 'A SHIFT' FROM RDB$DATABASE UNION ALL "
        "SELECT 197, 'B', 'B SHIFT' FROM RDB$DATABASE UNION ALL "
        "SELECT 197, 'C', 'C SHIFT' FROM RDB$DATABASE UNION ALL "
        "SELECT 125, 'HM', 'HAZMAT' FROM RDB$DATABASE UNION ALL "
        "SELECT 167, 'ST1', 'STATION ONE' FROM RDB$DATABASE UNION ALL "
        "SELECT 195, 'PUMP', 'PUMP OPERATIONS' FROM RDB$DATABASE UNION ALL "
        "SELECT 131, 'DR', 'DRILL' FROM RDB$DATABASE");
    run("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; BEGIN "
        "WHILE (I <= 20000) DO BEGIN "
        "INSERT INTO TRAINING (COURSEID, COURSEDATETIME, SHIFT, TRAININGTYPECDE, "
        "TRAININGCATEGORYCDE, LOCATIONCDE, OLD_COURSEID, COURSE_HOURS) VALUES (:I, "
        "DATEADD(MINUTE, :I * 263, TIMESTAMP '2016-01-01 00:00:00'), "
        "SUBSTRING('ABC' FROM MOD(:I, 3) + 1 FOR 1), MOD(:I, 3) + 1, 'HM', 'ST1', 'OLD' || :I, "
        "'3'); "
        "INSERT INTO TRAINING_COMPANY (COMPANYID, COURSEID, COMPANY, FDID) VALUES (:I, :I, "
        "'E' || MOD(:I, 5), '11001'); "
        "INSERT INTO TRAINING_DETAILS (DETAILSID, COURSEID, CLASSDRILL, HOURS, SUBJECTCDE) "
        "VALUES (:I, :I, 'DR', '3', 'PUMP'); "
        "IF (MOD(:I, 4) = 0) THEN INSERT INTO TRAINING_TRAINER (TRAINERID, COURSEID, COMPANY) "
        "VALUES (:I, :I, 'ACADEMY ' || MOD(:I, 50)); "
        "K = 0; WHILE (K < 10) DO BEGIN "
        "INSERT INTO TRAINING_ATTENDANCE (ATTENDANCEID, COURSEID, EMPLOYEE_ID, PASSFAILFLAG, "
        "HOURS_ATTENDED) VALUES (:I * 10 + :K, :I, MOD(:I * 37 + :K * 501, 5000) + 1, 'P', "
        "'3'); K = K + 1; END "
        "I = I + 1; END END");
    for (const char* generator :
         {"TNGCOURSE_GEN", "TNGCOMPANY_GEN", "TNGTRAINER_GEN", "TNGDETAILS_GEN"})
        Query(fireDatabase,
              QStringLiteral("SET GENERATOR %1 TO 20000").arg(QLatin1String(generator)))
            .execSql();
    run("SET GENERATOR TNGATTENDANCE_GEN TO 300000");
    transaction.commit();
    std::printf("filled %s: %d courses, %d attendance rows in %lld ms\n", qPrintable(file), courses,
                courses * attendingEach, clock.elapsed());
}

double firstPage(PagedQueryResult& result, const TrainingSearchCriteria& criteria)
{
    const TrainingSearchStatement statement = TrainingSearchStatement::Build(criteria, {});
    return bench::Timings::measure([&] {
        result.open(Database::byName(fireDatabase), statement.sql, statement.params);
        result.close();
    });
}

void report(const char* what, const bench::Timings& times, int target)
{
    std::printf("%s: %zu runs, median %.1f ms, slowest %.1f ms (target under %d ms)\n", what,
                times.count(), times.median(), times.worst(), target);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_training <database file>\n");
        return 2;
    }
    try {
        if (!QFile::exists(args.at(1)))
            fill(args.at(1));
        const auto db = bench::openBenchDatabase(args.at(1));
        PagedQueryResult result;
        result.setPageSize(10);

        bench::Timings month;
        for (int i = 0; i < 40; ++i) {
            TrainingSearchCriteria criteria;
            const QDate start = firstDay.addMonths(i * 3);
            criteria.add(TrainingSearchCriteria::CourseDate,
                         {start, start.addMonths(1).addDays(-1)});
            month.add(firstPage(result, criteria));
        }
        report("search of one month, first 10 rows", month, 150);

        bench::Timings member;
        for (int i = 0; i < 40; ++i) {
            TrainingSearchCriteria criteria;
            criteria.add(TrainingSearchCriteria::PersonnelNumber, {i * 113 % members + 1, {}});
            member.add(firstPage(result, criteria));
        }
        report("search of one member, first 10 rows", member, 150);

        TdmFireTraining dm;
        dmFireTraining = &dm;
        dm.OpenAll();
        bench::Timings open;
        for (int i = 0; i < 40; ++i)
            open.add(bench::Timings::measure([&] { dm.OpenCourse(i * 487 % courses + 4); }));
        report("course opened", open, 150);

        bench::Timings save;
        for (int i = 0; i < 40; ++i) {
            dm.OpenCourse(i * 487 % courses + 4);
            save.add(bench::Timings::measure([&] {
                const QString mark = QString::number(i % 9);
                setChanged(dm.tqTraining, "COURSE_HOURS", mark);
                setChanged(dm.tqCompany, "COMPANY", QStringLiteral("E") + mark);
                if (onRow(dm.tqTrainer))
                    setChanged(dm.tqTrainer, "COMPANY", QStringLiteral("ACADEMY ") + mark);
                setChanged(dm.tqDetails, "HOURS", mark);
                setChanged(dm.tqAttendance, "GRADE", mark);
                dm.SaveAll();
            }));
        }
        report("OK with one change in each list", save, 100);
        dm.CloseAll();
        dmFireTraining = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_training: %s\n", e.what());
        return 1;
    }
    return 0;
}
