// "Fire Roster" on a register of 5,000 members in 20 departments, one of which has 8
// companies with a year of rosters of about 30 members each. Targets: the window shown with
// a 30-member roster under 200 ms, a company changed to its loaded roster under 100 ms, a
// transfer out (prepare, OK, complete) under 100 ms. Each run makes a new database in the
// file given.
// Run by hand:
//   ninja -C build bench_roster
//   QT_QPA_PLATFORM=offscreen build/bench/bench_roster /tmp/roster.fdb
#include "bench/BenchDatabase.h"
#include "bench/Timings.h"
#include "db/DatabaseBuilder.h"
#include "personnel/roster/TdmRoster.h"
#include "personnel/roster/TfmRoster.h"
#include "personnel/roster/TfmRosterDetail.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/Messages.h"

#include <cstdio>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace fire;

namespace {

constexpr int departments = 20;
// 20 departments of 250 make the 5,000 members. Dealt out over 8 companies, 250 leaves 2 over, so
// E1 and E2 get 32 members and the others 31. That keeps E1 above the 30 that main() insists on.
constexpr int membersPerDepartment = 250;
constexpr int companies = 8;
constexpr int runs = 7;
// Must equal department(0), since the roster method and the yearly rosters are stored for this
// department only.
const QString benchDepartment = QStringLiteral("40001");
const QDate firstDay(2026, 1, 1);
// Must lie in the year of firstDay, the only one buildYear() covers.
const QDate shownDay(2026, 6, 15);

void exec(const QString& sql)
{
    Query(fireDatabase, sql).execSql();
}

// Counts from 0, so the 20 departments run from 40001 to 40020.
QString department(int d)
{
    return QString::number(40001 + d);
}

// Stores each department, then its companies, then the members that name both, and commits
// everything at once. The two large inserts are made once and only their parameters change from
// row to row.
void fillRegister()
{
    Transaction transaction(Database::byName(fireDatabase));
    Query name(fireDatabase, QStringLiteral("INSERT INTO NAME (NAME_ID, FIRST_NAME, LAST_NAME) "
                                            "VALUES (:NAME_ID, :FIRST_NAME, :LAST_NAME)"));
    // :ID fills both ID and NAME_ID, which ties each member to the NAME row stored just before
    // under the same number.
    Query member(fireDatabase,
                 QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, STATUSCDE, "
                                "SHIFTCDE, COMPANY_ID) VALUES (:ID, :FDID, :PERSONNELNO, :ID, "
                                "'1', 'A', :COMPANY_ID)"));
    // Runs on across departments up to 5000, while the personnel number starts again in each one.
    int id = 0;
    for (int d = 0; d < departments; ++d) {
        exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('%1', 'DEPARTMENT %1')")
                 .arg(department(d)));
        // Company IDs repeat in every department, so E1 is told apart only together with its FDID.
        for (int c = 1; c <= companies; ++c)
            exec(QStringLiteral("INSERT INTO STATION (COMPANYID, FDID, NAME) VALUES ('E%1', "
                                "'%2', 'STATION %1')")
                     .arg(c)
                     .arg(department(d)));
        for (int m = 0; m < membersPerDepartment; ++m) {
            ++id;
            name.paramByName(QStringLiteral("NAME_ID")).setValue(id);
            name.paramByName(QStringLiteral("FIRST_NAME"))
                .setValue(QStringLiteral("FIRST%1").arg(id));
            name.paramByName(QStringLiteral("LAST_NAME"))
                .setValue(QStringLiteral("LAST%1").arg(id));
            name.execSql();
            member.paramByName(QStringLiteral("ID")).setValue(id);
            member.paramByName(QStringLiteral("FDID")).setValue(department(d));
            // Padded with zeros to five digits: the first member of a department is 00001 and the
            // last 00250.
            member.paramByName(QStringLiteral("PERSONNELNO"))
                .setValue(QStringLiteral("%1").arg(m + 1, 5, 10, QLatin1Char('0')));
            member.paramByName(QStringLiteral("COMPANY_ID"))
                .setValue(QStringLiteral("E%1").arg(m % companies + 1));
            member.execSql();
        }
    }
    // The code A has to agree with the SHIFTCDE given to the members above and with the SHIFT that
    // buildYear() passes.
    exec(QStringLiteral("INSERT INTO ROSTER_SHIFTS (SHIFT_ID, SHIFT_DESCRIPTION, SHIFT_CODE) "
                        "VALUES (1, 'One platoon', 'A')"));
    exec(QStringLiteral("INSERT INTO ROSTER_METHOD (FDID, SHIFT_ID, SHIFT_START_DATE, "
                        "DEF_DET_IN_CODE, DEF_DET_OUT_CODE) VALUES ('%1', 1, '2026-01-01 07:00', "
                        "'TI', 'TO')")
             .arg(benchDepartment));
    // TI and TO are the codes the roster method above names as its defaults, so the three
    // statements have to change together.
    exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (89, 'TI', "
                        "'Transfer in')"));
    exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (89, 'TO', "
                        "'Transfer out')"));
    transaction.commit();
}

// Calls the procedure once a day until the year changes, 365 times for 2026, and commits the whole
// year together. It runs after fillRegister(), which commits the members and the roster method
// first.
void buildYear()
{
    Transaction transaction(Database::byName(fireDatabase));
    StoredProc build(fireDatabase, QStringLiteral("BUILD_ROSTER"));
    for (QDate day = firstDay; day.year() == firstDay.year(); day = day.addDays(1)) {
        build.paramByName(QStringLiteral("ROSTER_DATE")).setValue(QDateTime(day, QTime(0, 0)));
        build.paramByName(QStringLiteral("SHIFT")).setValue(QStringLiteral("A"));
        build.paramByName(QStringLiteral("FDID")).setValue(benchDepartment);
        build.execProc();
    }
    transaction.commit();
}

// Reads the first field of the first row, so the statement has to return a single number, as
// COUNT(*) does even for an empty table.
int count(const char* sql)
{
    Query query(fireDatabase, QString::fromLatin1(sql));
    query.open();
    return query.field(0).asInteger();
}

// The window on company E1 of the day shown, its roster loaded.
void showOnE1(TfmRoster& window)
{
    // Department, company and day are set before show(). processEvents() then handles the events
    // this has queued, so their work is part of a measured opening.
    window.FDID = benchDepartment;
    window.Companyid = QStringLiteral("E1");
    window.Rosterdate = shownDay;
    window.show();
    QApplication::processEvents();
}

// setText() does not emit editingFinished, so the signal is sent by hand, as if the user had typed
// the text and left the field.
void leave(QWidget* window, const char* edit, const QString& text)
{
    auto* field = window->findChild<QLineEdit*>(QString::fromLatin1(edit));
    field->setText(text);
    emit field->editingFinished();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_roster <database file>\n");
        return 2;
    }
    try {
        // An existing file under the given name is deleted first, so the counts and times do not
        // depend on an earlier run. A missing file is no error here.
        QFile::remove(args.at(1));
        DatabaseBuilder::create(bench::benchParams(args.at(1)));
        const auto db = bench::openBenchDatabase(args.at(1));
        fillRegister();
        buildYear();
        std::printf("%d members, %d rosters, %d roster rows\n",
                    count("SELECT COUNT(*) FROM PERSONNEL"), count("SELECT COUNT(*) FROM ROSTER"),
                    count("SELECT COUNT(*) FROM ROSTER_EMPLOYEE"));
        ScriptedAnswerer answers;
        ScopedAnswerer scoped(answers);

        bench::Timings shown;
        for (int run = 0; run < runs; ++run) {
            // A new module for each run keeps data loaded by one run from shortening the next. The
            // global pointer is set before the window is made and cleared before the module goes
            // out of scope.
            TdmRoster dm;
            dmRoster = &dm;
            shown.add(bench::Timings::measure([&] {
                TfmRoster window(dm);
                showOnE1(window);
                // Stops the benchmark if the roster is too small for the figure to mean what its
                // label says. The exception ends in the handler below, with exit code 1.
                if (dm.tqRosterEmployees.recordCount() < 30)
                    throw std::runtime_error("the roster shown has fewer than 30 members");
                // Closing and destroying the window also happen inside the measured function, so
                // they count towards the time.
                window.done(QDialog::Rejected);
            }));
            dmRoster = nullptr;
        }
        report("Fire Roster shown with a 30-member roster", shown, 200);

        TdmRoster dm;
        dmRoster = &dm;
        TfmRoster window(dm);
        showOnE1(window);
        bench::Timings changed;
        // Alternates between E2 and E3, starting from the E1 shown above, so each run asks for a
        // company other than the current one.
        for (int run = 0; run < runs; ++run)
            changed.add(bench::Timings::measure(
                [&] { leave(&window, "edCompanyID", QStringLiteral("E%1").arg(run % 2 + 2)); }));
        report("a company changed to its loaded roster", changed, 100);

        // The seven runs end on E2, which is the target of the transfers below, so the window
        // first goes back to E1, untimed.
        leave(&window, "edCompanyID", QStringLiteral("E1"));
        bench::Timings transfers;
        for (int run = 0; run < runs; ++run) {
            // Each run moves to a different record number, 0 to 6, before the detail window is
            // made. Making and showing that window stay outside the clock.
            dm.tqRosterEmployees.setRecNo(run);
            TfmRosterDetail detail(dm, &window);
            detail.show();
            QApplication::processEvents();
            transfers.add(bench::Timings::measure([&] {
                // Leaving the field and clicking OK are timed together, since the target covers
                // the transfer from preparing to completing it.
                leave(&detail, "edTransferTo", QStringLiteral("E2"));
                detail.findChild<QPushButton*>(QStringLiteral("bbOK"))->click();
            }));
        }
        report("a transfer out (prepare, OK, complete)", transfers, 100);
        // The database is new, so the rows counted come from this run. A figure below the number
        // of runs shows that some transfers were not stored.
        std::printf("transferred out: %d\n",
                    count("SELECT COUNT(*) FROM ROSTER_EMPLOYEE WHERE TRANSFER_TO_COMPANY = 'E2'"));
        QStringList texts;
        for (const MessageRequest& request : answers.shown())
            texts << request.text;
        // Messages are only printed and do not change the exit code, so they have to be read along
        // with the times.
        std::printf("messages: %s\n", qPrintable(texts.join(QStringLiteral(" / "))));
        window.done(QDialog::Rejected);
        // Cleared while the module still exists, so the global pointer is not left pointing at a
        // destroyed object.
        dmRoster = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_roster: %s\n", e.what());
        return 1;
    }
    return 0;
}
