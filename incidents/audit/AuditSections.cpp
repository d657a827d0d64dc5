#include "incidents/audit/AuditSections.h"

#include "incidents/audit/rules/ApparatusRules.h"
#include "incidents/audit/rules/ArsonRules.h"
#include "incidents/audit/rules/BasicRules.h"
#include "incidents/audit/rules/CasualtyRules.h"
#include "incidents/audit/rules/EMSRules.h"
#include "incidents/audit/rules/FireRules.h"
#include "incidents/audit/rules/HazMatRules.h"
#include "incidents/audit/rules/StructureRules.h"
#include "incidents/audit/rules/WildlandRules.h"

namespace fire {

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
        &WildlandRules::section(),
        &ApparatusRules::section(), // only with apparatus
        &ArsonRules::section(),
    };
    return sections;
}

} // namespace fire
