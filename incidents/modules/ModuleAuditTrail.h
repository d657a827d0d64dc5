#pragma once

#include <QString>

namespace fire {

class TdmNewFireAdmin;

// The audit row of a module list action ("Added ...", "Deleted ..."): one
// INCIDENT_AUDIT_TRAIL row written at once through the incident data module's audit-trail
// dataset, keyed by the master's INCIDENTNO and FDID (the current key when the master is
// not open), so the incident's trail, read by number and department, shows it. The user is
// the one logged in (0 without a session).
class ModuleAuditTrail {
public:
    // Raises on a database error; nothing is left pending.
    static void Record(TdmNewFireAdmin& dm, const QString& text);
};

} // namespace fire
