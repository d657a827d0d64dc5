// Runs one audit section over an exposure stored by the incident fixture.
#pragma once

#include "incidents/audit/AuditFacts.h"
#include "incidents/audit/AuditReader.h"
#include "incidents/audit/AuditSection.h"
#include "incidents/audit/TAuditor.h"
#include "tests/support/IncidentFixture.h"

#include <QStringList>

namespace fire::test {

inline QStringList runSection(const AuditSection& section, const QString& description)
{
    const StoredIncident incident = IncidentFixture().store(description);
    AuditReader reader(QStringLiteral("FIRE"));
    AuditFacts facts(reader, incident.id);
    QList<AuditError> errors;
    QStringList messages;
    TAuditor auditor(facts, errors, messages);
    auditor.setIncidentType(incident.type);
    auditor.Exposure = incident.exposure;
    section.run(auditor);
    return messages;
}

} // namespace fire::test
