// Runs audit sections over an exposure stored by the incident fixture.
#pragma once

#include "incidents/audit/AuditFacts.h"
#include "incidents/audit/AuditReader.h"
#include "incidents/audit/AuditSection.h"
#include "incidents/audit/TAuditor.h"
#include "tests/support/IncidentFixture.h"

#include <initializer_list>
#include <QStringList>

namespace fire::test {

// The texts of the sections, in their order, as one run gives them.
inline QStringList runSections(std::initializer_list<const AuditSection*> sections,
                               const QString& description)
{
    const StoredIncident incident = IncidentFixture().store(description);
    AuditReader reader(QStringLiteral("FIRE"));
    AuditFacts facts(reader, incident.id);
    QList<AuditError> errors;
    QStringList messages;
    TAuditor auditor(facts, errors, messages);
    auditor.setIncidentType(incident.type);
    auditor.Exposure = incident.exposure;
    for (const AuditSection* section : sections)
        section->run(auditor);
    return messages;
}

inline QStringList runSection(const AuditSection& section, const QString& description)
{
    return runSections({&section}, description);
}

} // namespace fire::test
