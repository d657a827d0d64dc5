/*
 * Runs a section's rules in order until a check ends the section, or none when its gate table has
 * no rows.
 */
#include "incidents/audit/AuditSection.h"

#include "incidents/audit/AuditFacts.h"
#include "incidents/audit/TAuditor.h"

namespace fire {

void AuditSection::run(TAuditor& auditor) const
{
    if (rules.empty())
        return;
    if (!gateTable.isEmpty() && !auditor.RowExists(gateTable))
        return;
    for (const AuditRule& rule : rules) {
        // A check is taken before fails and does its own reporting.
        if (rule.check) {
            if (rule.check(auditor, rule) == AuditFlow::EndSection)
                return;
        } else if (rule.fails && rule.fails(auditor)) {
            auditor.Report(rule);
        }
    }
}

} // namespace fire
