#pragma once

#include "incidents/audit/AuditSection.h"

namespace fire {

// The arson module: the ages of its juvenile fire-setters and its initial observations on
// the fire types that allow it, the refusal on every other type.
class ArsonRules {
public:
    static const AuditSection& section();
};

} // namespace fire
