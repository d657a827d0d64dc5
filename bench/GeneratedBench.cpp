/*
 * Wraps a benchmark body with the steps around it: argument check, filling the database file on
 * first use, opening it, and turning database errors into exit status 1.
 */
#include "bench/GeneratedBench.h"

#include "bench/BenchDatabase.h"
#include "bench/IncidentGenerator.h"
#include "platform/data/DatabaseError.h"

#include <cstdio>
#include <QApplication>
#include <QFile>

namespace fire::bench {

int GeneratedBench::run(int argc, char** argv,
                        const std::function<int(const QStringList& args)>& body) const
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s <database file> [incidents]\n", program);
        return 2;
    }
    try {
        // An existing file is taken as it is, so a changed count, seed or configure takes effect
        // only once the file is deleted.
        if (!QFile::exists(args.at(1)))
            IncidentGenerator::fillNewDatabase(benchParams(args.at(1)),
                                               args.size() > 2 ? args.at(2).toInt() : incidents,
                                               seed, configure);
        // Not used by name, but it keeps the database open while the body runs.
        const auto db = openBenchDatabase(args.at(1));
        return body(args);
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}

} // namespace fire::bench
