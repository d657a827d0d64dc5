#pragma once

#include "incidents/audit/AuditSection.h"

namespace fire {

// The fire module: whether the incident type needs it, allows it or refuses it, and its
// fields (property use, on-site materials, ignition, cause, factors, suppression, mobile
// property and equipment). Its fields are tested only when the module is there.
class FireRules {
public:
    static const AuditSection& section();
};

} // namespace fire
