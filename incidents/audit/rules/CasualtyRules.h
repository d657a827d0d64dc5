#pragma once

#include "incidents/audit/AuditSection.h"

namespace fire {

// Civilian and fire-service casualties: whether casualty records fit the incident type and
// the casualty totals of the basic module, and the required fields of every casualty.
class CasualtyRules {
public:
    // Runs only when the incident has civilian casualties; every rule tests every casualty.
    static const AuditSection& civilianSection();
    // Always runs: without service casualties only the count against the basic totals.
    static const AuditSection& serviceSection();
};

} // namespace fire
