// Runs audit sections over an exposure stored by the incident fixture.
#pragma once

#include "incidents/audit/AuditFacts.h"
#include "incidents/audit/AuditReader.h"
#include "incidents/audit/AuditSection.h"
#include "incidents/audit/TAuditor.h"
#include "tests/support/IncidentFixture.h"

#include <QStringList>
#include <QTest>
#include <vector>

namespace fire::test {

// The sections run one after the other on the same exposure, as the audit runs them.
inline QStringList runSections(const std::vector<const AuditSection*>& sections,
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

// The columns of a table of cases: the incident described for the fixture, and the texts
// its audit gives in their order.
inline void addTextColumns()
{
    QTest::addColumn<QString>("incident");
    QTest::addColumn<QStringList>("texts");
}

inline QStringList runSection(const AuditSection& section, const QString& description)
{
    return runSections({&section}, description);
}

} // namespace fire::test
