#pragma once

#include <QString>

namespace fire {

// The rows a module table holds for an exposure, known by its ID; their lists go with them
// by their cascading keys.
class IncidentModuleRows {
public:
    // Deletes them in the open transaction (or one of its own). Raises on a database error.
    static void DeleteOf(const QString& table, int incidentId);
};

} // namespace fire
