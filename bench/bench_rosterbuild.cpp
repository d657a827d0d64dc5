// "Build Roster" on a department of 200 members in 8 stations with a three-letter pattern:
// a year built as one range and the same year built again answering All (each under 5 s with
// forced writes on, within 2x of the same build with them off), the year cleared (under
// 1 s), and one shift letter (under 1 µs). Beside each time, the engine's own counts: the
// read-write commits (each waits for the disk), page writes and transactions of the action.
// Each run makes a new database in the file given.
// Run by hand:
//   ninja -C build bench_rosterbuild
//   QT_QPA_PLATFORM=offscreen build/bench/bench_rosterbuild /tmp/rosterbuild.fdb
#include "bench/BenchDatabase.h"
#include "bench/CommitCounts.h"
#include "bench/Timings.h"
#include "db/DatabaseBuilder.h"
#include "personnel/roster/TdmRosterBuild.h"
#include "personnel/roster/TdmRosterMethod.h"
#include "personnel/roster/TfmBuildRoster.h"
#include "personnel/roster/TRosterSorter.h"
#include "platform/data/Database.h"
#include "platform/data/EngineCounters.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"

#include <cstdio>
#include <functional>
#include <QApplication>
#include <QFile>
#include <vector>

using namespace fire;

namespace {

const QString fdid = QStringLiteral("31000");
constexpr int members = 200;
constexpr int stations = 8;
// No main data module: the access check asks for user 0.
constexpr int userId = 0;
const QDate firstDay(2026, 1, 1);
const QDate lastDay(2026, 12, 31);

void exec(const QString& sql)
{
    Query(fireDatabase, sql).execSql();
}

void fill()
{
    Transaction transaction(Database::byName(fireDatabase));
    exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('31000', 'BENCH')"));
    for (int s = 1; s <= stations; ++s)
        exec(QStringLiteral("INSERT INTO STATION (COMPANYID, FDID, NAME) VALUES ('E%1', '31000', "
                            "'STATION %1')")
                 .arg(s));
    Query name(fireDatabase, QStringLiteral("INSERT INTO NAME (NAME_ID, FIRST_NAME, LAST_NAME) "
                                            "VALUES (:NAME_ID, 'FIRST', :LAST_NAME)"));
    Query member(fireDatabase,
                 QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, STATUSCDE, "
                                "SHIFTCDE, COMPANY_ID) VALUES (:ID, '31000', :ID, :ID, '1', "
                                ":SHIFTCDE, :COMPANY_ID)"));
    const QString shifts = QStringLiteral("ABC");
    for (int id = 1; id <= members; ++id) {
        name.paramByName(QStringLiteral("NAME_ID")).setValue(id);
        name.paramByName(QStringLiteral("LAST_NAME")).setValue(QStringLiteral("LAST%1").arg(id));
        name.execSql();
        member.paramByName(QStringLiteral("ID")).setValue(id);
        member.paramByName(QStringLiteral("SHIFTCDE")).setValue(shifts.mid(id % 3, 1));
        member.paramByName(QStringLiteral("COMPANY_ID"))
            .setValue(QStringLiteral("E%1").arg(id % stations + 1));
        member.execSql();
    }
    exec(QStringLiteral("INSERT INTO ROSTER_SHIFTS (SHIFT_ID, SHIFT_DESCRIPTION, SHIFT_CODE) "
                        "VALUES (1, 'Three platoon', 'ABC')"));
    exec(QStringLiteral("INSERT INTO ROSTER_METHOD (FDID, SHIFT_ID, SHIFT_START_DATE) VALUES "
                        "('31000', 1, '2026-01-01 07:00')"));
    for (int item : {14, 15})
        exec(QStringLiteral("INSERT INTO OVITEMS (USERID, MODULEID, ITEMID, ITEMACCESS) VALUES "
                            "(%1, 1, %2, 1)")
                 .arg(userId)
                 .arg(item));
    transaction.commit();
}

int count(const char* sql)
{
    Query query(fireDatabase, QString::fromLatin1(sql));
    query.open();
    return query.field(0).asInteger();
}

void report(const char* what, double ms, double targetMs, const QString& counts)
{
    std::printf("%s: %.0f ms (target under %.0f ms); %d rosters, %d members rostered\n  %s\n", what,
                ms, targetMs, count("SELECT COUNT(*) FROM ROSTER"),
                count("SELECT COUNT(*) FROM ROSTER_EMPLOYEE"), qPrintable(counts));
}

struct Phase {
    double builtMs = 0, rebuiltMs = 0, clearedMs = 0;
};

// Times one action and reads the engine's page writes and transactions around it.
double timed(Database& db, const std::function<void()>& action, EngineCounters::Reading& counted)
{
    const EngineCounters::Reading before = EngineCounters::read(db);
    const double ms = bench::Timings::measure(action);
    counted = EngineCounters::between(before, EngineCounters::read(db));
    return ms;
}

// Build, build again with All, clear, each timed. With counts the engine's commit counter is
// installed for the phase, so each action's read-write commits are its own (the counter's
// write adds a page per commit: one or two here, against hundreds of the build's).
Phase runPhase(Database& db, ScriptedAnswerer& answers, bool counts, const char* title)
{
    TdmRosterBuild build;
    TdmRosterMethod method;
    TfmBuildRoster window(build, method);
    window.Prepare(fdid, firstDay, lastDay);
    if (counts)
        EngineCounters::installCommitCounter(db);
    std::printf("-- %s\n", title);
    Phase phase;
    EngineCounters::Reading counted;
    const auto line = [&](const char* what, double ms, double targetMs) {
        report(what, ms, targetMs,
               bench::CommitCounts::perAction(double(counted.readWriteCommits), counted, 1));
    };
    phase.builtMs = timed(
        db, [&] { window.bbBuildClick(); }, counted);
    line("a year built as one range", phase.builtMs, 5000);
    answers.queue(QMessageBox::YesToAll);
    phase.rebuiltMs = timed(
        db, [&] { window.bbBuildClick(); }, counted);
    line("the same year built again with All", phase.rebuiltMs, 5000);
    answers.queue(QMessageBox::Yes);
    phase.clearedMs = timed(
        db, [&] { window.bbClearClick(); }, counted);
    line("the year cleared", phase.clearedMs, 1000);
    if (counts)
        EngineCounters::removeCommitCounter(db);
    return phase;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_rosterbuild <database file>\n");
        return 2;
    }
    try {
        QFile::remove(args.at(1));
        DatabaseBuilder::create(bench::benchParams(args.at(1)));
        auto db = bench::openBenchDatabase(args.at(1));
        fill();
        ScriptedAnswerer answers;
        ScopedAnswerer scoped(answers);
        // As shipped: forced writes on, every commit waiting for the disk.
        db->close();
        if (!bench::CommitCounts::setForcedWrites(args.at(1), true))
            std::printf("gfix could not set forced writes on\n");
        db->open();
        const Phase on = runPhase(*db, answers, true, "forced writes on (as shipped)");
        db->close();
        const bool off = bench::CommitCounts::setForcedWrites(args.at(1), false);
        db->open();
        if (off) {
            const Phase without = runPhase(*db, answers, false, "forced writes off");
            std::printf("forced writes on / off: built %.2fx, built again %.2fx, cleared %.2fx "
                        "(target: built and built again within 2x)\n",
                        on.builtMs / without.builtMs, on.rebuiltMs / without.rebuiltMs,
                        on.clearedMs / without.clearedMs);
        } else {
            std::printf("gfix could not set forced writes off: no comparison\n");
        }

        constexpr int calls = 1000000;
        const QDateTime start(firstDay, QTime(7, 0));
        const QString pattern = QStringLiteral("ABC");
        std::vector<QDateTime> days;
        for (int day = 0; day < 365; ++day)
            days.emplace_back(firstDay.addDays(day), QTime(12, 0));
        qsizetype letters = 0;
        const double ms = bench::Timings::measure([&] {
            for (int i = 0; i < calls; ++i)
                letters += TRosterSorter::ShiftLetter(pattern, start, days[i % 365]).size();
        });
        std::printf("one shift letter: %.3f µs (target under 1 µs; %lld letters)\n",
                    ms * 1000.0 / calls, static_cast<long long>(letters));
        QStringList shown;
        for (const MessageRequest& request : answers.shown())
            shown << request.text;
        std::printf("messages: %s\n", qPrintable(shown.join(QStringLiteral(" / "))));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_rosterbuild: %s\n", e.what());
        return 1;
    }
    return 0;
}
