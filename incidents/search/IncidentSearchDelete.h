#pragma once

#include "platform/data/RecordAsRead.h"

#include <memory>
#include <QList>
#include <QString>

namespace fire {

class TdmNewFireAdmin;

// The incident search's delete of the selected incidents, one at a time: each deletion
// commits together with its "Deleted Incident Report" audit row, so a failed delete leaves
// no audit row; its error names the incident and the others go on. A user deletes only the
// incidents he may edit (his own, unowned ones, or any with item (0,13)); one box tells how
// many were left. Incidents no longer stored are skipped. An incident goes only as it was
// read when selected, the rows it cascades to included: one another workstation changed
// since (a module's cause, a casualty's severity) is refused with "The record was changed
// or deleted by another user." and stays whole.
class IncidentSearchDelete {
public:
    struct Key {
        QString fdid;
        QString incidentNo;
        QString exposure;
        // The incident with every row its delete takes, as read when it was selected; none:
        // as it stands when the delete runs.
        std::shared_ptr<RecordAsRead> shown;
    };

    // The incident of the key with the rows its delete cascades to, read now.
    static std::shared_ptr<RecordAsRead> ReadIncident(const Key& key);
    // The same described, read with FDID, INCIDENTNO and EXPOSURE.
    static void DescribeIncident(RecordAsRead& record);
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
