#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class QWidget;

namespace fire {

class TdmNewFireAdmin;

// Opens the apparatus list of one incident ("Select Apparatus Record to View"), tells whether
// the incident has apparatus, and deletes an incident's apparatus. Callers set every field
// from the incident; a time the incident does not have is a null date-time.
class TAppRespForm {
public:
    int IncidentId = 0;
    QString FDID;
    QString Shift;
    QDate SelectedDate;
    QDateTime AlarmDate;
    QDateTime DispatchDate;
    QDateTime EnrouteDate;
    QDateTime ArrivalDate;
    QDateTime ClearDate;
    // An incident the user may not edit: the list and the detail window change nothing.
    bool ReadOnly = false;
    // Where the list's audit rows go; the program-wide incident data module when null.
    TdmNewFireAdmin* IncidentData = nullptr;

    // True when the list closed with OK.
    bool Execute(QWidget* parent = nullptr);
    bool HasAppRespRecord() const;
    // Every apparatus of the incident with its actions and crews, of every department, in
    // the open transaction (the incident delete's) or one of its own.
    void DeleteAppRespRecord(int incidentId);
};

} // namespace fire
