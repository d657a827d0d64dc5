#pragma once

#include "incidents/audit/AuditSection.h"

namespace fire {

// The hazardous materials module, one row per chemical: whether the incident type allows
// it, and for every chemical its name, the amount released against its container, the
// evacuation, a fire or explosion, the factors of a release and the disposition.
class HazMatRules {
public:
    // Runs only when the incident has chemicals; on a type without HazMat, only the refusal.
    static const AuditSection& section();
};

} // namespace fire
