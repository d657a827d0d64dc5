// The incident search as it grows: at 10,000, 100,000 and 1,000,000 incidents, in one run.
// First the dialog as the user waits for it: for a search by number, street, department and
// month, Select until the first page is painted, a row made current by Down in the list, and
// Delete until its question (answered No), each with the engine's page fetches and records
// read, beside isql-fb reading the same rows (the first page's statement; the current
// incident and every row its delete takes, by their keys). Targets at 1,000,000: Select under
// 100 ms worst, a row under 20 ms, Delete to its question under 100 ms, each within 2x.
// The session's user is 1, given the delete right (0,12) in the file.
// Then, unless --dialog is given, the first page of 20 rows of every selection type in every
// ordering (and a department with one month, the common search, and with a street
// beginning), and the Incident Count of each kind of search, each beside isql-fb running the
// same statement on the same file, with the ratio; and the index entries per search row as
// filled, which are 1.0 when every search row was written once. Before the timings the
// program's start-up upkeep of the indexes runs when it is due, as at a start. Targets: every
// first page under 20 ms at 1,000,000 and within 1.5x of isql-fb; every count under 1 s and
// within 2x.
// The files are made and filled with complete generated incidents on first use (a million
// takes most of an hour; gen_incidents makes the same files) and kept:
//   ninja -C build bench_incidentsearch
//   build/bench/bench_incidentsearch /work/bench-data            (search10k.fdb, search100k.fdb,
//                                                                  search1m.fdb there)
//   build/bench/bench_incidentsearch /work/bench-data --dialog 10000 100000
//                                                  (the dialog alone, only these sizes)
// --runs=N runs Select and Delete N times (5 unless given) and presses Down 4N times.
#include "bench/BenchDatabase.h"
#include "bench/EngineFigures.h"
#include "bench/IncidentGenerator.h"
#include "bench/SearchDialogTimings.h"
#include "bench/Timings.h"
#include "core/app/TdmMain.h"
#include "incidents/data/TdmCopyIncident.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/search/IncidentSearchKind.h"
#include "incidents/search/IncidentSearchOrdering.h"
#include "incidents/search/IncidentSearchResult.h"
#include "incidents/search/IncidentSearchStatement.h"
#include "incidents/search/SearchIndexUpkeep.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <stdexcept>
#include <vector>

using namespace fire;
namespace figures = fire::bench::EngineFigures;

namespace {

constexpr int runs = 5;

struct Case {
    QString name;
    IncidentSearchStatement statement;
    double programMs = 0;
    double engineMs = 0;
    int rows = 0;
};

struct Size {
    int incidents;
    QString file;
    std::vector<Case> pages;
    std::vector<Case> counts;
    double entriesPerRow = 0;
    std::vector<bench::WaitedStep> dialog;
};

constexpr int sessionUser = 1;

QString fileFor(const QString& folder, int incidents)
{
    const QString name = incidents >= 1'000'000 && incidents % 1'000'000 == 0
                             ? QStringLiteral("search%1m.fdb").arg(incidents / 1'000'000)
                             : QStringLiteral("search%1k.fdb").arg(incidents / 1000);
    return QDir(folder).filePath(name);
}

// The values the criteria search for, taken from the first stored exposure, so that every
// search finds rows whatever the generator made.
IncidentSearchCriteria sample(Database& db)
{
    Query first(db.name(), QStringLiteral("SELECT FIRST 1 FDID, INCIDENTNO, INCIDENTTYPE, "
                                          "STREET_NAME, ALARMDATE FROM INCIDENT_SEARCH "
                                          "WHERE STREET_NAME IS NOT NULL AND ALARMDATE IS NOT "
                                          "NULL AND INCIDENTTYPE IS NOT NULL ORDER BY ID"));
    first.open();
    IncidentSearchCriteria c;
    c.departments = {first.field(0).asString()};
    c.incidentNumbers = {first.field(1).asString()};
    c.types = {first.field(2).asString()};
    c.streets = {first.field(3).asString().left(3)};
    const QDate day = first.field(4).asDateTime().date();
    c.beginDate = QDateTime(QDate(day.year(), day.month(), 1), QTime(0, 0));
    c.endDate = QDateTime(c.beginDate.date().addMonths(1).addDays(-1), QTime(23, 59, 59));
    return c;
}

std::vector<Case> pageCases(const IncidentSearchCriteria& values)
{
    const QString view = QStringLiteral("VIEWSEARCHINCIDENT");
    IncidentSearchCriteria street, dates, type, number, department, departmentMonth,
        departmentStreet;
    street.streets = values.streets;
    dates.hasDates = departmentMonth.hasDates = true;
    dates.beginDate = departmentMonth.beginDate = values.beginDate;
    dates.endDate = departmentMonth.endDate = values.endDate;
    type.types = values.types;
    number.incidentNumbers = values.incidentNumbers;
    department.departments = departmentMonth.departments = departmentStreet.departments =
        values.departments;
    departmentStreet.streets = values.streets;
    const std::vector<std::pair<QString, IncidentSearchCriteria>> searches{
        {QStringLiteral("street ") + values.streets.front(), street},
        {QStringLiteral("month ") + values.beginDate.toString(QStringLiteral("yyyy-MM")), dates},
        {QStringLiteral("type ") + values.types.front(), type},
        {QStringLiteral("number ") + values.incidentNumbers.front(), number},
        {QStringLiteral("department ") + values.departments.front(), department},
        {QStringLiteral("department and month"), departmentMonth},
        {QStringLiteral("department and street"), departmentStreet},
    };
    std::vector<Case> cases;
    for (const auto& [name, criteria] : searches)
        for (int ordering = 0; ordering < IncidentSearchOrdering::Count; ++ordering)
            cases.push_back({QStringLiteral("%1, ordering %2").arg(name).arg(ordering),
                             IncidentSearchStatement::Build(view, criteria, ordering)});
    return cases;
}

std::vector<Case> countCases()
{
    std::vector<Case> cases;
    for (const char* formType : {"I", "A", "H", "AP", "P", "E"}) {
        const IncidentSearchKind& kind =
            IncidentSearchKind::ForFormType(QString::fromLatin1(formType));
        IncidentSearchStatement count;
        count.sql = IncidentSearchStatement::Count(kind);
        cases.push_back({QStringLiteral("Incident Count, ") + kind.view, count});
    }
    return cases;
}

// The program's time: the first page as the dialog's result reads it, or the count as the
// dialog reads it; the median of the runs after the first.
void timeProgram(Database& db, std::vector<Case>& cases, bool page)
{
    for (Case& c : cases) {
        bench::Timings times;
        for (int i = 0; i < runs; ++i) {
            const double ms = page ? bench::Timings::measure([&] {
                IncidentSearchResult result;
                result.open(db, c.statement);
                c.rows = result.rowCount();
            })
                                   : bench::Timings::measure([&] {
                                         Query count(db.name(), c.statement.sql);
                                         count.open();
                                         c.rows = count.field(0).asInteger();
                                     });
            if (i > 0)
                times.add(ms);
        }
        c.programMs = times.median();
    }
}

void timeEngine(const QString& file, std::vector<Case>& cases, int rows)
{
    QStringList statements;
    for (const Case& c : cases)
        statements << figures::withLiterals(c.statement.runnable(), c.statement.params);
    const std::vector<double> ms = figures::isqlMedians(file, statements, rows, runs);
    for (size_t i = 0; i < cases.size(); ++i)
        cases[i].engineMs = ms[i];
}

// The dialog in a session as the program has one: the main data module's connection, a
// logged-in user who may delete incidents, the incident data module.
void timeDialog(Size& size, int dialogRuns)
{
    TdmMain main;
    dmMain = &main;
    main.dbFire.setParams(bench::benchParams(size.file));
    main.dbFire.open();
    main.UserID = sessionUser;
    Query grant(main.dbFire.name(),
                QStringLiteral("UPDATE OR INSERT INTO OVITEMS (USERID, MODULEID, ITEMID, "
                               "ITEMACCESS) VALUES (:USERID, 0, 12, 1) "
                               "MATCHING (USERID, MODULEID, ITEMID)"));
    grant.paramByName(QStringLiteral("USERID")).setValue(sessionUser);
    grant.execSql();
    dmNewFireAdmin = new TdmNewFireAdmin;
    SearchIndexUpkeep::RunWhenDue(main.dbFire);
    size.dialog = bench::SearchDialogTimings::run(sample(main.dbFire), dialogRuns);
    delete dmNewFireAdmin;
    dmNewFireAdmin = nullptr;
    delete dmCopyIncident;
    dmCopyIncident = nullptr;
    main.dbFire.close();
    dmMain = nullptr;
    bench::WaitedSteps::timeEngine(size.file, size.dialog);
    std::printf("\n%d incidents, the search dialog, %s\n", size.incidents, qPrintable(size.file));
    bench::WaitedSteps::print(size.dialog);
}

void measure(Size& size, bool dialogOnly, int dialogRuns)
{
    if (!QFile::exists(size.file))
        bench::IncidentGenerator::fillNewDatabase(bench::benchParams(size.file), size.incidents,
                                                  20260301u);
    timeDialog(size, dialogRuns);
    if (dialogOnly)
        return;
    // The index entries as the program's own writes left them, before any upkeep rebuilds them.
    const std::map<QString, qint64> entries =
        figures::indexEntries(size.file, QStringLiteral("INCIDENT_SEARCH"));
    qint64 searchRows = 0;
    bool upkept = false;
    {
        const auto db = bench::openBenchDatabase(size.file);
        Query rows(db->name(), QStringLiteral("SELECT COUNT(*) FROM INCIDENT_SEARCH"));
        rows.open();
        searchRows = rows.field(0).asLargeInt();
        // What the program does at start: the statistics and the search indexes, when due.
        upkept = SearchIndexUpkeep::RunWhenDue(*db);
        size.pages = pageCases(sample(*db));
        size.counts = countCases();
        timeProgram(*db, size.pages, true);
        timeProgram(*db, size.counts, false);
    }
    std::printf("\n%d incidents (%lld search rows), %s; index upkeep at start %s\n", size.incidents,
                searchRows, qPrintable(size.file),
                upkept ? "ran before the timings" : "was not due");
    for (const auto& [index, count] : entries) {
        const double perRow = searchRows ? double(count) / double(searchRows) : 0;
        size.entriesPerRow = std::max(size.entriesPerRow, perRow);
        std::printf("  %-30s %9lld entries, %.3f per search row\n", qPrintable(index), count,
                    perRow);
    }
    timeEngine(size.file, size.pages, 20);
    timeEngine(size.file, size.counts, 0);
    for (const std::vector<Case>* cases : {&size.pages, &size.counts})
        for (const Case& c : *cases)
            std::printf("  %-40s %s  %7d rows\n", qPrintable(c.name),
                        qPrintable(figures::beside(c.programMs, c.engineMs)), c.rows);
}

// One line per case: the program's and isql-fb's milliseconds at each size, so the growth of
// each against the growth of the rows shows at a glance.
void summary(const std::vector<Size>& sizes, bool dialogOnly)
{
    std::printf("\nThe dialog: median / worst ms, isql-fb ms (ratio of the median), at");
    for (const Size& size : sizes)
        std::printf("  %9d", size.incidents);
    std::printf(" incidents\n");
    for (size_t i = 0; i < sizes.front().dialog.size(); ++i) {
        std::printf("  %-48s", qPrintable(sizes.front().dialog[i].name));
        for (const Size& size : sizes) {
            if (i >= size.dialog.size())
                continue;
            const auto& step = size.dialog[i];
            std::printf("  %7.1f / %7.1f, %6.1f (%5.2f)", step.medianMs, step.worstMs,
                        step.engineMs, step.medianMs / std::max(step.engineMs, 1.0));
        }
        std::printf("\n");
    }
    std::printf("  targets at 1,000,000: Select under 100 ms worst, Down under 20 ms, Delete to "
                "its question under 100 ms, each within 2x of isql-fb\n");
    if (dialogOnly)
        return;
    std::printf("\nGrowth: program / isql-fb ms (ratio) at");
    for (const Size& size : sizes)
        std::printf("  %9d", size.incidents);
    std::printf(" incidents\n  index entries per search row as filled, at most:");
    for (const Size& size : sizes)
        std::printf(" %.3f", size.entriesPerRow);
    std::printf("\n");
    for (const bool pages : {true, false}) {
        const std::vector<Case>& first = pages ? sizes.front().pages : sizes.front().counts;
        for (size_t i = 0; i < first.size(); ++i) {
            std::printf("  %-40s", qPrintable(first[i].name));
            for (const Size& size : sizes) {
                const Case& c = (pages ? size.pages : size.counts)[i];
                std::printf("  %7.1f / %7.1f (%4.2f)", c.programMs, c.engineMs,
                            c.programMs / std::max(c.engineMs, 1.0));
            }
            std::printf("\n");
        }
    }
    std::printf("  targets: page under 20 ms and 1.5x, count under 1000 ms and 2x, at 1,000,000\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool dialogOnly = args.removeAll(QStringLiteral("--dialog")) > 0;
    // Fewer runs of the dialog's steps, for code that takes seconds a step.
    int dialogRuns = runs;
    for (qsizetype i = args.size() - 1; i > 0; --i)
        if (args.at(i).startsWith(QStringLiteral("--runs=")))
            dialogRuns = std::max(1, args.takeAt(i).mid(7).toInt());
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: bench_incidentsearch <folder> [--dialog] [--runs=N] [incidents...]\n");
        return 2;
    }
    std::vector<int> counts;
    for (qsizetype i = 2; i < args.size(); ++i)
        counts.push_back(args.at(i).toInt());
    if (counts.empty())
        counts = {10'000, 100'000, 1'000'000};
    std::vector<Size> sizes;
    try {
        for (const int incidents : counts) {
            sizes.push_back({incidents, fileFor(args.at(1), incidents), {}, {}, 0, {}});
            measure(sizes.back(), dialogOnly, dialogRuns);
            std::fflush(stdout);
        }
        summary(sizes, dialogOnly);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
