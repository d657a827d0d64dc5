#pragma once

#include "incidents/audit/AuditSection.h"

#include <vector>

namespace fire {

// The sections of an audit run in their order. Every section runs whatever the earlier ones
// found; a section with a gate table runs only when the incident has rows there.
class AuditSections {
public:
    static const std::vector<const AuditSection*>& all();
};

} // namespace fire
