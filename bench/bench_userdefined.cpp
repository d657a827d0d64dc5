// The user-defined fields panel stepping through the records of one type: 50,000 records of
// "PERSONNEL" with their values, beside 10,000 of another type. Each step is one LoadRecord,
// which writes the row shown and reads the next record's row (target: under 20 ms each).
// The file is made and filled on first use; later runs reuse it.
// Run by hand:
//   ninja -C build bench_userdefined
//   QT_QPA_PLATFORM=offscreen build/bench/bench_userdefined /tmp/userdefined.fdb
#include "bench/BenchDatabase.h"
#include "bench/Timings.h"
#include "core/userdefined/TdmUserDefComp.h"
#include "core/userdefined/TUserDefined.h"
#include "db/DatabaseBuilder.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

using namespace fire;

namespace {

// Record numbers start at 1 and have no gaps, so main can pick any number from 1 to this count.
constexpr int records = 50000;
constexpr int otherRecords = 10000;
constexpr int steps = 200;

// Adds the label row that gives a type its field captions. The field rows refer to labelId, so the
// numbers passed here must be the ones fill passes to add.
void addType(int labelId, const char* type)
{
    Query labels(fireDatabase,
                 QStringLiteral("INSERT INTO USER_DEF_LABELS (LABEL_ID, TYPE_CODE, CHAR_1, "
                                "CHAR_2, NUMBER_1, DATE_1) VALUES (:LABEL_ID, :TYPE_CODE, "
                                "'Hobby', 'Blood type', 'Shoe size', 'Hired')"));
    labels.paramByName(QStringLiteral("LABEL_ID")).setValue(labelId);
    labels.paramByName(QStringLiteral("TYPE_CODE")).setValue(QString::fromLatin1(type));
    labels.execSql();
}

void fill(const QString& file)
{
    QElapsedTimer clock;
    clock.start();
    DatabaseBuilder::create(bench::benchParams(file));
    const auto db = bench::openBenchDatabase(file);
    Transaction transaction(*db);
    addType(1, "PERSONNEL");
    addType(2, "MEDICAL");
    // One query serves all 60,000 rows; add sets each parameter again before every execution.
    Query row(fireDatabase,
              QStringLiteral("INSERT INTO USER_DEF_FIELDS (ID, LABEL_ID, TABLE_ID, "
                             "USER_DEF_CHAR_1, USER_DEF_CHAR_2, USER_DEF_NUMBER_1, "
                             "USER_DEF_DATE_1) VALUES (:ID, :LABEL_ID, :TABLE_ID, :HOBBY, "
                             ":BLOOD, :SIZE, :HIRED)"));
    // Counts on through both types, so the second type's rows get ids 50,001 to 60,000. TABLE_ID
    // starts again at 1 for each type, which means only LABEL_ID tells record 1 of one type from
    // record 1 of the other.
    int id = 0;
    const auto add = [&](int labelId, int tableId) {
        row.paramByName(QStringLiteral("ID")).setValue(++id);
        row.paramByName(QStringLiteral("LABEL_ID")).setValue(labelId);
        row.paramByName(QStringLiteral("TABLE_ID")).setValue(tableId);
        row.paramByName(QStringLiteral("HOBBY")).setValue(QStringLiteral("HOBBY %1").arg(id % 97));
        row.paramByName(QStringLiteral("BLOOD")).setValue(QStringLiteral("O+"));
        // Sizes from 7.5 to 12.5 in whole steps, so the column holds fractions.
        row.paramByName(QStringLiteral("SIZE")).setValue(7.5 + id % 6);
        row.paramByName(QStringLiteral("HIRED"))
            .setValue(QDateTime(QDate(1990, 1, 1).addDays(id % 9000), QTime(0, 0)));
        row.execSql();
    };
    for (int r = 1; r <= records; ++r)
        add(1, r);
    for (int r = 1; r <= otherRecords; ++r)
        add(2, r);
    // The ids were assigned by hand; id is now 60,000, and the generator continues from there so
    // that new rows do not collide.
    Query(fireDatabase, QStringLiteral("SET GENERATOR USER_DEF_FIELDS_GEN TO %1").arg(id))
        .execSql();
    // Two label rows were added, with ids 1 and 2.
    Query(fireDatabase, QStringLiteral("SET GENERATOR USER_DEF_GEN TO 2")).execSql();
    transaction.commit();
    std::printf("filled %s: %d field rows in %lld ms\n", qPrintable(file), id, clock.elapsed());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_userdefined <database file>\n");
        return 2;
    }
    try {
        if (!QFile::exists(args.at(1)))
            fill(args.at(1));
        // Declared before the panel, so the connection is still open when the panel is destroyed.
        const auto db = bench::openBenchDatabase(args.at(1));
        TUserDefined panel;
        panel.resize(400, 300);
        panel.DataBaseName = fireDatabase;
        panel.SetUserDefinedType(QStringLiteral("PERSONNEL"));
        panel.LoadRecord(1); // statements warm
        bench::Timings browsing;
        bench::Timings editing;
        for (int i = 0; i < steps; ++i) {
            // Jumps about the table instead of reading neighbours: 1, 7920, 15839, and at step 7
            // past the end and round to 5434. 7919 shares no factor with 50,000, so no record
            // comes twice in the 200 steps.
            const int record = 1 + (i * 7919) % records;
            browsing.add(bench::Timings::measure([&] { panel.LoadRecord(record); }));
        }
        // Each step writes the value typed into the record shown before.
        for (int i = 0; i < steps; ++i) {
            // Another stride without repeats: 1, 4730, 9459 and so on. The largest product, 199
            // times 104,729, is about 20.8 million and fits an int.
            const int record = 1 + (i * 104729) % records;
            // The edit lands on the record already shown, and the timed LoadRecord then has to
            // write it before reading the next. At step 0 that is record 25,882, where browsing
            // stopped. Typing the value is left out of the time.
            panel.DataModule()->tqFields.edit();
            panel.DataModule()
                ->tqFields.fieldByName(QStringLiteral("USER_DEF_CHAR_1"))
                .setValue(QStringLiteral("CHANGED %1").arg(i));
            editing.add(bench::Timings::measure([&] { panel.LoadRecord(record); }));
        }
        std::printf("LoadRecord, browsing: %zu records of %d, median %.2f ms, slowest %.2f ms "
                    "(target under 20 ms)\n",
                    browsing.count(), records, browsing.median(), browsing.worst());
        std::printf("LoadRecord, writing the row shown: %zu records, median %.2f ms, slowest "
                    "%.2f ms (target under 20 ms)\n",
                    editing.count(), editing.median(), editing.worst());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_userdefined: %s\n", e.what());
        return 1;
    }
    return 0;
}
