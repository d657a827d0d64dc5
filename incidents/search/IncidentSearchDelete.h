#pragma once

#include <QList>
#include <QString>

namespace fire {

class TdmNewFireAdmin;

// The incident search's delete of the selected incidents, one at a time: each deletion
// commits together with its "Deleted Incident Report" audit row, so a failed delete leaves
// no audit row; its error names the incident and the others go on. A user deletes only the
// incidents he may edit (his own, unowned ones, or any with item (0,13)); one box tells how
// many were left. Incidents no longer stored are skipped.
class IncidentSearchDelete {
public:
    struct Key {
        QString fdid;
        QString incidentNo;
        QString exposure;
    };
    struct Outcome {
        int deleted = 0;
        int notEditable = 0;
        int failed = 0;
    };

    static const QString AuditText;
    static const QString NotEditableText;
    static const QString FailedText;

    static Outcome Run(TdmNewFireAdmin& dm, int userId, const QList<Key>& keys);
};

} // namespace fire
