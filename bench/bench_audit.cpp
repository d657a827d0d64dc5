// The NFIRS audit of every exposure of a database filled by gen_incidents, one after the
// other through one reporter, as the batch audit runs it. Target: at least 2,000 exposures
// per second.
// Run by hand:
//   ninja -C build gen_incidents bench_audit
//   build/bench/gen_incidents /tmp/big.fdb 100000
//   QT_QPA_PLATFORM=offscreen build/bench/bench_audit /tmp/big.fdb [count]
#include "bench/AuditRate.h"
#include "bench/BenchDatabase.h"
#include "platform/data/DatabaseError.h"

#include <cstdio>
#include <QCoreApplication>
#include <vector>

using namespace fire;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_audit <database file from gen_incidents> [count]\n");
        return 2;
    }
    try {
        auto db = bench::openBenchDatabase(args.at(1));

        const std::vector<bench::Exposure> exposures =
            bench::readExposures(QStringLiteral("SELECT ID, INCIDENTTYPE, FDID, INCIDENTNO, "
                                                "EXPOSURE FROM FIRE_INCIDENT_BASE_INFORMATION "
                                                "ORDER BY ID"),
                                 args.size() > 2 ? args.at(2).toInt() : INT32_MAX);
        if (exposures.empty()) {
            std::fprintf(stderr, "no incidents in %s: fill it with gen_incidents first\n",
                         qPrintable(args.at(1)));
            return 1;
        }
        // As the batch audit reads them: each table once for a block of 200 exposures.
        QStringList statements;
        const bench::AuditRate rate = bench::AuditRate::measure(exposures, 200, &statements);
        rate.print(QStringLiteral(" by blocks of 200"));
        // As a single audit reads them: each table once for its exposure.
        const bench::AuditRate alone = bench::AuditRate::measure(exposures, 0);
        alone.print(QStringLiteral(" one by one"), false);
        std::printf("statements per exposure: %.3f by blocks, %.2f one by one\n",
                    double(rate.statements) / double(rate.audited),
                    double(alone.statements) / double(alone.audited));
        int differing = 0;
        for (std::size_t i = 0; i < exposures.size(); ++i)
            if (rate.texts[i] != alone.texts[i]) {
                if (++differing <= 5)
                    std::printf("  exposure %d: blocks give \"%s\", one by one \"%s\"\n",
                                exposures[i].id, qPrintable(rate.texts[i].join(QLatin1Char('|'))),
                                qPrintable(alone.texts[i].join(QLatin1Char('|'))));
            }
        std::printf("texts: %d of %d exposures differ between blocks and one by one\n", differing,
                    rate.audited);
        for (const auto& [rule, count] : rate.byRule)
            std::printf("  %-4s %d\n", qPrintable(rule), count);

        db.reset(); // the embedded engine must let go of the file for isql-fb
        const double started =
            bench::isqlMilliseconds(args.at(1), {QStringLiteral("SELECT 1 FROM RDB$DATABASE")});
        const double engine = bench::isqlMilliseconds(args.at(1), statements) - started;
        const double ours = rate.seconds * 1000.0;
        std::printf("the same %lld reads by isql-fb: %.0f ms (its start and attach, %.0f ms, "
                    "left out); audit by blocks %.0f ms: ratio %.2f (target within 3)\n",
                    static_cast<long long>(statements.size()), engine, started, ours,
                    engine > 0 ? ours / engine : 0.0);
        std::printf("target at least 20,000 exposures/s: %s\n",
                    rate.perSecond() >= 20000 ? "met" : "missed");
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
