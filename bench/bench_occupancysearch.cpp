// The occupancy search over 100,000 occupancies on 150,000 locations (50,000 of them bare):
// the first page of a business-name prefix search, of a street-name search and of no
// criteria, Select on an occupancy up to its shown window, and OK with one change.
// Targets: searches under 100 ms, Select under 200 ms, OK under 100 ms.
// Run by hand: ninja -C build bench_occupancysearch &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_occupancysearch
#include "bench/FreshDatabase.h"
#include "bench/Timings.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "prevention/occupancy/OccupancyModules.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TfmEditOccupancy.h"
#include "prevention/occupancy/TfmSelectOccupancyDlg.h"

#include <cstdio>
#include <QApplication>
#include <QTemporaryDir>

namespace {

// Every third location is bare, so 150,000 of them leave exactly 100,000 for occupancies. If one
// count changes, the other must follow, or fill runs out of locations or stops at the cap early.
constexpr int locations = 150000;
constexpr int occupancies = 100000;

// Fills LOCATION, NAME and OCCUPANCY in one transaction: 3,000 street names, 40 ZIP codes,
// one business per occupancy, every third location bare.
void fill(fire::Database& db)
{
    const QString database = db.name();
    fire::Query zip(database, QStringLiteral("INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) "
                                             "VALUES (:ZIP, :CITY, 'NC')"));
    fire::Query location(database,
                         QStringLiteral("INSERT INTO LOCATION (LOCATION_ID, ZIP_CODE, "
                                        "PRIMARY_STREET_NUMBER, STREET_NAME, STREET_SUFFIX, "
                                        "LEGAL_DESCRIPTION) VALUES (:ID, :ZIP, :NUMBER, :STREET, "
                                        "'ST', :LEGAL)"));
    fire::Query name(database, QStringLiteral("INSERT INTO NAME (NAME_ID, BUSINESS_FLAG, DBA) "
                                              "VALUES (:ID, 1, :DBA)"));
    fire::Query occupancy(database,
                          QStringLiteral("INSERT INTO OCCUPANCY (OCCUP_ID, LOCATION_ID, "
                                         "BUSINESS_ID, BUSINESSSTATUS, STORIES, SNGL_STORY, "
                                         "STANDPIPE) VALUES (:ID, :LOCATION, :NAME, 'No', 1, '1', "
                                         "'0')"));
    // One transaction spans the inserts of all four tables, so the file gets either the whole fill
    // or none of it.
    fire::Transaction transaction(db);
    // ZIP codes 27700 to 27739, the same range that i % 40 gives the locations below, so each
    // location's ZIP code has its row.
    for (int i = 0; i < 40; ++i) {
        zip.paramByName(QStringLiteral("ZIP")).setValue(QString::number(27700 + i));
        zip.paramByName(QStringLiteral("CITY")).setValue(QStringLiteral("CITY %1").arg(i));
        zip.execSql();
    }
    int occupId = 0;
    for (int i = 1; i <= locations; ++i) {
        // Each of the 3,000 streets gets 50 locations. "STREET 1234", which main searches for,
        // falls on i = 1234, 4234, 7234 and so on. None of these divides by 3, so all 50 have an
        // occupancy.
        const QString street = QStringLiteral("STREET %1").arg(i % 3000);
        // House numbers stay within 1 and 9999: i = 1 gives 8. The largest product, 150,000 * 7,
        // fits an int.
        const int number = (i * 7) % 9999 + 1;
        location.paramByName(QStringLiteral("ID")).setValue(i);
        location.paramByName(QStringLiteral("ZIP")).setValue(QString::number(27700 + i % 40));
        location.paramByName(QStringLiteral("NUMBER")).setValue(number);
        location.paramByName(QStringLiteral("STREET")).setValue(street);
        location.paramByName(QStringLiteral("LEGAL"))
            .setValue(QStringLiteral("%1 ST %2").arg(street).arg(number));
        location.execSql();
        // Bare locations do not advance occupId, so the occupancy keys have no gaps: locations 1,
        // 2, 4 and 5 get occupancies 1, 2, 3 and 4, and occupancy 4242 sits on location 6362.
        if (i % 3 == 0 || occupId >= occupancies)
            continue;
        ++occupId;
        // The name and the occupancy share one key, which also goes into BUSINESS_ID. "BUSINESS
        // 4242" is therefore occupancy 4242, and as a prefix it also fits 42420 to 42429, eleven
        // names in all.
        name.paramByName(QStringLiteral("ID")).setValue(occupId);
        name.paramByName(QStringLiteral("DBA"))
            .setValue(QStringLiteral("BUSINESS %1").arg(occupId));
        name.execSql();
        occupancy.paramByName(QStringLiteral("ID")).setValue(occupId);
        occupancy.paramByName(QStringLiteral("LOCATION")).setValue(i);
        occupancy.paramByName(QStringLiteral("NAME")).setValue(occupId);
        occupancy.execSql();
    }
    transaction.commit();
    // The keys above were assigned by hand, up to 150,000. The generators are moved past them so
    // that a key drawn later cannot collide with a filled row.
    for (const char* sql :
         {"SET GENERATOR LOCATION_GEN TO 200000", "SET GENERATOR NAME_GEN TO 200000",
          "SET GENERATOR OCCUPANCY_GEN TO 200000"}) {
        fire::Query generator(database, QLatin1String(sql));
        generator.execSql();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Declared after the directory and before the modules, so it is destroyed after the modules
    // and before the directory that holds its file.
    const auto db = fire::bench::openFreshDatabase(dir.path());
    std::printf("filled in %.1f s\n", fire::bench::Timings::measure([&]() { fill(*db); }) / 1000.0);

    fire::OccupancyModules modules(nullptr);
    fire::TfmSelectOccupancyDlg selection;
    struct Case {
        const char* name;
        fire::OccupancySearchCriteria criteria;
        int order;
    };
    fire::OccupancySearchCriteria business;
    business.BusinessName = QStringLiteral("BUSINESS 4242");
    fire::OccupancySearchCriteria street;
    street.StreetName = QStringLiteral("STREET 1234");
    // The first and last cases share their criteria and differ only in the order, so the gap
    // between them is the cost of sorting by name.
    const Case cases[] = {
        {"business name \"BUSINESS 4242\"", business, 0},
        {"street name \"STREET 1234\"", street, 0},
        {"no criteria", {}, 0},
        {"business name, by name", business, 1},
    };
    for (const Case& c : cases) {
        fire::bench::Timings times;
        // The first run is not left out, so a slow cold start shows in the worst figure while the
        // median of five hides it.
        for (int run = 0; run < 5; ++run)
            times.add(fire::bench::Timings::measure(
                [&]() { selection.SetCriteria(c.criteria, c.order); }));
        std::printf("%-34s first page %4d rows  median %7.1f ms  worst %7.1f ms\n", c.name,
                    fire::dmOccupancy->tqLocOccup.rowCount(), times.median(), times.worst());
    }

    fire::bench::Timings select;
    fire::bench::Timings ok;
    for (int run = 0; run < 5; ++run) {
        fire::Query& master = fire::dmOccupancy->tqViewOccupancy;
        // Held outside the timed lambda because the window must stay alive through the OK
        // measurement. Its destruction at the end of the round is not timed.
        std::unique_ptr<fire::TfmEditOccupancy> window;
        select.add(fire::bench::Timings::measure([&]() {
            // Closed before the key changes, so that open reads the next occupancy. The five
            // rounds take 4242 to 4246, never the same one twice.
            master.close();
            fire::dmOccupancy->OccupancyId = 4242 + run;
            master.open();
            window = std::make_unique<fire::TfmEditOccupancy>();
            window->SetEditMode(QStringLiteral("O"));
            window->show();
            // show() only queues the layout and painting. Without this call the figure would leave
            // them out.
            QApplication::processEvents();
        }));
        ok.add(fire::bench::Timings::measure([&]() {
            // OK is measured as this edit followed by SaveAll on the data module, without going
            // through the window's controls. The text carries the run number and goes to another
            // occupancy each round.
            fire::setChanged(master, "KEYBOX", QStringLiteral("FRONT DOOR %1").arg(run));
            fire::dmOccupancy->SaveAll();
        }));
        window->CloseOccupancyDatasets();
    }
    std::printf("%-34s median %7.1f ms  worst %7.1f ms\n", "Select to the shown window",
                select.median(), select.worst());
    std::printf("%-34s median %7.1f ms  worst %7.1f ms\n", "OK with one change", ok.median(),
                ok.worst());
    return 0;
}
