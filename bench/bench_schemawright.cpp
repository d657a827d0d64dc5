// The update tool on a fresh database: one script of a table, a procedure and many inserts
// (statements per second through the tool's in-process runner), and the attached-users
// listing it makes before each script.
// Run by hand: ninja -C build bench_schemawright && build/bench/bench_schemawright [inserts]
#include "bench/FreshDatabase.h"
#include "bench/Timings.h"
#include "core/app/TOrvUsersIBAPI.h"
#include "platform/os/DatabaseAlias.h"
#include "tools/schemawright/TfmDBUpdate.h"

#include <cstdio>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace fire;

// Works in a temporary directory: it makes a database, registers it under the program's alias,
// times the user listing, writes a script folder and times the update window's run over it. The
// version stored in the database, the lines of versions.txt and the script's file name have to
// agree. The window's exit status becomes the status of the process.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Text that is not a number gives 0, so the script then has no INSERT at all.
    const int inserts = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20'000;
    QTemporaryDir dir;
    qputenv("FIRE_CONFIG", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString folder = dir.filePath(QStringLiteral("updates"));
    QDir().mkpath(folder);

    {
        // The block lets go of the connection and of the listing object that uses it before the
        // update window runs.
        auto db = bench::openFreshDatabase(dir.path());
        DatabaseAlias::add(fireDatabase, QStringLiteral("INTRBASE"),
                           {QStringLiteral("SERVER NAME=") + db->params().database});
        // 0.0.1 is the version that versions.txt below pairs with Bench.sql, so change both
        // together.
        db->run([&](fb::TransactionHandle& t) {
            db->attachment().execute(
                t, QStringLiteral("UPDATE VERSION SET VERSION_NO = '0.0.1' WHERE APP = 'Tessaly'"));
        });

        bench::Timings listing;
        TOrvUsersIBAPI users(*db);
        for (int i = 0; i < 200; ++i)
            listing.add(bench::Timings::measure([&]() { users.ListAttachedUsers(); }));
        std::printf("attached-users listing: median %.2f ms, worst %.2f ms\n", listing.median(),
                    listing.worst());
    }

    // The procedure body has semicolons of its own, so the terminator is ^ until the body has
    // ended.
    QString script = QStringLiteral("CREATE TABLE BENCH_ROWS (ID INTEGER, NAME VARCHAR(40));\n"
                                    "SET TERM ^ ;\n"
                                    "CREATE PROCEDURE BENCH_COUNT RETURNS (N INTEGER) AS\n"
                                    "BEGIN SELECT COUNT(*) FROM BENCH_ROWS INTO :N; SUSPEND; END^\n"
                                    "SET TERM ; ^\n");
    // arg fills both %1 markers: row 7 becomes (7, 'Engine 7').
    for (int i = 0; i < inserts; ++i)
        script +=
            QStringLiteral("INSERT INTO BENCH_ROWS (ID, NAME) VALUES (%1, 'Engine %1');\n").arg(i);
    script += QStringLiteral("COMMIT;\n");
    QFile file(folder + QStringLiteral("/Bench.sql"));
    file.open(QIODevice::WriteOnly);
    file.write(script.toUtf8());
    // Closing writes out what QFile still buffers, so the script is complete on disk before Run.
    file.close();
    QFile list(folder + QStringLiteral("/versions.txt"));
    list.open(QIODevice::WriteOnly);
    list.write("0.0.1=Bench.sql\n0.0.2=Current\n");
    list.close();
    // No script of the bench is a released one.
    QFile released(folder + QStringLiteral("/released.sha256"));
    // Opening for writing creates the file, and closing it at once leaves it empty.
    released.open(QIODevice::WriteOnly);
    released.close();

    TfmDBUpdate window;
    window.ScriptFolder = folder;
    window.BannerSeam = [](int, const QString&) {};
    const double ms = bench::Timings::measure([&]() { window.Run(); });
    // The two are CREATE TABLE and CREATE PROCEDURE; SET TERM and COMMIT are not counted. 20,000
    // inserts give 20,002.
    const int statements = inserts + 2;
    std::printf("update of %d statements: %.0f ms, %.0f statements/s, exit status %d\n", statements,
                ms, statements / (ms / 1000.0), window.ExitStatus);
    return window.ExitStatus;
}
