// The station duty build and the daily duties, over 300 duty codes, 20 companies with 10
// daily defaults on each weekday, and 8 companies with a year of 25-member rosters:
// a build that adds 30 duties and 25 crew members (target: under 500 ms), the same build
// again with nothing new (under 100 ms), and a weekday switch in "Daily Duties" (under
// 100 ms). The file is made and filled on first use.
// Run by hand:
//   ninja -C build bench_dutybuild
//   QT_QPA_PLATFORM=offscreen build/bench/bench_dutybuild /tmp/dutybuild.fdb
#include "bench/BenchDatabase.h"
#include "bench/Timings.h"
#include "core/util/TextHelpers.h"
#include "db/DatabaseBuilder.h"
#include "personnel/duties/Tdailydutiesdlg.h"
#include "personnel/duties/TdmStationDuties.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <cstdio>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>

using namespace fire;

namespace {

// Of these, D001 to D280 serve as daily defaults and D281 to D300 are the ones due every day.
constexpr int codes = 300;
// The last codes fall due every day; the others are daily defaults.
constexpr int everyDayCodes = 20;
constexpr int companies = 20;
// A build adds these 10 and the 20 codes due every day, which makes the 30 duties of the target.
constexpr int defaultsPerDay = 10;
constexpr int rosteredCompanies = 8;
constexpr int crewSize = 25;
const QString department = QStringLiteral("11001");
// Rosters cover the 365 days from here, and main wraps its day at 365 so that it stays among them.
const QDate firstDay(2026, 1, 1);

QString company(int index)
{
    return QStringLiteral("E%1").arg(index + 1);
}

// Three digits with leading zeros: index 0 gives D001, index 299 gives D300.
QString code(int index)
{
    return QStringLiteral("D%1").arg(index + 1, 3, 10, QLatin1Char('0'));
}

// Executes a prepared statement with the given values. The keys must be the statement's parameter
// names without the colon; every call in fill passes all of them, so no value is left over from
// the row before.
void run(Query& statement, const QVariantMap& values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        statement.paramByName(it.key()).setValue(it.value());
    statement.execSql();
}

// Builds the schema, then writes all rows in one transaction committed at the end. The keys are
// counted here instead of being drawn from the generators, so that rows can refer to each other
// without reading anything back.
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
    for (int c = 0; c < companies; ++c)
        run(station, {{QStringLiteral("COMPANYID"), company(c)},
                      {QStringLiteral("FDID"), department},
                      {QStringLiteral("NAME"), QStringLiteral("STATION %1").arg(c + 1)}});
    Query dutyCode(fireDatabase,
                   QStringLiteral("INSERT INTO STATIONDUTY_CODES (DUTY_ID, DUTY_CODE, DESCRIPTION, "
                                  "DUE_DATE, FREQUENCY) VALUES (:ID, :CODE, :DESCRIPTION, :START, "
                                  ":FREQUENCY)"));
    for (int i = 0; i < codes; ++i) {
        // True from index 280 on. Those codes get no date and frequency 1; the rest get frequency
        // 0 and a date in 2030, after every day main builds, so they enter a build only as daily
        // defaults.
        const bool everyDay = i >= codes - everyDayCodes;
        run(dutyCode,
            {{QStringLiteral("ID"), i + 1},
             {QStringLiteral("CODE"), code(i)},
             {QStringLiteral("DESCRIPTION"), QStringLiteral("DUTY NUMBER %1").arg(i + 1)},
             {QStringLiteral("START"), everyDay ? QVariant() : QVariant(QDate(2030, 1, 1))},
             {QStringLiteral("FREQUENCY"), everyDay ? 1 : 0}});
    }
    Query daily(fireDatabase,
                QStringLiteral("INSERT INTO DAILYDEFAULTDUTIES (DEFAULT_ID, DAILYDEFAULTDUTYDAY, "
                               "DUTY_CODE, COMPANY_ID, FDID) VALUES (:ID, :DAY, :CODE, :COMPANY, "
                               ":FDID)"));
    int key = 0;
    // c * 7 + d numbers each company's weekday from 1 to 140, and each number takes a block of ten
    // codes. E1 on day 1 gets indexes 10 to 19, so D011 to D020; E20 on day 7 reaches 1400, which
    // wraps to 0 and gives D001 to D010. The remainder by 280 keeps defaults apart from the codes
    // due every day, so no duty of a build is counted twice.
    for (int c = 0; c < companies; ++c)
        for (int d = 1; d <= 7; ++d)
            for (int k = 0; k < defaultsPerDay; ++k)
                run(daily, {{QStringLiteral("ID"), ++key},
                            {QStringLiteral("DAY"), DayName(d)},
                            {QStringLiteral("CODE"),
                             code(((c * 7 + d) * defaultsPerDay + k) % (codes - everyDayCodes))},
                            {QStringLiteral("COMPANY"), company(c)},
                            {QStringLiteral("FDID"), department}});
    // Moves the generators to the last keys used, 1400 and 300, so the next keys drawn from them
    // do not collide with these rows. The number is put into the text because SET GENERATOR takes
    // no parameter.
    for (const QString& sql :
         {QStringLiteral("SET GENERATOR DAILYDEFAULTDUTIES_GEN TO %1").arg(key),
          QStringLiteral("SET GENERATOR STATIONDUTYCODES_GEN TO %1").arg(codes)}) {
        Query generator(fireDatabase, sql);
        generator.execSql();
    }
    Query name(fireDatabase, QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) "
                                            "VALUES (:ID, :LAST, 'PAT')"));
    Query person(
        fireDatabase,
        QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, COMPANY_ID, "
                       "STATUSCDE) VALUES (:ID, :FDID, :NO, :ID, :COMPANY, '1')"));
    // One number serves as name key and personnel key. The whole-number division fills companies
    // in turn: 1 to 25 go to E1, 26 to 50 to E2, up to 200 in E8.
    for (int p = 1; p <= rosteredCompanies * crewSize; ++p) {
        run(name, {{QStringLiteral("ID"), p},
                   {QStringLiteral("LAST"), QStringLiteral("MEMBER %1").arg(p)}});
        run(person, {{QStringLiteral("ID"), p},
                     {QStringLiteral("FDID"), department},
                     {QStringLiteral("NO"), QString::number(1000 + p)},
                     {QStringLiteral("COMPANY"), company((p - 1) / crewSize)}});
    }
    Query roster(fireDatabase,
                 QStringLiteral("INSERT INTO ROSTER (ROSTER_ID, FDID, COMPANY_ID, SHIFTCDE, "
                                "ROSTER_DATE) VALUES (:ID, :FDID, :COMPANY, 'A', :DAY)"));
    Query member(fireDatabase,
                 QStringLiteral("INSERT INTO ROSTER_EMPLOYEE (ROSTER_EMPLOYEE_ID, ROSTER_ID, "
                                "EMPLOYEE_ID, ABSENT) VALUES (:ID, :ROSTER, :EMPLOYEE, 'N')"));
    // They run up to 2,920 rosters and 73,000 members.
    int rosterKey = 0;
    int memberKey = 0;
    for (int c = 0; c < rosteredCompanies; ++c)
        for (int day = 0; day < 365; ++day) {
            run(roster, {{QStringLiteral("ID"), ++rosterKey},
                         {QStringLiteral("FDID"), department},
                         {QStringLiteral("COMPANY"), company(c)},
                         {QStringLiteral("DAY"), QDateTime(firstDay.addDays(day), QTime(7, 0))}});
            // c * crewSize + m picks the people assigned to the same company above: for E2, c is 1
            // and the members are 26 to 50.
            for (int m = 1; m <= crewSize; ++m)
                run(member, {{QStringLiteral("ID"), ++memberKey},
                             {QStringLiteral("ROSTER"), rosterKey},
                             {QStringLiteral("EMPLOYEE"), c * crewSize + m}});
        }
    transaction.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exit code 2 means a missing argument and 1 an exception; a missed target still ends with 0.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_dutybuild <database file>\n");
        return 2;
    }
    try {
        // Only the existence of the file is checked. After a change to the constants or to fill,
        // give a new path, or the old rows are measured.
        if (!QFile::exists(args.at(1)))
            fill(args.at(1));
        const auto db = bench::openBenchDatabase(args.at(1));
        // Each run builds a day no run built before.
        Query built(fireDatabase, QStringLiteral("SELECT COUNT(*) AS BUILT FROM DUTYROSTER"));
        built.open();
        // The number of duty rosters already stored is where this run starts counting days.
        const int start = built.fieldByName(QStringLiteral("BUILT")).asInteger();
        built.close();
        TdmStationDuties dm;
        // Done outside the timings, so opening the queries is not part of the first build.
        dm.OpenQueries();
        bench::Timings building;
        bench::Timings again;
        int duties = 0;
        int crew = 0;
        for (int i = 0; i < 20; ++i) {
            // With start at 360, i = 4 gives the last day of the year and shift "0"; i = 5 wraps
            // to 1 January with shift "1", so the pair of day and shift is still new.
            const QDate day = firstDay.addDays((start + i) % 365);
            const QString shift = QString::number((start + i) / 365);
            building.add(bench::Timings::measure(
                [&] { dm.BuildDutyRoster(company(0), department, shift, day); }));
            // Read between the two builds, so the counts belong to the one that adds; the values
            // of the last day are printed.
            duties = dm.wwtqDutyPerformed.recordCount();
            crew = dm.wwtqduty_Crew.recordCount();
            // The same arguments again: this build finds its duties and crew already there.
            again.add(bench::Timings::measure(
                [&] { dm.BuildDutyRoster(company(0), department, shift, day); }));
        }
        std::printf("duty build adding %d duties and %d crew: median %.1f ms, slowest %.1f ms "
                    "(target under 500 ms)\n",
                    duties, crew, building.median(), building.worst());
        std::printf("duty build again, nothing new: median %.1f ms, slowest %.1f ms (target "
                    "under 100 ms)\n",
                    again.median(), again.worst());

        Tdailydutiesdlg window(dm);
        // Company, department and date are set before show(), so the window has them when it
        // appears. E2 is used because the builds above went to E1.
        window.CompanyId = company(1);
        window.FDID = department;
        window.DutyDate = firstDay;
        window.show();
        QApplication::processEvents();
        // Found by object name, so a renamed combo box in the window must be renamed here too;
        // findChild would otherwise answer null.
        auto* days = window.findChild<QComboBox*>(QStringLiteral("cbDayOfWeek"));
        bench::Timings switching;
        for (int i = 0; i < 21; ++i)
            switching.add(bench::Timings::measure([&] {
                // Stepping on by one always changes the index, which matters because a combo box
                // signals nothing when its index stays the same. 21 steps go round the week three
                // times.
                days->setCurrentIndex((days->currentIndex() + 1) % 7);
                // Inside the measured part, so that repainting queued by the switch is counted.
                QApplication::processEvents();
            }));
        window.reject();
        std::printf("\"Daily Duties\" weekday switch, %d codes, %d defaults: median %.1f ms, "
                    "slowest %.1f ms (target under 100 ms)\n",
                    codes, companies * 7 * defaultsPerDay, switching.median(), switching.worst());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_dutybuild: %s\n", e.what());
        return 1;
    }
    return 0;
}
