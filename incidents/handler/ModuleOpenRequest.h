#pragma once

#include <QDateTime>
#include <QString>

namespace fire {

// What a module window (arson, HazMat, EMS, apparatus response) is opened on. readOnly
// carries the incident's editability: the module shows the data but saves nothing.
struct ModuleOpenRequest {
    QString formType;
    int incidentId = 0;
    QString fdid;
    QString incidentNo;
    QString exposure;
    bool readOnly = false;
    // The apparatus response only.
    QString shift;
    QDate selectedDate;
    QDateTime alarmDate;
    QDateTime arrivalDate;
    QDateTime clearDate;
    // From the incident's alarm row; null when the row or the value is absent.
    QDateTime dispatchDate;
    QDateTime enrouteDate;
};

} // namespace fire
