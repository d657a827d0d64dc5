// The location picker's search over 200,000 LOCATION rows, until the first match is shown:
// by a street name (a few dozen matches, ordered by number and name), by a ZIP code (some
// thousands) and by number and name. Target: under 100 ms.
// Run by hand: ninja -C build bench_locationsearch &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_locationsearch
#include "bench/FreshDatabase.h"
#include "core/lookups/TfmHydrantLocation.h"
#include "platform/data/Query.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// Fills a fresh database with locations and times the picker's search on it for three kinds of
// criteria. main keeps one window for all cases, and search hands it the criteria, runs its Search
// and reads the first match back from its edit fields. Street, ZIP code and number are all
// computed from the row index, so the matches are the same on every run.
constexpr int locations = 200000;

// Fills LOCATION in one transaction: 4,000 street names, 50 ZIP codes, numbers 1 to 9,999.
void fill(fire::Database& db)
{
    // The statement is built once, and the loop only changes its parameters for each row.
    fire::Query add(db.name(), QStringLiteral("INSERT INTO LOCATION (LOCATION_ID, ZIP_CODE, "
                                              "PRIMARY_STREET_NUMBER, STREET_NAME, STREET_SUFFIX, "
                                              "LEGAL_DESCRIPTION) VALUES (:ID, :ZIP, :NUMBER, "
                                              ":STREET, 'ST', :LEGAL)"));
    fire::Transaction transaction(db);
    // Each street name gets 50 rows and each ZIP code 4,000. Row i = 1234 becomes ID 1235, STREET
    // 1234, ZIP 27734 and number 8639 (8638 + 1).
    for (int i = 0; i < locations; ++i) {
        const QString street = QStringLiteral("STREET %1").arg(i % 4000);
        add.paramByName(QStringLiteral("ID")).setValue(i + 1);
        add.paramByName(QStringLiteral("ZIP")).setValue(QString::number(27700 + i % 50));
        add.paramByName(QStringLiteral("NUMBER")).setValue((i * 7) % 9999 + 1);
        add.paramByName(QStringLiteral("STREET")).setValue(street);
        add.paramByName(QStringLiteral("LEGAL")).setValue(street + QStringLiteral(" ST"));
        add.execSql();
    }
    transaction.commit();
    // The filled IDs end at 200000, so a generator at 300000 hands out none of them again.
    fire::Query generator(db.name(), QStringLiteral("SET GENERATOR LOCATION_GEN TO 300000"));
    generator.execSql();
}

double search(fire::TfmHydrantLocation& window, const fire::LocationCriteria& criteria,
              QString& first, int& rows)
{
    window.Criteria = criteria;
    QElapsedTimer timer;
    timer.start();
    window.Search();
    // The time is taken before the fields and the row count are read, so those reads are not part
    // of it.
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    first = window.findChild<QLineEdit*>(QStringLiteral("edStreetNo"))->text() + QLatin1Char(' ') +
            window.findChild<QLineEdit*>(QStringLiteral("edStreetName"))->text();
    rows = window.tqLocation.recordCount();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Declared before the database and the window, so it is destroyed after them and the directory
    // is removed last.
    QTemporaryDir dir;
    const auto db = fire::bench::openFreshDatabase(dir.path());
    QElapsedTimer filling;
    filling.start();
    fill(*db);
    std::printf("%d locations made in %.1f s\n", locations,
                static_cast<double>(filling.elapsed()) / 1000.0);

    fire::TfmHydrantLocation window;
    struct Case {
        const char* name;
        fire::LocationCriteria criteria;
    };
    const Case cases[] = {
        {"street name \"STREET 1234\"", {QString(), 0, QStringLiteral("STREET 1234"), QString()}},
        {"ZIP code 27710", {QStringLiteral("27710"), 0, QString(), QString()}},
        {"number and street name", {QString(), 3599, QStringLiteral("STREET 12"), QString()}},
    };
    for (const Case& c : cases) {
        QString first;
        int rows = 0;
        // The first search counts as one of the five and gives the minimum its starting value.
        // first and rows are overwritten by each run, so the line printed shows those of the last
        // one.
        double best = search(window, c.criteria, first, rows);
        for (int run = 0; run < 4; ++run)
            best = std::min(best, search(window, c.criteria, first, rows));
        std::printf("%-28s %6d matches, first \"%s\": best of 5 %.1f ms (target under 100 ms)\n",
                    c.name, rows, qPrintable(first), best);
    }
    return 0;
}
