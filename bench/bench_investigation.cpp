// Investigations: 100,000 incidents at 10,000 locations, 10,000 investigations, and one
// location with 500 incidents and 50 pre-plans; one investigation has 200 agency referrals.
// Times Find in "Main Investigation Form" until the tabs are filled, "Arson Investigation
// Main Form" opened with its trees, and the referral category rebuilt with 200 children.
// Targets: Find under 200 ms, editor under 100 ms, rebuild under 50 ms.
// Run by hand: ninja -C build bench_investigation &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_investigation
#include "bench/FreshDatabase.h"
#include "bench/RowInsert.h"
#include "bench/Timings.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TfmArsonMainInvestigation.h"
#include "prevention/investigations/TfrmArsonInvestigation.h"

#include <cstdio>
#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

constexpr int incidents = 100000;
constexpr int locations = 10000;
// Must not exceed the incidents, and should divide them evenly: 100000 / 10000 gives a step of 10,
// so every tenth incident is investigated.
constexpr int investigations = 10000;
// The location looked at: the first 500 incidents and every pre-plan are there.
constexpr int busyLocation = 1;
constexpr int busyIncidents = 500;
// With four inspections each, the busy location has 200 inspections.
constexpr int prePlans = 50;
constexpr int referrals = 200;

// Each RowInsert binds the values of row() to P0, P1 and so on by position, so the order in the
// braces must match the statement. Locations go in before the incidents and occupancies that name
// them.
void fill(fire::Database& db)
{
    using fire::bench::RowInsert;
    fire::Transaction transaction(db);
    RowInsert location(db, "INSERT INTO LOCATION (LOCATION_ID, ZIP_CODE, PRIMARY_STREET_NUMBER, "
                           "STREET_NAME, LEGAL_DESCRIPTION) VALUES (:P0, '27601', :P1, :P2, :P3)");
    for (int l = 1; l <= locations; ++l) {
        // Only 400 street names, so 25 locations share each one. The description adds the location
        // number to stay distinct: location 401 is at 402 STREET 1, described as "STREET 1 401".
        const QString street = QStringLiteral("STREET %1").arg(l % 400);
        location.row({l, l % 900 + 1, street, QStringLiteral("%1 %2").arg(street).arg(l)});
    }
    RowInsert master(db, "INSERT INTO FIRE_INCIDENT_MASTER (INCIDENTNO, EXPOSURE, FDID, USERID) "
                         "VALUES (:P0, '0', '11001', 7)");
    RowInsert base(db, "INSERT INTO FIRE_INCIDENT_BASE_INFORMATION (ID, INCIDENTNO, EXPOSURE, "
                       "FDID, LOCATION_ID, INCIDENTTYPE) VALUES (:P0, :P1, '0', '11001', :P2, "
                       "'111')");
    RowInsert alarm(db, "INSERT INTO ALARM_STATISTICS (ID, ALARMDATE) VALUES (:P0, :P1)");
    const QDateTime start(QDate(2015, 1, 1), QTime(8, 0));
    for (int i = 1; i <= incidents; ++i) {
        // Padded to seven digits so that numbers sort as text in the order they were made: 1
        // becomes B0000001 and 100000 becomes B0100000.
        const QString number = QStringLiteral("B%1").arg(i, 7, 10, QLatin1Char('0'));
        // The remainder is 0 to 9998, so the other incidents spread over locations 2 to 10000 and
        // never add to the busy one. Incident 501 goes to location 503.
        const int at = i <= busyIncidents ? busyLocation : 2 + i % (locations - 1);
        master.row({number});
        base.row({i, number, at});
        // The alarm shares the ID of its base row. Alarms are 45 minutes apart, which spreads the
        // incidents from January 2015 to July 2023.
        alarm.row({i, start.addSecs(qint64(i) * 2700)});
    }
    RowInsert arson(db, "INSERT INTO ARSON (ID, CASESTATUS) VALUES (:P0, '1')");
    RowInsert investigation(db, "INSERT INTO INVESTIGATION (ID, INVESTIGATIONID, CASESTATUS) "
                                "VALUES (:P0, :P1, '1')");
    for (int n = 1; n <= investigations; ++n) {
        // Incidents 10, 20 and so on to 100000. Incident 1 is not among them, so it has no arson
        // row, only the two investigations added below.
        const int incident = n * (incidents / investigations);
        arson.row({incident});
        investigation.row({incident, n});
    }
    // Two investigations of an incident at the busy location, one with the referrals.
    investigation.row({1, investigations + 1});
    investigation.row({1, investigations + 2});
    // All 200 referrals belong to investigation 10001, the one the editor opens below. Agency IDs
    // run from 10011 to 10210, each used once.
    RowInsert referral(db, "INSERT INTO INVAGENCYREFERRAL (INVESTIGATIONID, AGENCYID, "
                           "AGENCYNAME, ZIP) VALUES (:P0, :P1, :P2, '27601')");
    for (int r = 1; r <= referrals; ++r)
        referral.row(
            {investigations + 1, investigations + 10 + r, QStringLiteral("AGENCY %1").arg(r)});
    RowInsert name(db, "INSERT INTO NAME (NAME_ID, BUSINESS_FLAG, DBA) VALUES (:P0, 1, :P1)");
    // P0 stands for both the occupancy and its business, so occupancy 7 belongs to the name row 7
    // inserted just before it.
    RowInsert occupancy(db, "INSERT INTO OCCUPANCY (OCCUP_ID, LOCATION_ID, BUSINESS_ID) VALUES "
                            "(:P0, :P1, :P0)");
    RowInsert inspection(db, "INSERT INTO INSPECTIONS (INSPECTIONNO, OCCUP_ID, DATEOFINSPECTION) "
                             "VALUES (:P0, :P1, :P2)");
    for (int o = 1; o <= prePlans; ++o) {
        name.row({o, QStringLiteral("BUSINESS %1").arg(o)});
        occupancy.row({o, busyLocation});
        // Multiplying by 10 leaves room for ten inspections per occupancy before numbers collide:
        // occupancy 1 has 10 to 13, occupancy 50 has 500 to 503.
        for (int k = 0; k < 4; ++k)
            inspection.row({o * 10 + k, o, start.addDays(o * 30 + k)});
    }
    transaction.commit();
    // Raised above the IDs inserted by hand, which reach 10002 for investigations and 100000 for
    // incidents, so generated ones don't meet them.
    for (const char* generator :
         {"SET GENERATOR INVESTIGATION_GEN TO 20000", "SET GENERATOR INCIDENT_GEN TO 200000"}) {
        fire::Query statement(db.name(), QString::fromLatin1(generator));
        statement.execSql();
    }
}

} // namespace

using fire::bench::report;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const auto db = fire::bench::openFreshDatabase(dir.path());
    std::printf("filled in %.1f s\n", fire::bench::Timings::measure([&]() { fill(*db); }) / 1000.0);

    fire::TfmArsonMainInvestigation window;
    // Answers the location browser as a user choosing the busy location would, so Find() runs
    // without waiting for input.
    window.runLocationBrowser = [](fire::TLocationBrowser& browser) {
        browser.LocationID = busyLocation;
        return true;
    };
    // Shown and painted before the clock starts, so the first Find isn't charged for the window's
    // own appearance.
    window.show();
    QApplication::processEvents();
    fire::bench::Timings found;
    for (int run = 0; run < 5; ++run)
        found.add(fire::bench::Timings::measure([&]() {
            window.Find();
            QApplication::processEvents();
        }));
    report("Find to filled tabs", found);
    // A Find that filled nothing would also be quick, so the counts are printed to compare with
    // the 500 incidents and 50 pre-plans filled in.
    std::printf("  incidents %d, arson forms %d, pre-plans %d, inspections %d\n",
                window.tqIncidents.recordCount(), window.tqArsonForms.recordCount(),
                window.tqPrePlans.recordCount(), window.tqInspections.recordCount());

    fire::TdmInvestigation& dm = *fire::dmInvestigation;
    fire::bench::Timings opened;
    fire::bench::Timings rebuilt;
    for (int run = 0; run < 5; ++run) {
        std::unique_ptr<fire::TfrmArsonInvestigation> editor;
        opened.add(fire::bench::Timings::measure([&]() {
            // The IDs are set before the datasets open, and the investigation of the previous run
            // is closed first, so each run reads its rows again.
            dm.IncidentId = 1;
            dm.InvestigationId = investigations + 1;
            dm.CloseInvestigation();
            dm.OpenFullIncident();
            dm.OpenInvestigation();
            editor = std::make_unique<fire::TfrmArsonInvestigation>(&window);
            editor->show();
            QApplication::processEvents();
        }));
        QTreeWidget* tree = editor->InvestigationTree();
        rebuilt.add(fire::bench::Timings::measure([&]() {
            // Making the category current is what sets off the rebuild. The tree signals only a
            // change of current item, so repeating this on the same editor would time nothing.
            tree->setCurrentItem(tree->topLevelItem(fire::TfrmArsonInvestigation::AgencyReferral));
            QApplication::processEvents();
        }));
        // Prints only when the count is wrong, since a rebuild with fewer than 200 children can't
        // be held against the target.
        if (tree->topLevelItem(fire::TfrmArsonInvestigation::AgencyReferral)->childCount() !=
            referrals)
            std::printf(
                "  the category holds %d children\n",
                tree->topLevelItem(fire::TfrmArsonInvestigation::AgencyReferral)->childCount());
        editor->reject();
        // The editor is destroyed before the incident is closed, so no widget of it is left when
        // the datasets close.
        editor.reset();
        dm.CloseFullIncident();
    }
    report("editor opened with its trees", opened);
    report("referral category rebuilt (200)", rebuilt);
    return 0;
}
