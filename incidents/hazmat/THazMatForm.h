#pragma once

#include "incidents/modules/IncidentModuleRows.h"

class QWidget;

namespace fire {

class TdmNewFireAdmin;

// Opens the chemical list of one incident ("Hazardous Material Chemical Incident"), tells
// whether the incident has chemicals, and deletes an incident's chemicals.
class THazMatForm {
public:
    int IncidentId = 0;
    // An incident the user may not edit: the list and the chemical window change nothing.
    bool ReadOnly = false;
    // Where the list's audit rows go; the program-wide incident data module when null.
    TdmNewFireAdmin* IncidentData = nullptr;

    // False without showing anything when the incident has no header row; otherwise
    // whether the list closed with OK.
    bool Execute(QWidget* parent = nullptr);
    bool HasHazMatRecord() const;
    // Every chemical of the incident with its lists, in the open transaction (the incident
    // delete's) or one of its own.
    void DeleteHazMatRecord(int incidentId);

private:
    // The incident's rows as this form last read them (shown, or asked about): the delete
    // goes only over them, and one another workstation changed, deleted or added since
    // raises "The record was changed or deleted by another user.", deleting nothing.
    mutable IncidentModuleRows rows_{QStringLiteral("HAZMATINCIDENT")};
};

} // namespace fire
