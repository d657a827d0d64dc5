// The publications library over 100,000 items with 1 to 3 authors and 1 to 3 publishers
// each, among 2,000 authors, 300 publishers and 20 categories: the first page of every search
// option with nothing typed and with a text typed (target under 20 ms, within 1.5x of isql-fb
// reading the same page of the same statement on the same file), the first page of a title
// search (100 ms) and of an author search (150 ms) for each further typed character, Find to
// the item shown (100 ms) and OK with one field changed (100 ms).
// Run by hand: ninja -C build bench_library &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_library /work/bench-data/library/library.fdb
#include "bench/BenchDatabase.h"
#include "bench/EngineFigures.h"
#include "bench/RowInsert.h"
#include "bench/Timings.h"
#include "db/DatabaseBuilder.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/IndexUpkeep.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"
#include "prevention/library/LibrarySearchStatement.h"
#include "prevention/library/TdmLibrary.h"
#include "prevention/library/TfmLibrarySearch.h"

#include <cstdio>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>

using namespace fire;
using fire::bench::Timings;
namespace figures = fire::bench::EngineFigures;

namespace {

constexpr int items = 100000;
constexpr int authors = 2000;
constexpr int publishers = 300;
constexpr int categories = 20;
constexpr int runs = 9;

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
    for (int c = 1; c <= categories; ++c)
        code.row({54, QStringLiteral("C%1").arg(c),
                  QStringLiteral("%1 CATEGORY %2").arg(QLatin1String(words[c % 12])).arg(c)});
    bench::RowInsert item(db, "INSERT INTO LIBRARY_PUBLICATIONS (PUBLICATION_ID, REFERENCE_NO, "
                              "TITLE, JOURNAL, PUBLISH_YEAR, CATEGORY_NO, DEWEY_DECIMAL, ISBN, "
                              "BOOK_DONATED, CHECKED_OUT_TO, ON_HOLD_FOR) VALUES (:P0, :P1, :P2, "
                              ":P3, :P4, :P5, :P6, :P7, 'N', 0, 0)");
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
                  QStringLiteral("JOURNAL %1").arg(i % 500), 1950 + i % 70,
                  QStringLiteral("C%1").arg(1 + i % categories),
                  QStringLiteral("%1.%2").arg(i % 1000, 3, 10, QLatin1Char('0')).arg(i % 97),
                  QStringLiteral("0-%1-%2").arg(i % 90000, 5, 10, QLatin1Char('0')).arg(i % 10)});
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

// One search as the dialog runs it: the option chosen, then the text typed (none: the
// option's first page with nothing typed).
struct OptionSearch {
    int option;
    QString typed;
    QString sql; // with the values as literals, for isql-fb
    double programMs = 0;
    int rows = 0;
};

// The first page of every option, nothing typed and one text typed, as the dialog shows it.
std::vector<OptionSearch> optionPages()
{
    const char* const typed[] = {"HOSE",  "SMITH", "JOURNAL 4", "PUBLISHER 1", "WATER",
                                 "REF-5", "6",     "0-1",       "19"};
    std::vector<OptionSearch> searches;
    for (int option = 0; option < LibrarySearchStatement::OptionCount(); ++option)
        for (const QString& text : {QString(), QString::fromLatin1(typed[option])})
            searches.push_back({option, text, {}});
    for (OptionSearch& search : searches) {
        Timings times;
        for (int run = 0; run < runs; ++run) {
            TfmLibrarySearch dialog;
            dialog.show();
            auto* options = dialog.findChild<QComboBox*>(QStringLiteral("cbSearchOption"));
            auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("edSearch"));
            const auto choose = [&] {
                options->setCurrentIndex(search.option);
                emit options->activated(search.option);
            };
            double ms = 0;
            if (search.typed.isEmpty()) {
                ms = Timings::measure(choose);
            } else {
                choose();
                ms = Timings::measure([&] { text->setText(search.typed); });
            }
            // The first run reads the pages into the cache, as isql-fb's first does.
            if (run > 0)
                times.add(ms);
            search.rows = dialog.CurrentResult().rowCount();
        }
        search.programMs = times.median();
        const LibrarySearchStatement statement =
            LibrarySearchStatement::Build(search.option, search.typed);
        search.sql = figures::withLiterals(statement.sql, statement.params);
    }
    return searches;
}

// How the engine reads each statement's first page, from isql-fb's plans: the index it walks
// for the order, or "sorts" when it reads every row and sorts them.
QStringList engineOrders(const QString& file, const QStringList& statements)
{
    QByteArray script = "SET PLANONLY ON;\n";
    for (const QString& sql : statements)
        script += sql.toUtf8() + ";\n";
    QProcess isql;
    QStringList args{QStringLiteral("-q"), QStringLiteral("-user"),
                     qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"))};
    if (qEnvironmentVariableIsSet("ISC_PASSWORD"))
        args << QStringLiteral("-password") << qEnvironmentVariable("ISC_PASSWORD");
    isql.start(QStringLiteral("isql-fb"), args << file);
    isql.write(script);
    isql.closeWriteChannel();
    isql.waitForFinished(-1);
    static const QRegularExpression order(QStringLiteral("ORDER (\\w+)"));
    QStringList orders;
    for (const QString& line :
         QString::fromLocal8Bit(isql.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("PLAN")))
            continue;
        const QRegularExpressionMatch walked = order.match(line);
        orders << (line.contains(QLatin1String("SORT")) || !walked.hasMatch()
                       ? QStringLiteral("sorts")
                       : walked.captured(1));
    }
    return orders;
}

// Every option's first page beside isql-fb's for the same statement, with the index the
// engine walks; the file is let go while isql-fb reads it.
void optionPagesBesideEngine(Database& db, const QString& file)
{
    std::vector<OptionSearch> searches = optionPages();
    QStringList statements;
    for (const OptionSearch& search : searches)
        statements << search.sql;
    db.close();
    const std::vector<double> engine = figures::isqlMedians(file, statements, 20, runs);
    const QStringList orders = engineOrders(file, statements);
    db.open();
    const QStringList captions = LibrarySearchStatement::OptionCaptions();
    std::printf("First page of each option (target under 20 ms, within 1.5x of isql-fb)\n");
    for (size_t i = 0; i < searches.size(); ++i) {
        const OptionSearch& search = searches[i];
        const QString name =
            captions.at(search.option) + (search.typed.isEmpty()
                                              ? QStringLiteral(", nothing typed")
                                              : QStringLiteral(", \"%1\"").arg(search.typed));
        std::printf("  %-32s %s  %2d rows  %s\n", qPrintable(name),
                    qPrintable(figures::beside(search.programMs, engine[i])), search.rows,
                    qPrintable(orders.value(qsizetype(i), QStringLiteral("(no plan)"))));
    }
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
    // As the window opened them: its Find reads only the item again, the lookup lists stay.
    library.OpenAll();
    for (int run = 0; run < 10; ++run) {
        const int id = 1 + run * (items / 10);
        finding.add(Timings::measure([&] {
            library.ClosePublication();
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
            const auto db = bench::openBenchDatabase(file);
            fill(*db);
            // As the program's upkeep leaves them: the plans are chosen on the filled tables.
            IndexUpkeep::recomputeStatistics(*db);
            std::printf("%d library items\n", items);
        },
        [&](Database& db) {
            optionPagesBesideEngine(db, QString::fromLocal8Bit(argv[1]));
            searches();
            findAndSave();
        });
}
