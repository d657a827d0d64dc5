#pragma once

#include "incidents/audit/AuditSection.h"

namespace fire {

// The basic incident: type, exposure, actions taken, losses, detector, casualty totals,
// location type and the wildland option; it runs the dates section on its way.
class BasicRules {
public:
    static const AuditSection& section();
};

} // namespace fire
