#pragma once

#include "incidents/audit/AuditSection.h"

namespace fire {

// The apparatus response module, one row per apparatus: its dispatch, arrival and clear
// times against each other and against the incident's, each text naming the apparatus,
// and its use.
class ApparatusRules {
public:
    // Runs only when the incident has apparatus.
    static const AuditSection& section();
};

} // namespace fire
