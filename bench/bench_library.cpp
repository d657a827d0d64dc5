// The publications library over 100,000 items with 1 to 3 authors and 1 to 3 publishers
// each, among 2,000 authors and 300 publishers: the first page of a title search (target
// under 100 ms) and of an author search (150 ms) for each further typed character, Find to
// the item shown (100 ms) and OK with one field changed (100 ms).
// Run by hand: ninja -C build bench_library &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_library /tmp/library.fdb
#include "bench/BenchDatabase.h"
#include "bench/RowInsert.h"
#include "bench/Timings.h"
#include "db/DatabaseBuilder.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"
#include "prevention/library/TdmLibrary.h"
#include "prevention/library/TfmLibrarySearch.h"

#include <cstdio>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>

using namespace fire;
using fire::bench::Timings;

namespace {

constexpr int items = 100000;
constexpr int authors = 2000;
constexpr int publishers = 300;

// Code lists' codes hold four characters: authors are numbered in base 36.
QString authorCode(int number)
{
    return QStringLiteral("A") + QString::number(number, 36).toUpper();
}

const char* const surnames[] = {"SMITH",  "JONES", "BROWN",  "MILLER", "DAVIS",
                                "WILSON", "MOORE", "TAYLOR", "CLARK",  "HALL"};
const char* const words[] = {"PUMP",  "HOSE",  "LADDER",   "RESCUE", "HAZMAT",   "FIRE",
                             "SMOKE", "WATER", "TRAINING", "CODE",   "STANDARD", "VENTILATION"};

void fill(Database& db)
{
    Transaction transaction(db);
    bench::RowInsert code(db, "INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (:P0, "
                              ":P1, :P2)");
    for (int a = 1; a <= authors; ++a)
        code.row({53, authorCode(a),
                  QStringLiteral("%1, AUTHOR %2").arg(QLatin1String(surnames[a % 10])).arg(a)});
    for (int p = 1; p <= publishers; ++p)
        code.row({55, QStringLiteral("P%1").arg(p), QStringLiteral("PUBLISHER %1").arg(p)});
    bench::RowInsert item(db, "INSERT INTO LIBRARY_PUBLICATIONS (PUBLICATION_ID, REFERENCE_NO, "
                              "TITLE, JOURNAL, PUBLISH_YEAR, BOOK_DONATED, CHECKED_OUT_TO, "
                              "ON_HOLD_FOR) VALUES (:P0, :P1, :P2, :P3, :P4, 'N', 0, 0)");
    bench::RowInsert author(db, "INSERT INTO LIBRARY_AUTHOR (AUTHOR_ID, PUBLICATION_ID, "
                                "AUTHOR_CODE) VALUES (:P0, :P1, :P2)");
    bench::RowInsert publisher(db, "INSERT INTO LIBRARY_PUBLISHER (PUBLISHER_ID, PUBLICATION_ID, "
                                   "PUBLISHER_CODE) VALUES (:P0, :P1, :P2)");
    int authorRows = 0;
    int publisherRows = 0;
    for (int i = 1; i <= items; ++i) {
        item.row({i, QStringLiteral("REF-%1").arg(i),
                  QStringLiteral("%1 %2 VOLUME %3")
                      .arg(QLatin1String(words[i % 12]), QLatin1String(words[(i / 12) % 12]))
                      .arg(i),
                  QStringLiteral("JOURNAL %1").arg(i % 500), 1950 + i % 70});
        for (int a = 0; a <= i % 3; ++a)
            author.row({++authorRows, i, authorCode(1 + (i * 7 + a) % authors)});
        for (int p = 0; p <= (i / 3) % 3; ++p)
            publisher.row(
                {++publisherRows, i, QStringLiteral("P%1").arg(1 + (i * 3 + p) % publishers)});
    }
    for (const auto& [generator, value] :
         {std::pair{"LIBRARY_GEN", items}, std::pair{"LIBRARY_AUTHOR_GEN", authorRows},
          std::pair{"LIBRARY_PUBLISHER_GEN", publisherRows}})
        Query(db.name(),
              QStringLiteral("SET GENERATOR %1 TO %2").arg(QLatin1String(generator)).arg(value))
            .execSql();
    transaction.commit();
}

void searches()
{
    struct Typing {
        const char* what;
        const char* option;
        QStringList steps;
        int target;
    };
    const Typing typings[] = {
        {"title search, first page", "Title", {"H", "HO", "HOSE", "HOSE L", "VENT"}, 100},
        {"author search, first page", "Author", {"S", "SM", "SMITH", "SMITH, AUTHOR 1", "W"}, 150},
    };
    TfmLibrarySearch dialog;
    dialog.show();
    auto* options = dialog.findChild<QComboBox*>(QStringLiteral("cbSearchOption"));
    auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("edSearch"));
    for (const Typing& typing : typings) {
        const int option = options->findText(QLatin1String(typing.option));
        Timings timings;
        for (int run = 0; run < 3; ++run) {
            options->setCurrentIndex(option);
            emit options->activated(option);
            for (const QString& step : typing.steps)
                timings.add(Timings::measure([&] { text->setText(step); }));
        }
        report(typing.what, timings, typing.target);
    }
}

// Find to the item shown, then OK with the title changed.
void findAndSave()
{
    ScriptedAnswerer answerer;
    const ScopedAnswerer scoped(answerer);
    Timings finding;
    Timings saving;
    TdmLibrary library;
    for (int run = 0; run < 10; ++run) {
        const int id = 1 + run * (items / 10);
        finding.add(Timings::measure([&] {
            library.CloseAll();
            library.LocatePublication(id);
        }));
        setChanged(library.tqLibraryPublications, "TITLE",
                   QStringLiteral("TITLE %1").arg(QDateTime::currentMSecsSinceEpoch() % 100000));
        saving.add(Timings::measure([&] { library.Save(); }));
    }
    report("Find to the item shown", finding, 100);
    report("OK with one field changed", saving, 100);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runOnBenchDatabase(
        argc, argv,
        [](const QString& file) {
            DatabaseBuilder::create(bench::benchParams(file));
            fill(*bench::openBenchDatabase(file));
            std::printf("%d library items\n", items);
        },
        [](Database&) {
            searches();
            findAndSave();
        });
}
