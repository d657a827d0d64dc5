#pragma once

#include <optional>
#include <QString>

namespace fire {

// The head of the arson window: the incident's department, its state and company, its
// number and exposure, as VIEWINCIDENTHEADER gives them.
struct ArsonHeader {
    QString fdid;
    QString state;
    QString company;
    QString incidentNo;
    QString exposure;

    // Nothing when the incident has no header row.
    static std::optional<ArsonHeader> Read(int incidentId);
};

} // namespace fire
