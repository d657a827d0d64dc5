#pragma once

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
};

} // namespace fire
