#pragma once

#include <QString>

#include "incidents/modules/IncidentModuleRows.h"

class QWidget;

namespace fire {

class TdmNewFireAdmin;

// Opens "Arson Investigation" for one incident, tells whether the incident has an arson
// record, and deletes one.
class TArsonForm {
public:
    int IncidentId = 0;
    // An incident the user may not edit: the windows show it and change nothing.
    bool ReadOnly = false;
    // Where the window's audit rows go; the program-wide incident data module when null.
    TdmNewFireAdmin* IncidentData = nullptr;

    // False, showing nothing, when the incident has no header row; otherwise true when the
    // window closed with OK.
    bool Execute(QWidget* parent = nullptr);
    bool HasArsonRecord() const;
    // The incident's arson record with every child row, in the open transaction (the
    // incident delete's) or one of its own; raises on a database error.
    void DeleteArsonRecord(int incidentId);

private:
    // The incident's rows as this form last read them (shown, or asked about): the delete
    // goes only over them, and one another workstation changed, deleted or added since
    // raises "The record was changed or deleted by another user.", deleting nothing.
    mutable IncidentModuleRows rows_{QStringLiteral("ARSON")};
};

} // namespace fire
