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

// The SQL in fill repeats these counts as plain numbers (20000, 5000, 10), so a change here must
// be made there too. The picks in main are worked out from the constants and would otherwise ask
// for rows that do not exist.
constexpr int courses = 20000;
constexpr int members = 5000;
constexpr int attendingEach = 10;
// Same day as the timestamp from which fill counts the course dates; the month searches start
// here.
const QDate firstDay(2016, 1, 1);
constexpr int days = 3653;

void run(const char* sql)
{
    Query(fireDatabase, QString::fromLatin1(sql)).execSql();
}

// Called only when the file does not exist, so a change to the rows made here shows up only with a
// new file.
void fill(const QString& file)
{
    QElapsedTimer clock;
    clock.start();
    DatabaseBuilder::create(bench::benchParams(file));
    const auto db = bench::openBenchDatabase(file);
    // One transaction spans all the inserts and is committed once at the end. It is declared after
    // db, so it is destroyed before the connection it works on.
    Transaction transaction(*db);
    // Rows numbered 1 to 100,000 (N.I), from five digits.
    const QString numbered = QStringLiteral(
        "WITH D(X) AS (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE "
        "UNION ALL SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE UNION ALL "
        "SELECT 4 FROM RDB$DATABASE UNION ALL SELECT 5 FROM RDB$DATABASE UNION ALL SELECT 6 "
        "FROM RDB$DATABASE UNION ALL SELECT 7 FROM RDB$DATABASE UNION ALL SELECT 8 FROM "
        "RDB$DATABASE UNION ALL SELECT 9 FROM RDB$DATABASE), N(I) AS (SELECT A.X + 10 * B.X + "
        "100 * C.X + 1000 * E.X + 10000 * F.X + 1 FROM D A, D B, D C, D E, D F) ");
    // Puts the WITH text between the column list and the SELECT, so that each select can read its
    // row numbers from N. N gives at most 100,000 rows: five digits of 9 make 99,999, plus 1.
    // Smaller tables cut it down with WHERE.
    const auto insert = [&](const char* into, const char* select) {
        Query(fireDatabase,
              QLatin1String(into) + QLatin1Char(' ') + numbered + QLatin1String(select))
            .execSql();
    };
    // Name ids are the member's number plus 100,000, and the personnel rows below rely on that
    // same offset: member 1 has name 100001.
    insert("INSERT INTO NAME (NAME_ID, FIRST_NAME, LAST_NAME)",
           "SELECT I + 100000, 'FIRST' || MOD(I * 7, 97), 'LAST' || I FROM N WHERE I <= 5000");
    // The number is padded to four digits, enough for 5,000 members: 1 becomes 0001. The shift
    // follows the remainder by 3, so member 1 gets the second letter, B, and member 3 gets A.
    insert("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, STATUSCDE, SHIFTCDE)",
           "SELECT I, '11001', LPAD(I, 4, '0'), I + 100000, '1', "
           "SUBSTRING('ABC' FROM MOD(I, 3) + 1 FOR 1) FROM N WHERE I <= 5000");
    // Descriptions for the code values stored by the rows below: 1 to 3, A to C, HM, ST1, PUMP and
    // DR.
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
    // A course every 263 minutes spreads 20,000 of them over 5,260,000 minutes, so the last falls
    // on 31 December 2025. A month of 31 days holds about 170 courses, far more than the ten rows
    // a search reads first.
    insert("INSERT INTO TRAINING (COURSEID, COURSEDATETIME, SHIFT, TRAININGTYPECDE, "
           "TRAININGCATEGORYCDE, LOCATIONCDE, OLD_COURSEID, COURSE_HOURS)",
           "SELECT I, DATEADD(MINUTE, I * 263, TIMESTAMP '2016-01-01 00:00:00'), "
           "SUBSTRING('ABC' FROM MOD(I, 3) + 1 FOR 1), MOD(I, 3) + 1, 'HM', 'ST1', 'OLD' || I, "
           "'3' FROM N WHERE I <= 20000");
    insert("INSERT INTO TRAINING_COMPANY (COMPANYID, COURSEID, COMPANY, FDID)",
           "SELECT I, I, 'E' || MOD(I, 5), '11001' FROM N WHERE I <= 20000");
    insert("INSERT INTO TRAINING_DETAILS (DETAILSID, COURSEID, CLASSDRILL, HOURS, SUBJECTCDE)",
           "SELECT I, I, 'DR', '3', 'PUMP' FROM N WHERE I <= 20000");
    // Courses 4, 8, 12 and so on get a trainer row. Its id is the course's id, so ids have gaps
    // but stay within 20,000.
    insert("INSERT INTO TRAINING_TRAINER (TRAINERID, COURSEID, COMPANY)",
           "SELECT I, I, 'ACADEMY ' || MOD(I, 50) FROM N WHERE I <= 20000 AND MOD(I, 4) = 0");
    // Ten members a course: row I of 200,000 is member K of course C.
    for (int part = 0; part < 2; ++part)
        Query(fireDatabase,
              QStringLiteral("INSERT INTO TRAINING_ATTENDANCE (ATTENDANCEID, COURSEID, "
                             "EMPLOYEE_ID, PASSFAILFLAG, HOURS_ATTENDED) ") +
                  numbered +
                  QStringLiteral("SELECT I + %1, (I + %1 - 1) / 10 + 1, MOD(((I + %1 - 1) / 10 + "
                                 "1) * 37 + MOD(I + %1 - 1, 10) * 501, 5000) + 1, 'P', '3' FROM N")
                      .arg(part * 100000))
            .execSql();
    // The rows above were given their ids directly, without the generators. Each generator is
    // moved to the highest id possible, so the next one drawn is 20,001 and cannot collide with a
    // stored row.
    for (const char* generator :
         {"TNGCOURSE_GEN", "TNGCOMPANY_GEN", "TNGTRAINER_GEN", "TNGDETAILS_GEN"})
        Query(fireDatabase,
              QStringLiteral("SET GENERATOR %1 TO 20000").arg(QLatin1String(generator)))
            .execSql();
    // Attendance ids reach 200,000 in two passes of 100,000, and the generator is set beyond them.
    // In the first pass row 1 is course 1 with member 38, and row 11 is course 2 with member 75;
    // the second pass starts at course 10,001. Steps of 501 keep the ten members of a course
    // different.
    run("SET GENERATOR TNGATTENDANCE_GEN TO 300000");
    transaction.commit();
    std::printf("filled %s: %d courses, %d attendance rows in %lld ms\n", qPrintable(file), courses,
                courses * attendingEach, clock.elapsed());
}

// The statement is built before the clock starts, so the time covers only opening and closing the
// result. How many rows a page has is set by the caller.
double firstPage(PagedQueryResult& result, const TrainingSearchCriteria& criteria)
{
    const TrainingSearchStatement statement = TrainingSearchStatement::Build(criteria, {});
    return bench::Timings::measure([&] {
        result.open(Database::byName(fireDatabase), statement.sql, statement.params);
        result.close();
    });
}

} // namespace

int main(int argc, char** argv)
{
    // Made before the arguments are read: Qt takes out the options it knows, such as -platform,
    // which leaves the database file at index 1.
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_training <database file>\n");
        return 2;
    }
    try {
        if (!QFile::exists(args.at(1)))
            fill(args.at(1));
        // The connection used by fill ended with that function, so the file is opened anew here.
        // The variable is not const because it is reset before isql-fb runs.
        auto db = bench::openBenchDatabase(args.at(1));
        PagedQueryResult result;
        result.setPageSize(10);

        bench::Timings month;
        for (int i = 0; i < 40; ++i) {
            TrainingSearchCriteria criteria;
            // Every third month from January 2016; the last of the 40 is October 2025, still
            // inside the generated years.
            const QDate start = firstDay.addMonths(i * 3);
            criteria.add(TrainingSearchCriteria::CourseDate,
                         {start, start.addMonths(1).addDays(-1)});
            month.add(firstPage(result, criteria));
        }
        report("search of one month, first 10 rows", month, 150);

        bench::Timings member;
        QStringList memberReads;
        for (int i = 0; i < 40; ++i) {
            TrainingSearchCriteria criteria;
            // Forty different members: 1, 114, 227 and so on up to 4408. Each member attends
            // exactly 40 courses, so there is more than one page to find.
            criteria.add(TrainingSearchCriteria::PersonnelNumber, {i * 113 % members + 1, {}});
            member.add(firstPage(result, criteria));
            // Built again outside the timing, for isql-fb. FIRST 10 is put in by cutting off the
            // leading SELECT, so the statement has to begin with exactly that word and a space.
            // The parameters become literals because the text is run as a plain script.
            const TrainingSearchStatement statement = TrainingSearchStatement::Build(criteria, {});
            // The first page alone, as the search's grid reads it.
            memberReads << bench::withLiterals(QStringLiteral("SELECT FIRST 10 ") +
                                                   statement.sql.mid(int(qstrlen("SELECT "))),
                                               statement.params);
        }
        report("search of one member, first 10 rows", member, 20);

        {
            // The block ends the data module's life before the connection is reset further down.
            TdmFireTraining dm;
            dmFireTraining = &dm;
            dm.OpenAll();
            bench::Timings open;
            // Course ids run 4, 491, 978 up to 18,997, all within the 20,000. Every fourth one,
            // ten in all, is a course with a trainer.
            for (int i = 0; i < 40; ++i)
                open.add(bench::Timings::measure([&] { dm.OpenCourse(i * 487 % courses + 4); }));
            report("course opened", open, 150);

            bench::Timings save;
            for (int i = 0; i < 40; ++i) {
                // Opened outside the measured part, so the time is for the changes and the save
                // alone.
                dm.OpenCourse(i * 487 % courses + 4);
                save.add(bench::Timings::measure([&] {
                    // A value other than the stored one, whatever an earlier run left there:
                    // every list has a change to save on every run.
                    const auto change = [](DataSet& list, const char* column,
                                           const QString& prefix) {
                        const QString stored = trimmedText(list, column);
                        // At most one digit can match the stored value, so the loop ends at 0 or
                        // 1: stored E0 gives E1, stored E3 gives E0.
                        for (int digit = 0; digit < 10; ++digit) {
                            const QString value = prefix + QString::number(digit);
                            if (value != stored) {
                                setChanged(list, column, value);
                                return;
                            }
                        }
                    };
                    change(dm.tqTraining, "COURSE_HOURS", {});
                    change(dm.tqCompany, "COMPANY", QStringLiteral("E"));
                    // Three in four courses have no trainer row to change.
                    if (onRow(dm.tqTrainer))
                        change(dm.tqTrainer, "COMPANY", QStringLiteral("ACADEMY "));
                    change(dm.tqDetails, "HOURS", {});
                    change(dm.tqAttendance, "GRADE", {});
                    dm.SaveAll();
                }));
            }
            report("OK with one change in each list", save, 100);
            dm.CloseAll();
            // Cleared while dm still exists, so the global pointer is not left pointing at a
            // destroyed module.
            dmFireTraining = nullptr;
        }

        result.close();
        db.reset(); // the embedded engine must let go of the file for isql-fb
        // The time isql-fb takes for a trivial query, which stands for its start and is taken off
        // below.
        const double started =
            bench::isqlMilliseconds(args.at(1), {QStringLiteral("SELECT 1 FROM RDB$DATABASE")});
        // All 40 searches go through one run, so the start is subtracted once before dividing: 250
        // ms in all with a start of 50 ms gives 5 ms each.
        const double engine = (bench::isqlMilliseconds(args.at(1), memberReads) - started) /
                              static_cast<double>(memberReads.size());
        // If the start took as long as the whole run or longer, engine is not positive; the ratio
        // is then printed as 0 instead of dividing by it.
        std::printf("the same member searches by isql-fb: %.1f ms each (its start left out); "
                    "ours median %.1f ms: ratio %.2f (target within 1.5)\n",
                    engine, member.median(), engine > 0 ? member.median() / engine : 0.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_training: %s\n", e.what());
        return 1;
    }
    return 0;
}
