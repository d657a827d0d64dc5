#pragma once

#include "incidents/audit/AuditSection.h"

namespace fire {

// The wildland module: whether the incident type needs it or refuses it, and on a wildland
// type its fields (area type, cause, acres, right of way, location, the person responsible)
// and, for alarms from 2012 on, its ignition factors and heat source.
class WildlandRules {
public:
    static const AuditSection& section();
};

} // namespace fire
