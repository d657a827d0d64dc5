#pragma once

#include "incidents/audit/AuditSection.h"

namespace fire {

// The order of the alarm, arrival, controlled and cleared date-times; run by the basic
// section.
class DateRules {
public:
    static const AuditSection& section();
};

} // namespace fire
