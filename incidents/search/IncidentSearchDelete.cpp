/*
 * Deletes a list of incidents, with one transaction for each one that passes the checks. Run takes
 * a key, points the data module at that incident, opens the master row and checks its owner.
 * Inside the transaction it then locks the rows as they were read, writes the audit row and
 * deletes. The rows come from the key when it carries them, otherwise from ReadIncident at that
 * moment.
 */
#include "incidents/search/IncidentSearchDelete.h"

#include "core/app/Access.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/handler/IncidentAuditTrail.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/RecordKind.h"
#include "platform/ui/Messages.h"

#include <optional>

namespace fire {

const QString IncidentSearchDelete::AuditText = QStringLiteral("Deleted Incident Report");
const QString IncidentSearchDelete::NotEditableText =
    QStringLiteral("%1 of the selected incidents were not deleted: they belong to another user.");
const QString IncidentSearchDelete::FailedText =
    QStringLiteral("Incident %1, exposure %2 of FDID %3 could not be deleted.\n\r%4");

namespace {

// Item (0,13) of incident reporting: editing other users' incidents.
constexpr int incidentAccessModule = 0;
constexpr int editOthersItem = 13;

const RecordKind searchedIncident("incident with every row its delete takes",
                                  {QStringLiteral("FDID"), QStringLiteral("INCIDENTNO"),
                                   QStringLiteral("EXPOSURE")},
                                  IncidentSearchDelete::DescribeIncident);

} // namespace

void IncidentSearchDelete::DescribeIncident(RecordAsRead& record)
{
    // Both ReadIncident and the record kind above use this description, so a change here alters
    // what is read and compared for both.
    record
        .rows(QStringLiteral("FIRE_INCIDENT_MASTER"),
              {QStringLiteral("FDID"), QStringLiteral("INCIDENTNO"), QStringLiteral("EXPOSURE")},
              QStringLiteral("FDID = :FDID AND INCIDENTNO = :INCIDENTNO AND EXPOSURE = :EXPOSURE"))
        .withCascades();
}

std::shared_ptr<RecordAsRead> IncidentSearchDelete::ReadIncident(const Key& key)
{
    auto record = std::make_shared<RecordAsRead>();
    DescribeIncident(*record);
    record->read({{QStringLiteral("FDID"), key.fdid},
                  {QStringLiteral("INCIDENTNO"), key.incidentNo},
                  {QStringLiteral("EXPOSURE"), key.exposure}});
    return record;
}

IncidentSearchDelete::Outcome IncidentSearchDelete::Run(TdmNewFireAdmin& dm, int userId,
                                                        const QList<Key>& keys)
{
    Outcome outcome;
    // Asked once per delete, and only when an incident of another user is among them.
    std::optional<bool> mayEditOthers;
    Query& master = dm.tqFireIncidentMaster;
    for (const Key& key : keys) {
        const std::shared_ptr<RecordAsRead> shown = key.shown ? key.shown : ReadIncident(key);
        master.close();
        dm.CurrentFDID = key.fdid;
        dm.CurrentIncidentNo = key.incidentNo;
        dm.CurrentExposure = key.exposure;
        master.open();
        // An incident no longer stored adds to none of the counters, so their sum can be below the
        // number of keys: of five keys with one gone and one not editable, three deletions give
        // deleted 3 and notEditable 1.
        if (master.isEmpty()) {
            master.close();
            continue;
        }
        const Field& owner = master.fieldByName(QStringLiteral("USERID"));
        // A null or 0 USERID means unowned. For user 7, rows with null, 0 or 7 pass at once, while
        // a row with 9 needs the access item.
        if (!owner.isNull() && owner.asInteger() != 0 && owner.asInteger() != userId) {
            if (!mayEditOthers)
                mayEditOthers = CheckAccess(userId, incidentAccessModule, editOthersItem);
            if (!*mayEditOthers) {
                ++outcome.notEditable;
                master.close();
                continue;
            }
        }
        try {
            Transaction transaction(master.database());
            // Locking comes before the audit row and the delete, so a record changed since it was
            // read stops both.
            shown->lockAsRead();
            // The number is read from the open master row, so the audit entry is written while
            // that row still exists.
            IncidentAuditTrail::Record(dm, key.fdid,
                                       master.fieldByName(QStringLiteral("INCIDENTNO")).asString(),
                                       userId, AuditText);
            dm.DeleteIncident();
            transaction.commit();
            // Counted only after the commit, so a commit that fails with a DatabaseError counts as
            // failed instead.
            ++outcome.deleted;
        } catch (const DatabaseError& e) {
            ++outcome.failed;
            // The transaction has already gone out of scope here, so it is not held open while the
            // box waits for the user.
            Messages::error(FailedText.arg(key.incidentNo, key.exposure, key.fdid, e.message()));
        }
        master.close();
    }
    if (outcome.notEditable > 0)
        Messages::information(NotEditableText.arg(outcome.notEditable));
    return outcome;
}

} // namespace fire
