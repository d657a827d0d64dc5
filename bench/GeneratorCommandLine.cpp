/*
 * Decides from the arguments whether a generator should go on or end at once, and with which exit
 * status; help is looked for first, so it wins over other mistakes.
 */
#include "bench/GeneratorCommandLine.h"

#include <cstdio>

namespace fire::bench {

std::optional<int> GeneratorCommandLine::ends(const QStringList& args, int needed,
                                              const char* usage)
{
    const QStringList given = args.mid(1);
    if (given.contains(QStringLiteral("--help")) || given.contains(QStringLiteral("-h"))) {
        std::printf("usage: %s\n", usage);
        return 0;
    }
    // A negative number such as -5 and a lone dash pass as arguments.
    for (const QString& arg : given)
        if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1 && !arg.at(1).isDigit()) {
            std::fprintf(stderr, "unknown option %s\nusage: %s\n", qPrintable(arg), usage);
            return 2;
        }
    if (given.size() < needed) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    return std::nullopt;
}

} // namespace fire::bench
