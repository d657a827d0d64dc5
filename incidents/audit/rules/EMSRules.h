#pragma once

#include "incidents/audit/AuditSection.h"

namespace fire {

// The EMS module: whether the incident type allows patient records, and for every patient
// the impression, arrival and transfer times, cardiac arrest, status, pulse on transfer,
// disposition and the patient's lists (safety equipment, human factors, procedures and body
// sites of injury).
class EMSRules {
public:
    // Runs only when the incident has patients; on a type without EMS, only the refusal.
    static const AuditSection& section();
};

} // namespace fire
