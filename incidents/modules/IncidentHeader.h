#pragma once

#include <optional>
#include <QString>

namespace fire {

// The header values of a module window opened by incident id (VIEWINCIDENTHEADER): the
// department, incident number, exposure, company and the department's state.
struct IncidentHeader {
    QString fdid;
    QString incidentNo;
    QString exposure;
    QString companyId;
    QString state;

    // The header of the incident; none when the incident has no master row.
    static std::optional<IncidentHeader> Read(int incidentId);
};

} // namespace fire
