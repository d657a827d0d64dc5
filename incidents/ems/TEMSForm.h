#pragma once

#include "incidents/modules/IncidentModuleRows.h"

class QWidget;

namespace fire {

class TdmNewFireAdmin;

// Opens the EMS patient list of one incident ("Select EMS Incident"), tells whether the
// incident has patients, and deletes an incident's patients.
class TEMSForm {
public:
    int IncidentId = 0;
    // An incident the user may not edit: the list and the patient window change nothing.
    bool ReadOnly = false;
    // Where the list's audit rows go; the program-wide incident data module when null.
    TdmNewFireAdmin* IncidentData = nullptr;

    // Shows nothing and answers false when the incident has no header row; otherwise true
    // when the list closed with OK.
    bool Execute(QWidget* parent = nullptr);
    bool HasEMSRecord() const;
    // Every patient of the incident with its lists, in the open transaction (the incident
    // delete's) or one of its own.
    void DeleteEMSRecord(int incidentId);

private:
    // The incident's rows as this form last read them (shown, or asked about): the delete
    // goes only over them, and one another workstation changed, deleted or added since
    // raises "The record was changed or deleted by another user.", deleting nothing.
    mutable IncidentModuleRows rows_{QStringLiteral("EMS")};
};

} // namespace fire
