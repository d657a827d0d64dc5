#include "bench/AuditRate.h"

#include "incidents/audit/TAuditReporter.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <QElapsedTimer>

namespace fire::bench {

AuditRate AuditRate::measure(const std::vector<Exposure>& exposures, std::size_t blockSize,
                             QStringList* statements)
{
    AuditRate rate;
    TAuditReporter reporter;
    reporter.logStatements(statements);
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<TAuditReporter::Block> block;
    for (std::size_t i = 0; i < exposures.size(); ++i) {
        const Exposure& e = exposures[i];
        // Blocks of the batch audit's size, each table read once for the block.
        if (blockSize > 0 && i % blockSize == 0) {
            block.reset();
            std::vector<int> ids;
            for (std::size_t j = i; j < std::min(i + blockSize, exposures.size()); ++j)
                ids.push_back(exposures[j].id);
            block = std::make_unique<TAuditReporter::Block>(reporter, ids);
        }
        reporter.IncidentId = e.id;
        reporter.IncidentType = e.type;
        reporter.FDID = e.fdid;
        reporter.IncidentNo = e.number;
        reporter.Exposure = e.exposure;
        if (reporter.Audit())
            ++rate.errorFree;
        for (const AuditError& error : reporter.Errors)
            ++rate.byRule[error.rule];
        rate.texts.push_back(reporter.Messages);
        ++rate.audited;
    }
    rate.seconds = double(clock.nsecsElapsed()) / 1e9;
    rate.statements = reporter.statementsRun();
    return rate;
}

void AuditRate::print(const QString& what, bool withErrorFree) const
{
    std::printf("%d exposures%s audited in %.2f s: %.0f exposures/s (target at least 2,000)",
                audited, qPrintable(what), seconds, perSecond());
    if (withErrorFree)
        std::printf(", %d error free", errorFree);
    std::printf("\n");
}

} // namespace fire::bench
