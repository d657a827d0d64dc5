#include "incidents/audit/AuditSections.h"

#include "incidents/audit/rules/ApparatusRules.h"
#include "incidents/audit/rules/ArsonRules.h"
#include "incidents/audit/rules/BasicRules.h"
#include "incidents/audit/rules/CasualtyRules.h"
#include "incidents/audit/rules/EMSRules.h"
#include "incidents/audit/rules/FireRules.h"
#include "incidents/audit/rules/HazMatRules.h"
#include "incidents/audit/rules/StructureRules.h"

#include <deque>

namespace fire {

namespace {

// A section whose rules have not been written yet: it keeps its place, name and gate, and
// its rule file takes its place in the list below when it comes.
const AuditSection* pending(const char* name, const char* gateTable = "")
{
    // Kept as long as the list that points at them (a deque does not move its elements).
    static std::deque<AuditSection> kept;
    return &kept.emplace_back(
        AuditSection{QString::fromLatin1(name), QString::fromLatin1(gateTable), {}});
}

} // namespace

const std::vector<const AuditSection*>& AuditSections::all()
{
    static const std::vector<const AuditSection*> sections{
        &BasicRules::section(), // runs the dates section itself
        &FireRules::section(),  // its field rules only when the module is there
        &StructureRules::section(),
        &EMSRules::section(),              // only with patients
        &CasualtyRules::civilianSection(), // only with civilian casualties
        &CasualtyRules::serviceSection(),
        &HazMatRules::section(), // only with chemicals
        pending("AuditWildland"),
        &ApparatusRules::section(), // only with apparatus
        &ArsonRules::section(),
    };
    return sections;
}

} // namespace fire
