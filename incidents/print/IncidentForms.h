#pragma once

#include "platform/report/ReportQuery.h"

#include <QString>
#include <vector>

namespace fire {

// The exposure whose forms are printed.
struct IncidentKey {
    QString fdid;
    QString incidentNo;
    QString exposure;
    int id = 0;
};

// One NFIRS form of the print window: the box that asks for it, the record check that offers
// it, its report file and title, and the view whose rows of the exposure it prints.
struct IncidentForm {
    // "key": FDID, INCIDENTNO and EXPOSURE of the view; "id": the view's ID.
    enum class Selection { Key, Id };

    const char* box;   // object name of the check box
    const char* check; // record check key
    const char* file;
    const char* title;
    Selection selection;
    const char* view;

    // The rows of the exposure, as conditions on the view's columns.
    ReportSelection selectionFor(const IncidentKey& key) const;
    bool needsArsonRight() const;
};

// The forms in print order, and the datasets the record checks are registered with.
class IncidentForms {
public:
    static const std::vector<IncidentForm>& All();

    struct Check {
        const char* key;
        const char* dataSetName;
    };
    static const std::vector<Check>& Checks();

    static constexpr const char* auditTrailFile = "AuditTrail.rpt";
    static constexpr int arsonModule = 0;
    static constexpr int arsonItem = 9;
};

} // namespace fire
