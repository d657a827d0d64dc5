#include "incidents/data/IncidentSave.h"

#include "incidents/apparatus/TAppRespForm.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FailureReason.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"

#include <QPointer>

namespace fire {

namespace {

// The base rows' IDs of the master's exposure, as stored.
QList<int> baseIds(const Query& master)
{
    Query base(master.databaseName(),
               QStringLiteral("SELECT ID FROM FIRE_INCIDENT_BASE_INFORMATION WHERE FDID = :FDID "
                              "AND INCIDENTNO = :INCIDENTNO AND EXPOSURE = :EXPOSURE"));
    for (const char* key : {"FDID", "INCIDENTNO", "EXPOSURE"})
        base.paramByName(QString::fromLatin1(key))
            .setValue(master.fieldByName(QString::fromLatin1(key)).value());
    base.open();
    QList<int> ids;
    for (base.first(); !base.eof(); base.next())
        ids << base.field(0).asInteger();
    return ids;
}

// The current row is in the database: an edit of it, posted or not, is a pending change of a
// stored row, and only a row inserted and not yet written is not.
bool stored(const DataSet& dataSet)
{
    return dataSet.isOpen() && !dataSet.isEmpty() && dataSet.state() != DataSetState::Insert &&
           dataSet.updateStatus() != UpdateStatus::Inserted;
}

// The datasets the save groups write.
QList<const Query*> savedDataSets(const TdmNewFireAdmin& dm)
{
    return {&dm.tqFireIncidentMaster, &dm.tqIncident,        &dm.tqApproval,    &dm.tqAlarms,
            &dm.tqSpecialStudies,     &dm.tqIncidentAddress, &dm.tqIncidentAid, &dm.tqCallSummary,
            &dm.tqActionsTaken};
}

void postIfEditing(Query* query)
{
    if (query->isOpen() && query->isEditing())
        query->post();
}

} // namespace

QList<Query*> IncidentSave::DetailDataSets(TdmNewFireAdmin& dm)
{
    return {&dm.tqApproval,    &dm.tqAlarms,      &dm.tqSpecialStudies, &dm.tqIncidentAddress,
            &dm.tqIncidentAid, &dm.tqCallSummary, &dm.tqActionsTaken};
}

QList<IncidentSave::Group> IncidentSave::Groups(TdmNewFireAdmin& dm)
{
    return {{{&dm.tqFireIncidentMaster}, QStringLiteral("Error in committing database update.")},
            {{&dm.tqIncident}, QStringLiteral("Error in committing to database.")},
            {DetailDataSets(dm), QStringLiteral("Error in committing to database.")}};
}

bool IncidentSave::UpdatesPending(const TdmNewFireAdmin& dm)
{
    for (const Query* query : savedDataSets(dm))
        if (query->isOpen() && query->updatesPending())
            return true;
    return false;
}

void IncidentSave::copyKey(TdmNewFireAdmin& dm)
{
    const Query& master = dm.tqFireIncidentMaster;
    if (!master.isOpen() || master.isEmpty())
        return;
    dm.CurrentIncidentNo = master.fieldByName(QStringLiteral("INCIDENTNO")).asString();
    dm.CurrentExposure = master.fieldByName(QStringLiteral("EXPOSURE")).asString();
    dm.CurrentFDID = master.fieldByName(QStringLiteral("FDID")).asString();
}

bool IncidentSave::masterHasRow(const TdmNewFireAdmin& dm)
{
    return dm.tqFireIncidentMaster.isOpen() && !dm.tqFireIncidentMaster.isEmpty();
}

bool IncidentSave::write(TdmNewFireAdmin& dm, const QList<Group>& groups)
{
    copyKey(dm);
    return WriteGroups(groups);
}

bool IncidentSave::WriteGroups(const QList<Group>& groups,
                               const std::function<void(Database&)>& alsoWrite)
{
    if (groups.isEmpty())
        return true;
    const Group* failing = nullptr;
    try {
        // Children post first: a parent whose key moved would read them again.
        for (auto it = groups.crbegin(); it != groups.crend(); ++it) {
            failing = &*it;
            for (Query* query : it->dataSets)
                postIfEditing(query);
        }
        bool pending = false;
        for (const Group& group : groups)
            for (const Query* query : group.dataSets)
                pending = pending || (query->isOpen() && query->updatesPending());
        if (!pending)
            return true;

        Database* db = nullptr;
        for (const Group& group : groups)
            for (const Query* query : group.dataSets)
                if (!db)
                    db = &query->database();
        Transaction transaction(*db);
        for (const Group& group : groups) {
            failing = &group;
            for (Query* query : group.dataSets) {
                if (!query->isOpen() || !query->updatesPending())
                    continue;
                query->applyUpdates();
                // Forgotten only once the whole exposure is committed.
                db->afterCommit([guarded = QPointer<Query>(query)]() {
                    if (guarded)
                        guarded->commitUpdates();
                });
            }
        }
        if (alsoWrite)
            alsoWrite(*db);
        failing = &groups.front();
        transaction.commit();
        return true;
    } catch (const std::exception& error) {
        ShowFailure(failing->failure, error);
        return false;
    }
}

void IncidentSave::ShowFailure(const QString& failure, const std::exception& error)
{
    Messages::warning(failure + QStringLiteral("\n\r") + FailureReason::of(error));
}

bool IncidentSave::SaveIncident(TdmNewFireAdmin& dm)
{
    return write(dm, Groups(dm)) && masterHasRow(dm);
}

bool IncidentSave::SaveMaster(TdmNewFireAdmin& dm)
{
    const bool written = write(dm, {Groups(dm).front()});
    if (written)
        dm.ReopenMaster();
    return written && masterHasRow(dm);
}

bool IncidentSave::EnsureIncidentStored(TdmNewFireAdmin& dm)
{
    if (!masterHasRow(dm) || !dm.tqIncident.isOpen() || dm.tqIncident.isEmpty())
        return false;
    if (stored(dm.tqFireIncidentMaster) && stored(dm.tqIncident))
        return true;
    if (!SaveIncident(dm))
        return false;
    return stored(dm.tqFireIncidentMaster) && stored(dm.tqIncident);
}

bool IncidentSave::ChangesPending(const TdmNewFireAdmin& dm)
{
    if (UpdatesPending(dm))
        return true;
    for (const Query* query : savedDataSets(dm))
        if (query->isOpen() && query->isEditing() && query->modified())
            return true;
    return false;
}

bool IncidentSave::AskToCommitPending(TdmNewFireAdmin& dm)
{
    const bool posted = RunUserAction([&] {
        for (const Group& group : Groups(dm))
            for (Query* query : group.dataSets)
                postIfEditing(query);
    });
    if (!posted)
        return false;
    if (!UpdatesPending(dm))
        return true;
    if (Messages::confirm(QStringLiteral("Updates are pending.  Do you want to commit them?")) ==
        QMessageBox::Yes)
        return SaveIncident(dm);
    dm.CloseCoreDataSets();
    return true;
}

void IncidentSave::DiscardPendingDetails(TdmNewFireAdmin& dm)
{
    QList<Query*> dependents{&dm.tqIncidentPeople, &dm.tqLocZC, &dm.tqLocation, &dm.tqIncident};
    dependents = DetailDataSets(dm) + dependents;
    for (Query* query : dependents)
        if (query->isOpen() && (query->isEditing() || query->updatesPending()))
            query->cancelUpdates();
}

void IncidentSave::DeleteIncident(TdmNewFireAdmin& dm)
{
    Query& master = dm.tqFireIncidentMaster;
    if (!masterHasRow(dm))
        return;
    dm.SetDeleting(true);
    QList<Query*> reopen;
    try {
        master.cancel();
        DiscardPendingDetails(dm);
        // A row never posted went with the cancel.
        if (master.isEmpty() || master.updateStatus() == UpdateStatus::Inserted) {
            // Never written: nothing in the database is keyed by it.
            master.cancelUpdates();
            dm.SetDeleting(false);
            return;
        }
        // Closed first, so that none of them reads again when the master row goes; they
        // come back only when the delete fails.
        for (Query* query :
             dm.IncidentDataSets() + QList<Query*>{&dm.tqIncidentVer, &dm.tqIncidentPeople})
            if (query->isOpen())
                reopen << query;
        for (Query* query : reopen)
            query->close();
        // The master's foreign keys cascade to the base row, every detail, module row,
        // person, remark, verification and E911 link of the exposure; the shared rows and
        // the audit trail are only pointed at and stay.
        const QList<int> exposureIds = baseIds(master);
        master.remove();
        Database& db = master.database();
        Transaction transaction(db);
        // The apparatus go by the incident's ID, whatever department and unit they name.
        for (int id : exposureIds)
            TAppRespForm().DeleteAppRespRecord(id);
        master.applyUpdates();
        transaction.commit();
        master.commitUpdates();
    } catch (...) {
        if (master.isOpen())
            master.revertDeletedRecords();
        dm.SetDeleting(false);
        for (Query* query : reopen)
            query->open();
        throw;
    }
    dm.SetDeleting(false);
}

} // namespace fire
