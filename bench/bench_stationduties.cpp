// The station duty windows over 20 companies, each with a year of duty rosters of 25 crew
// members and 30 duties: Find in "Company Station Duties" until the duty roster is shown
// with its lists (target: under 150 ms), "Individual Station Duties" from the member
// chosen to his list (under 100 ms), and a duty added there through the duty dialog until
// the list is read again (under 100 ms). The file is made and filled on first use.
// Run by hand:
//   ninja -C build bench_stationduties
//   QT_QPA_PLATFORM=offscreen build/bench/bench_stationduties /tmp/stationduties.fdb
#include "bench/BenchDatabase.h"
#include "bench/Timings.h"
#include "db/DatabaseBuilder.h"
#include "personnel/duties/TdmStationDuties.h"
#include "personnel/duties/TfmCompanyduties.h"
#include "personnel/duties/TfmIndividualDuties.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/BlankDate.h"
#include "platform/ui/Messages.h"

#include <cstdio>
#include <functional>
#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

using namespace fire;

namespace {

// Fills a database file when none exists, then works the two duty windows through their child
// widgets and times each action. The keys, codes and personnel numbers written by the fill come
// from small functions and fixed sums, and main uses the same ones to know what to type. Dialogs
// are answered by an action queued before the click that opens them. The windows share one data
// module, whose queries give the row counts printed. An existing file is not filled again, so a
// change to these sizes needs a new file.
constexpr int companies = 20;
constexpr int days = 365;
constexpr int crewSize = 25;
// With the sizes above this makes 7,300 rosters, 182,500 crew rows and 219,000 duties.
constexpr int dutiesPerDay = 30;
const QString department = QStringLiteral("11001");
const QDate firstDay(2026, 1, 1);

// Counts from 0, while the codes start at 1: index 0 is E1 and index 19 is E20.
QString company(int index)
{
    return QStringLiteral("E%1").arg(index + 1);
}

// Pads the number to two digits: index 0 is D01 and index 29 is D30.
QString code(int index)
{
    return QStringLiteral("D%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

// The member of a company's crew, numbered from 1.
int person(int companyIndex, int member)
{
    // Keys of different companies do not overlap as long as member stays within 1 to crewSize: the
    // first company has 1 to 25, the second starts at 26, and the last ends at 500.
    return companyIndex * crewSize + member;
}

// Binds by name, not by position, so the order of the map does not matter. Each key has to be the
// name of a parameter in the statement.
void run(Query& statement, const QVariantMap& values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        statement.paramByName(it.key()).setValue(it.value());
    statement.execSql();
}

// Writes the rows in one transaction, committed at the end. Rows come before those that refer to
// them: department, station, name and member, duty codes, then each roster with its crew and
// duties. The connection made here ends with the function, and main opens its own.
void fill(const QString& file)
{
    DatabaseBuilder::create(bench::benchParams(file));
    const auto db = bench::openBenchDatabase(file);
    Transaction transaction(*db);
    Query fdid(fireDatabase,
               QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES (:FDID, 'TOWN')"));
    run(fdid, {{QStringLiteral("FDID"), department}});
    Query station(fireDatabase, QStringLiteral("INSERT INTO STATION (COMPANYID, FDID, NAME) "
                                               "VALUES (:COMPANYID, :FDID, :NAME)"));
    Query name(fireDatabase, QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) "
                                            "VALUES (:ID, :LAST, 'PAT')"));
    // :ID serves as both the member's key and his NAME_ID, so the name row is written with the
    // same number.
    Query member(
        fireDatabase,
        QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, COMPANY_ID, "
                       "STATUSCDE) VALUES (:ID, :FDID, :NO, :ID, :COMPANY, '1')"));
    for (int c = 0; c < companies; ++c) {
        run(station, {{QStringLiteral("COMPANYID"), company(c)},
                      {QStringLiteral("FDID"), department},
                      {QStringLiteral("NAME"), QStringLiteral("STATION %1").arg(c + 1)}});
        for (int m = 1; m <= crewSize; ++m) {
            const int id = person(c, m);
            run(name, {{QStringLiteral("ID"), id},
                       {QStringLiteral("LAST"), QStringLiteral("MEMBER %1").arg(id)}});
            // Main works out the same personnel number when it types a member in: key 476 has
            // number 1476.
            run(member, {{QStringLiteral("ID"), id},
                         {QStringLiteral("FDID"), department},
                         {QStringLiteral("NO"), QString::number(1000 + id)},
                         {QStringLiteral("COMPANY"), company(c)}});
        }
    }
    Query dutyCode(fireDatabase,
                   QStringLiteral("INSERT INTO STATIONDUTY_CODES (DUTY_ID, DUTY_CODE, "
                                  "DESCRIPTION, FREQUENCY) VALUES (:ID, :CODE, :DESCRIPTION, 0)"));
    for (int i = 0; i < dutiesPerDay; ++i)
        run(dutyCode,
            {{QStringLiteral("ID"), i + 1},
             {QStringLiteral("CODE"), code(i)},
             {QStringLiteral("DESCRIPTION"), QStringLiteral("DUTY NUMBER %1").arg(i + 1)}});
    Query roster(fireDatabase,
                 QStringLiteral("INSERT INTO DUTYROSTER (DUTY_ROSTER_ID, DUTY_ROSTER_DATE, FDID, "
                                "COMPANY_ID, OFFICER_IN_CHARGE, SHIFTCDE) VALUES (:ID, :DAY, "
                                ":FDID, :COMPANY, :OFFICER, 'A')"));
    Query crew(fireDatabase, QStringLiteral("INSERT INTO DUTY_CREW (DUTY_CREW_ID, DUTY_ROSTER_ID, "
                                            "EMPLOYEE_ID) VALUES (:ID, :ROSTER, :EMPLOYEE)"));
    Query duty(fireDatabase,
               QStringLiteral("INSERT INTO DUTY_PERFORMED (DUTY_PERFORMED_ID, DUTY_ROSTER_ID, "
                              "DUTY_CODE, TIME_SPENT, COMPLETED, EMPLOYEE_ID) VALUES (:ID, "
                              ":ROSTER, :CODE, 0.5, 0, :EMPLOYEE)"));
    // The keys run on over all companies and days. rosterKey is raised once per roster and then
    // held, so the crew and duty rows below it refer to the roster just written.
    int rosterKey = 0, crewKey = 0, dutyKey = 0;
    for (int c = 0; c < companies; ++c)
        for (int day = 0; day < days; ++day) {
            run(roster, {{QStringLiteral("ID"), ++rosterKey},
                         {QStringLiteral("DAY"), firstDay.addDays(day)},
                         {QStringLiteral("FDID"), department},
                         {QStringLiteral("COMPANY"), company(c)},
                         {QStringLiteral("OFFICER"), person(c, 1)}});
            for (int m = 1; m <= crewSize; ++m)
                run(crew, {{QStringLiteral("ID"), ++crewKey},
                           {QStringLiteral("ROSTER"), rosterKey},
                           {QStringLiteral("EMPLOYEE"), person(c, m)}});
            // The duties go round the crew: the first 25 fall to members 1 to 25 and the last five
            // to members 1 to 5 again, who so have two each day.
            for (int d = 0; d < dutiesPerDay; ++d)
                run(duty, {{QStringLiteral("ID"), ++dutyKey},
                           {QStringLiteral("ROSTER"), rosterKey},
                           {QStringLiteral("CODE"), code(d)},
                           {QStringLiteral("EMPLOYEE"), person(c, d % crewSize + 1)}});
        }
    // The rows above carry keys counted here, not drawn from the generators. Setting each
    // generator to the last key used makes the next one drawn free: 7,301 for a roster.
    for (const QString& sql :
         {QStringLiteral("SET GENERATOR DUTYROSTER_GEN TO %1").arg(rosterKey),
          QStringLiteral("SET GENERATOR DUTY_CREW_GEN TO %1").arg(crewKey),
          QStringLiteral("SET GENERATOR DUTYPERFORMED_GEN TO %1").arg(dutyKey),
          QStringLiteral("SET GENERATOR STATIONDUTYCODES_GEN TO %1").arg(dutiesPerDay)}) {
        Query generator(fireDatabase, sql);
        generator.execSql();
    }
    transaction.commit();
}

// Searches the whole tree below the window by type and object name. findChild gives null when
// nothing matches and the callers use the result directly, so the names have to match those the
// windows set.
template <typename T> T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

// click() runs directly connected handlers before it returns, so where a handler opens a modal
// dialog, the call comes back after that dialog has closed.
void click(QWidget* window, const char* name)
{
    child<QAbstractButton>(window, name)->click();
}

// Acts on the next modal window once the caller's click opened it.
void onNextModal(std::function<void(QWidget*)> action)
{
    // Call this before the click. The zero timer fires when events are next processed, which for a
    // modal dialog is in the dialog's own event loop. If no modal window is up by then, the action
    // is dropped. Whatever the action captures by reference has to live until it has run.
    QTimer::singleShot(0, [action] {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
    });
}

// Answers every message box with its default button.
class DefaultAnswers : public MessageAnswerer {
public:
    QMessageBox::StandardButton answer(const MessageRequest& request) override
    {
        // A request without a default button still needs a real answer, so it gets Ok.
        return request.defaultButton == QMessageBox::NoButton ? QMessageBox::Ok
                                                              : request.defaultButton;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_stationduties <database file>\n");
        return 2;
    }
    DefaultAnswers answers;
    // Installed before the fill and the windows, so that a message box does not leave the run
    // waiting for a user.
    ScopedAnswerer scoped(answers);
    try {
        // Only the file's existence is checked, not its contents.
        if (!QFile::exists(args.at(1)))
            fill(args.at(1));
        const auto db = bench::openBenchDatabase(args.at(1));
        TdmStationDuties dm;
        // Set before the windows are made, for code that reaches the module through the global
        // pointer.
        dmStationDuties = &dm;

        TfmCompanyduties window(dm);
        window.show();
        // Lets the window paint first, so that its first showing is not counted in the first Find.
        QApplication::processEvents();
        bench::Timings finding;
        int crewShown = 0, dutiesShown = 0;
        for (int i = 0; i < 20; ++i) {
            // 37 and 365 have no common factor, so the twenty days all differ: round 10 gives 370
            // % 365 = 5, which is January 6. Each round also takes another company, so no roster
            // is looked up twice.
            const QDate day = firstDay.addDays(37 * i % days);
            const QString wanted = company(i % companies);
            // day and wanted are captured by reference, which holds because the dialog is answered
            // within this round's click.
            onNextModal([&](QWidget* locator) {
                BlankDate::show(child<QDateEdit>(locator, "dtpDutyDate"), day);
                child<QLineEdit>(locator, "edCompany")->setText(wanted);
                child<QLineEdit>(locator, "edFDID")->setText(department);
                // The fill gives every roster shift A.
                child<QLineEdit>(locator, "edShift")->setText(QStringLiteral("A"));
                child<QRadioButton>(locator, "rbLocate")->setChecked(true);
                click(locator, "bbOK");
            });
            // The time covers the dialog opening, being filled in and closing, then the events
            // still waiting, repaints among them.
            finding.add(bench::Timings::measure([&] {
                click(&window, "btFind");
                QApplication::processEvents();
            }));
            // Read outside the timed part. The values of the last round are the ones printed.
            crewShown = dm.wwtqduty_Crew.recordCount();
            dutiesShown = dm.wwtqDutyPerformed.recordCount();
        }
        std::printf("Find to the duty roster shown (%d crew, %d duties): median %.1f ms, "
                    "slowest %.1f ms (target under 150 ms)\n",
                    crewShown, dutiesShown, finding.median(), finding.worst());
        window.hide();

        // The duty roster Find showed last: E20's of its day.
        TfmIndividualDuties individual(dm);
        // Has to follow the last round of the loop above: 37 * 19 % 365 = 338, which is December
        // 5, and company 19 is E20.
        individual.SetDutyRoster(firstDay.addDays(37 * 19 % days), company(19), QStringLiteral("A"),
                                 department);
        individual.show();
        QApplication::processEvents();
        auto* employee = child<QLineEdit>(&individual, "edEmployee");
        bench::Timings choosing;
        int listed = 0;
        for (int i = 0; i < 20; ++i) {
            // Takes members 1 to 20 of E20, keys 476 to 495, so the numbers typed are 1476 to
            // 1495. Typing is left out of the time.
            employee->setText(QString::number(1000 + person(19, i % crewSize + 1)));
            choosing.add(bench::Timings::measure([&] {
                // setText does not emit editingFinished, which normally comes with Enter or the
                // loss of focus, so it is emitted by hand.
                emit employee->editingFinished();
                QApplication::processEvents();
            }));
            listed = dm.wwtqIndividualDuty.recordCount();
        }
        std::printf("\"Individual Station Duties\", member chosen to his list (%d duties): "
                    "median %.1f ms, slowest %.1f ms (target under 100 ms)\n",
                    listed, choosing.median(), choosing.worst());

        bench::Timings adding;
        for (int i = 0; i < 20; ++i) {
            // The window still shows the last member chosen, number 1495. Twenty rounds stay below
            // the 30 codes, so each adds a different one, D01 to D20.
            onNextModal([&](QWidget* dialog) {
                auto* codeEdit = child<QLineEdit>(dialog, "edCode");
                codeEdit->setText(code(i % dutiesPerDay));
                // Needed for the same reason as for the employee field, and sent before OK so that
                // the code is handled first.
                emit codeEdit->editingFinished();
                click(dialog, "bbOK");
            });
            adding.add(bench::Timings::measure([&] {
                click(&individual, "sbAddDuty");
                QApplication::processEvents();
            }));
        }
        std::printf("duty added through the dialog until the list is read again (%d duties): "
                    "median %.1f ms, slowest %.1f ms (target under 100 ms)\n",
                    dm.wwtqIndividualDuty.recordCount(), adding.median(), adding.worst());
        individual.reject();
    } catch (const std::exception& e) {
        // An exception from the fill or from the windows' direct calls ends the run with status 1,
        // apart from the 2 for a missing argument.
        std::fprintf(stderr, "bench_stationduties: %s\n", e.what());
        return 1;
    }
    return 0;
}
