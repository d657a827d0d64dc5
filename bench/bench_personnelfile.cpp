// "Personnel File Maintenance" on a generated register: 5,000 members in 20 departments, each
// with 20 detail rows (two of each text-keyed kind, an allergy and an accident). Times
// loading a member with every list (target under 100 ms), the window shown on a member
// (under 200 ms), OK with one change in every dataset (under 100 ms) and the basic window
// from the search to the shown member (under 100 ms). The file is made and filled on first
// use; later runs reuse it.
// Run by hand:
//   ninja -C build bench_personnelfile
//   QT_QPA_PLATFORM=offscreen build/bench/bench_personnelfile /tmp/personnelfile.fdb
#include "bench/BenchDatabase.h"
#include "bench/Timings.h"
#include "db/DatabaseBuilder.h"
#include "incidents/data/PersonnelTables.h"
#include "incidents/data/TdmFireMainPersonnel.h"
#include "personnel/records/TdmFirePersonnel.h"
#include "personnel/records/TfmPersonnel.h"
#include "personnel/records/TfmPersonnelOriginal.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"

#include <cstdio>
#include <functional>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

using namespace fire;

namespace {

constexpr int departments = 20;
constexpr int membersPerDepartment = 250;
// 20 * 250 = 5,000. memberOf() picks its members from this range, so it must match the file in
// use. The constants take effect only when a file is filled, and an existing file keeps the size
// it was made with.
constexpr int members = departments * membersPerDepartment;

void fill(const QString& file)
{
    QElapsedTimer clock;
    clock.start();
    DatabaseBuilder::create(bench::benchParams(file));
    // This connection belongs to fill() alone; main() opens the file again for the measurements.
    const auto db = bench::openBenchDatabase(file);
    Transaction transaction(*db);
    // Both statements are built once and run for every member with new parameter values.
    Query name(fireDatabase, QStringLiteral("INSERT INTO NAME (NAME_ID, FIRST_NAME, LAST_NAME, "
                                            "SOCIAL_SECURITY_NUMBER, DRIVERS_LICENSE_NUMBER) "
                                            "VALUES (:NAME_ID, :FIRST, :LAST, '0', '0')"));
    Query member(fireDatabase, QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, "
                                              "NAME_ID, STATUSCDE, DOB) VALUES (:ID, :FDID, :NO, "
                                              ":NAME_ID, '1', :DOB)"));
    for (int id = 1; id <= members; ++id) {
        // The name takes the member's own number as its key, and the PERSONNEL row below refers to
        // it by that number. The name is inserted first, so it exists when the member points to
        // it.
        name.paramByName(QStringLiteral("NAME_ID")).setValue(id);
        name.paramByName(QStringLiteral("FIRST")).setValue(QStringLiteral("FIRST%1").arg(id % 97));
        name.paramByName(QStringLiteral("LAST")).setValue(QStringLiteral("LAST%1").arg(id));
        name.execSql();
        member.paramByName(QStringLiteral("ID")).setValue(id);
        // Members fill the departments in blocks of 250: 1 to 250 belong to 21000, 251 starts
        // 21001 and 5000 belongs to 21019. Without the - 1, member 250 would slip into the next
        // department.
        member.paramByName(QStringLiteral("FDID"))
            .setValue(QString::number(21000 + (id - 1) / membersPerDepartment));
        // Numbers are padded to four digits, 7 becoming 0007, and are unique over the whole
        // register, not just within a department.
        member.paramByName(QStringLiteral("NO"))
            .setValue(QStringLiteral("%1").arg(id, 4, 10, QLatin1Char('0')));
        member.paramByName(QStringLiteral("NAME_ID")).setValue(id);
        member.paramByName(QStringLiteral("DOB")).setValue(QDate(1970, 1, 1).addDays(id));
        member.execSql();
    }
    // Two rows of each text-keyed kind, keyed from the member.
    const PersonnelTable* const texts[] = {
        &PersonnelTables::innoculations,  &PersonnelTables::physicals,
        &PersonnelTables::emergency,      &PersonnelTables::education,
        &PersonnelTables::certifications, &PersonnelTables::skills,
        &PersonnelTables::assignments,    &PersonnelTables::equipment,
        &PersonnelTables::discipline};
    // Doubling the ID leaves room for two keys per member: member 1 gets 2 and 3, member 2 gets 4
    // and 5. Table and column names cannot be bound as parameters, so they are written into the
    // text. Nine kinds with two rows each make 18 of the 20 detail rows.
    for (const PersonnelTable* table : texts)
        for (int copy = 0; copy < 2; ++copy)
            Query(fireDatabase, QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ID * 2 + %4, ID "
                                               "FROM PERSONNEL")
                                    .arg(QLatin1String(table->table), QLatin1String(table->key),
                                         QLatin1String(table->memberColumn))
                                    .arg(copy))
                .execSql();
    // With one row per member, the member's ID can itself be the key. These two tables bring the
    // detail rows to 20.
    for (const PersonnelTable* table : {&PersonnelTables::allergies, &PersonnelTables::accidents})
        Query(fireDatabase, QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ID, ID FROM PERSONNEL")
                                .arg(QLatin1String(table->table), QLatin1String(table->key),
                                     QLatin1String(table->memberColumn)))
            .execSql();
    // The highest key written above is 5000 * 2 + 1 = 10001, so a start of 15,000 keeps generated
    // keys clear of the filled ones in each of these tables. More than two copies per member would
    // need a higher start.
    for (const char* generator :
         {"PERSONNEL_GEN", "NAME_GEN", "INNOCULATION_GEN", "YRLYPHYSICAL_GEN", "EMERGINFO_GEN",
          "EDUCATION_GEN", "CERTIFICATIONS_GEN", "SKILLS_GEN", "ASSIGNMENT_GEN", "EQUIPMENTISS_GEN",
          "DISCACTION_GEN", "ALLERGIES_GEN", "ACCIDENT_GEN"})
        Query(
            fireDatabase,
            QStringLiteral("SET GENERATOR %1 TO %2").arg(QLatin1String(generator)).arg(members * 3))
            .execSql();
    transaction.commit();
    std::printf("filled %s: %d members, 20 detail rows each, in %lld ms\n", qPrintable(file),
                members, clock.elapsed());
}

// Spreads the runs over the register: run 0 gives member 1, run 1 member 734 and run 7, where 5131
// wraps, member 132. As 733 and 5000 have no common factor, no member comes back within 5,000
// runs. The result lies between 1 and members.
int memberOf(int run)
{
    return 1 + (run * 733) % members;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_personnelfile <database file>\n");
        return 2;
    }
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    try {
        if (!QFile::exists(args.at(1)))
            fill(args.at(1));
        const auto db = bench::openBenchDatabase(args.at(1));
        constexpr int runs = 30;
        {
            TdmFirePersonnel dm;
            // The global refers to a module that lives only in this block, so it is reset before
            // the block ends.
            dmFirePersonnel = &dm;
            // Member 1 is loaded outside the clock, and the timed runs start at 1, so they never
            // load this member again.
            dm.LocatePerson(memberOf(0));
            dm.OpenAll(); // statements warm
            bench::Timings times;
            for (int i = 1; i <= runs; ++i)
                times.add(bench::Timings::measure([&] {
                    dm.LocatePerson(memberOf(i));
                    dm.OpenAll();
                }));
            // report() is found without its namespace because its argument is a bench::Timings.
            // The last argument is the target in milliseconds.
            report("LocatePerson with every list", times, 100);

            bench::Timings shown;
            for (int i = 1; i <= runs; ++i)
                shown.add(bench::Timings::measure([&] {
                    // The window is built and destroyed inside the lambda, so both are part of the
                    // time.
                    TfmPersonnelOriginal window(dm);
                    dm.LocatePerson(memberOf(i));
                    dm.OpenAll();
                    window.show();
                    // grab() renders the window before it returns, so painting is counted without
                    // running the event loop.
                    window.grab();
                }));
            report("\"Personnel File Maintenance\" shown on a member", shown, 200);

            bench::Timings saves;
            for (int i = 1; i <= runs; ++i) {
                // Loading the member and making the changes stay outside the clock; only the check
                // and the save are timed.
                dm.LocatePerson(memberOf(i));
                dm.OpenAll();
                const QString mark = QStringLiteral("R%1").arg(i);
                setChanged(dm.tqPersonnel, "CALLNO", mark);
                setChanged(dm.tqName, "MIDDLE_NAME", mark);
                // Ten detail datasets, which with tqPersonnel and tqName above make twelve changes
                // in a save. Each change goes to the row its query stands on after OpenAll().
                const struct {
                    Query* query;
                    const char* column;
                } changes[] = {{&dm.tqInnoculations, "INOCULATIONS"},
                               {&dm.tqPhysical, "PHYSICALTYPE"},
                               {&dm.tqEmergency, "EMERGNOTES"},
                               {&dm.tqEducation, "SCHOOLNAME"},
                               {&dm.tqCertifications, "STATUS"},
                               {&dm.tqAssignments, "STEP"},
                               {&dm.tqEquipment, "MAKE"},
                               {&dm.tqDiscipline, "REASON"},
                               {&dm.tqAllergies, "ALLERGYCODE"},
                               {&dm.tqAccidents, "LOCATION"}};
                // The mark is cut to two characters for these columns: R7 stays R7, while R12
                // becomes R1.
                for (const auto& change : changes)
                    setChanged(*change.query, change.column, mark.left(2));
                saves.add(bench::Timings::measure([&] {
                    dm.CheckName();
                    dm.SaveAll();
                }));
            }
            report("OK with one change in every dataset", saves, 100);
            dm.CloseAll();
            dmFirePersonnel = nullptr;
        }
        {
            // The basic window has a data module of its own, created only after the block of the
            // other one has ended.
            TdmFireMainPersonnel dm;
            TfmPersonnel window(dm);
            window.show();
            bench::Timings times;
            // Run 0 warms the statements and is left out of the figures by the test on i below.
            for (int i = 0; i <= runs; ++i) {
                const double ms = bench::Timings::measure([&] {
                    window.CloseAll();
                    // The ID is set while the lists are closed, so that OpenAll() runs the queries
                    // for the new member. Set on an open query, it would leave the old rows in
                    // place.
                    dm.tqPersonnel.paramByName(QStringLiteral("ID")).setValue(memberOf(i));
                    window.OpenAll();
                    window.grab();
                });
                if (i)
                    times.add(ms);
            }
            report("basic window from the search to the shown member", times, 100);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_personnelfile: %s\n", e.what());
        return 1;
    }
    return 0;
}
