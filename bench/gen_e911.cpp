// Fills a database file with N synthetic E911 records (two call details each, one in five
// with a business) over 49,999 locations on 2,000 streets and ten years of alarms, making the
// file from the program's scripts when it does not exist, with the records' department 12345
// and its first administrator (FIRE_ADMIN_USER and FIRE_ADMIN_PASSWORD, or asked for). The rows are
// made by the server in blocks of 50,000, so a million records take a few minutes, not hours; then
// every index's statistics are computed anew. --help prints the usage. Run by hand: ninja -C build
// gen_e911 && build/bench/gen_e911 /work/benchdb/e911.fdb 1000000
#include "bench/BenchDatabase.h"
#include "bench/GeneratedDatabase.h"
#include "bench/GeneratorCommandLine.h"
#include "platform/data/DatabaseError.h"

#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

using namespace fire;

namespace {

// Not a multiple of the 40 street words or the 40 units: a record's street does not follow
// from its unit (with 50,000 every call of unit E1 lay on an OAK street).
constexpr int locations = 49'999;
constexpr int businesses = 5'000;
constexpr int block = 50'000;

// Street names: one of 40 words with a number 1..50 (MAPLE12); the rest of a location from
// its number, all from arithmetic on the key so that every run makes the same rows.
const char* fixedRows = R"(
EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE W VARCHAR(12);
BEGIN
  WHILE (I <= %1) DO BEGIN
    W = DECODE(MOD(I, 40), 0, 'MAPLE', 1, 'OAK', 2, 'MAIN', 3, 'ELM', 4, 'PINE', 5, 'CEDAR',
        6, 'BIRCH', 7, 'WALNUT', 8, 'CHESTNUT', 9, 'SPRUCE', 10, 'WILLOW', 11, 'ASH',
        12, 'HICKORY', 13, 'POPLAR', 14, 'CHERRY', 15, 'HOLLY', 16, 'LAUREL', 17, 'MAGNOLIA',
        18, 'DOGWOOD', 19, 'SYCAMORE', 20, 'BROAD', 21, 'MARKET', 22, 'CHURCH', 23, 'MILL',
        24, 'RIVER', 25, 'LAKE', 26, 'HILL', 27, 'RIDGE', 28, 'VALLEY', 29, 'FOREST',
        30, 'MEADOW', 31, 'SPRING', 32, 'UNION', 33, 'CENTER', 34, 'FRONT', 35, 'BRIDGE',
        36, 'PARK', 37, 'STATION', 38, 'DEPOT', 'HARBOR');
    INSERT INTO LOCATION (LOCATION_ID, ZIP_CODE, PRIMARY_STREET_NUMBER, STREET_NAME,
                          STREET_SUFFIX, LEGAL_DESCRIPTION)
    VALUES (:I + 1000000, '27501', MOD(:I * 37, 9000) + 1, :W || (MOD(:I / 40, 50) + 1), 'ST',
            :W || (MOD(:I / 40, 50) + 1) || ' ST ' || (MOD(:I * 37, 9000) + 1) || ' ');
    IF (I <= %2) THEN
      INSERT INTO NAME (NAME_ID, BUSINESS_FLAG, DBA)
      VALUES (:I + 1000000, 1, 'BUSINESS ' || :W || ' ' || :I || ' INC');
    I = I + 1;
  END
END
)";

// Records FIRST+1 .. FIRST+COUNT: alarms minutes apart over ten years, primary unit of 40,
// a report number each, two details (dispatched, arrived) of the primary unit; one in five
// has a business, whatever its unit, and every business has calls.
const char* recordRows = R"(
EXECUTE BLOCK AS
DECLARE I INTEGER = %1;
DECLARE T TIMESTAMP;
DECLARE U VARCHAR(6);
BEGIN
  WHILE (I < %1 + %2) DO BEGIN
    I = I + 1;
    T = DATEADD(MOD(I * 7919, 5256000) MINUTE TO TIMESTAMP '2016-01-01 00:00:00');
    U = DECODE(MOD(I, 4), 0, 'E', 1, 'L', 2, 'M', 'T') || (MOD(I / 4, 10) + 1);
    INSERT INTO E911 (ID, CADID, CALLCLASS, HOWCALLRECVD, DISPOSITION, REPORTNO, LOCATION_ID,
                      BUSINESS_ID, PRIMARY_UNIT, FDID, DATEOFALARM)
    VALUES (:I, 'CAD' || :I, 'FIRE', '9', 'CLR', 'R' || LPAD(:I, 9, '0'),
            MOD(:I * 104729, %3) + 1000001,
            IIF(MOD(:I / 3, 5) = 0, MOD(:I / 15, %4) + 1000001, NULL), :U, '12345', :T);
    INSERT INTO E911DETAILS (ID, DETAILID, UNIT, ACTIVITYCODE, ACTIVITYDATE)
    VALUES (:I, 2 * :I - 1, :U, 'D', :T);
    INSERT INTO E911DETAILS (ID, DETAILID, UNIT, ACTIVITYCODE, ACTIVITYDATE)
    VALUES (:I, 2 * :I, :U, 'A', DATEADD(6 MINUTE TO :T));
  END
END
)";

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (const auto status =
            bench::GeneratorCommandLine::ends(args, 1, "gen_e911 <database file> [count]"))
        return *status;
    const fb::ConnectionParams params = bench::benchParams(args.at(1));
    const int count = args.size() > 2 ? args.at(2).toInt() : 1'000'000;
    try {
        QElapsedTimer clock;
        clock.start();
        if (!QFile::exists(params.database)) {
            bench::GeneratedDatabase::create(params.database, QStringLiteral("12345"),
                                             QStringLiteral("E911 FIRE DEPARTMENT"));
            std::printf("created %s in %lld ms\n", qPrintable(params.database), clock.restart());
        }
        auto attachment = fb::Attachment::attach(params);
        {
            fb::TransactionHandle t(*attachment);
            attachment->execute(t, QString::fromLatin1(fixedRows).arg(locations).arg(businesses));
            t.commit();
        }
        for (int first = 0; first < count; first += block) {
            fb::TransactionHandle t(*attachment);
            attachment->execute(t, QString::fromLatin1(recordRows)
                                       .arg(first)
                                       .arg(std::min(block, count - first))
                                       .arg(locations)
                                       .arg(businesses));
            t.commit();
            std::printf("%d records\n", first + std::min(block, count - first));
            std::fflush(stdout);
        }
        {
            fb::TransactionHandle t(*attachment);
            attachment->execute(t, QStringLiteral("SET GENERATOR E911_GEN TO %1").arg(count));
            attachment->execute(
                t, QStringLiteral("SET GENERATOR E911DETAIL_GEN TO %1").arg(2 * count));
            t.commit();
        }
        attachment->detach();
        std::printf("%d records in %lld ms\n", count, clock.elapsed());
        // As a restore would: the indexes filled after they were made learn their spread.
        std::printf("index statistics in %lld ms\n",
                    bench::GeneratedDatabase::recomputeStatistics(params.database));
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
