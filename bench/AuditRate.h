#pragma once

#include "bench/BenchDatabase.h"

#include <map>
#include <memory>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace fire {
class Database;
}

namespace fire::bench {

// The NFIRS audit of exposures one after the other through one reporter, as the batch audit
// runs it, and how fast it went.
class AuditRate {
public:
    // Streamed, the exposures are audited in the order of their IDs through one stream, each
    // table read once for all of them, as in the batch audit; otherwise each reads alone, in
    // the order given. The texts stay in the order given. With statements, every statement
    // run is added to it, its keys written in.
    // With rulesAgain, each exposure is audited a second time right after the first, and the
    // processor time of the second audits is summed in rulesAgainMs.
    static AuditRate measure(const std::vector<Exposure>& exposures, bool streamed = true,
                             QStringList* statements = nullptr, bool rulesAgain = false);

    // The audit through one stream, as the batch audit reads, beside the engine's own raw
    // read of the same tables (one plain statement per table the stream reads, fetch()
    // only, in the same run), and the texts of every exposure beside those of the audit that
    // reads each exposure on its own. Prints the figures and the target line; with
    // textsFile, writes every exposure's texts there, so that two builds can be compared.
    // Answers whether the target was met with the same texts.
    // With statementsRun, the stream's statements are left there.
    static bool printBesideEngine(const QString& file, std::unique_ptr<Database>& db,
                                  const std::vector<Exposure>& exposures,
                                  const QString& textsFile = {},
                                  QStringList* statementsRun = nullptr);

    // The tables the statements read (named after FROM or JOIN).
    static QStringList tablesNamed(const QStringList& statements);
    // Each statement run once in one read-only transaction, its parameters given by place,
    // every row fetched and nothing converted: the engine's own time for the reads.
    struct EngineRead {
        long long rows = 0;
        double cpuMs = 0;
        double wallMs = 0;
    };
    static EngineRead fetchEvery(Database& db, const QStringList& statements,
                                 const QVariantList& params = {});

    int audited = 0;
    int errorFree = 0;
    double seconds = 0;
    // The processor time the audit took (the embedded engine's reads included).
    double cpuSeconds = 0;
    long long statements = 0;
    double rulesAgainMs = 0;
    // The second audits whose texts differ from the first's.
    int rulesAgainDiffering = 0;
    // How many errors each rule reported.
    std::map<QString, int> byRule;
    // The texts of each exposure, in the order audited.
    std::vector<QStringList> texts;

    double perSecond() const { return seconds > 0 ? audited / seconds : 0; }
    double perCpuSecond() const { return cpuSeconds > 0 ? audited / cpuSeconds : 0; }
    // Prints "<n> exposures<what> audited in <s> s: <r> exposures/s (target at least 2,000)"
    // and, with errorFree, how many passed.
    void print(const QString& what = {}, bool withErrorFree = true) const;
};

} // namespace fire::bench
