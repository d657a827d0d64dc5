#pragma once

#include <QString>

namespace fire {

// What the head of the EMS windows shows of the incident.
struct EMSHeader {
    QString fdid;
    QString state;
    QString company;
    QString incidentNo;
    QString exposure;
};

} // namespace fire
