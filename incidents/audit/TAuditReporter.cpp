#include "incidents/audit/TAuditReporter.h"

#include "incidents/audit/AuditFacts.h"
#include "incidents/audit/AuditSections.h"
#include "incidents/audit/TAuditor.h"

namespace fire {

TAuditReporter::TAuditReporter(QObject* owner, const QString& databaseName)
    : QObject(owner), reader_(databaseName)
{
}

TAuditReporter::~TAuditReporter() = default;

bool TAuditReporter::Audit()
{
    Messages.clear();
    Errors.clear();
    if (IncidentId == 0)
        return false;
    // An empty type is audited like any other invalid type: it is reported, not skipped.
    AuditFacts facts(reader_, IncidentId);
    TAuditor auditor(facts, Errors, Messages);
    auditor.setIncidentType(IncidentType);
    auditor.Exposure = Exposure;
    AuditReader::Run reading(reader_);
    for (const AuditSection* section : AuditSections::all())
        section->run(auditor);
    return Messages.isEmpty();
}

} // namespace fire
