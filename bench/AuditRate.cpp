#include "bench/AuditRate.h"

#include "incidents/audit/TAuditReporter.h"

#include <cstdio>
#include <QElapsedTimer>

namespace fire::bench {

AuditRate AuditRate::measure(const std::vector<Exposure>& exposures)
{
    AuditRate rate;
    TAuditReporter reporter;
    QElapsedTimer clock;
    clock.start();
    for (const Exposure& e : exposures) {
        reporter.IncidentId = e.id;
        reporter.IncidentType = e.type;
        reporter.FDID = e.fdid;
        reporter.IncidentNo = e.number;
        reporter.Exposure = e.exposure;
        if (reporter.Audit())
            ++rate.errorFree;
        for (const AuditError& error : reporter.Errors)
            ++rate.byRule[error.rule];
        ++rate.audited;
    }
    rate.seconds = double(clock.nsecsElapsed()) / 1e9;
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
