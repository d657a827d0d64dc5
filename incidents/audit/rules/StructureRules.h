#pragma once

#include "incidents/audit/AuditSection.h"

namespace fire {

// The structure fire module: whether the incident type needs it or allows it, whether it
// agrees with a fire confined to its object of origin, and its building, origin, spread,
// detector, sprinkler and flame-spread fields against each other and the fire module.
class StructureRules {
public:
    static const AuditSection& section();
};

} // namespace fire
