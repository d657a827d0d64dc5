#pragma once

#include <QString>

namespace fire {

// How the incident window is to show the incident the handler has opened.
enum class IncidentOpenMode {
    New,      // a new incident just numbered, editable; the window's mode "I"
    ViewEdit, // an existing incident, editable; mode "V"
    ViewOnly, // an existing incident, every entry control disabled; mode "V"
};

// One incident for the window: the master row of the incident data module is open on it
// (for a new incident in insert, for a first E911 open in edit with the new owner).
struct IncidentOpenRequest {
    IncidentOpenMode mode = IncidentOpenMode::ViewEdit;
    bool fromE911 = false;
    QString fdid;
    QString incidentNo;
    QString exposure;
    // "I" for a new incident, "V" otherwise: the window's Mode.
    QString windowMode;
    QString caption;

    bool readOnly() const { return mode == IncidentOpenMode::ViewOnly; }
};

// How the window closed; the handler records the cancel of a new incident.
enum class IncidentWindowResult { Closed, Cancelled };

// The incident window as the handler drives it: it sets its editable or read-only state and
// caption from the request every time (one window serves consecutive requests), shows
// itself modally and answers how it closed.
class IncidentWindowHost {
public:
    virtual ~IncidentWindowHost() = default;
    virtual IncidentWindowResult ShowIncident(const IncidentOpenRequest& request) = 0;
};

} // namespace fire
