#pragma once

#include <exception>
#include <functional>
#include <QList>
#include <QString>

namespace fire {

class Database;
class Query;
class TdmNewFireAdmin;

// Writes and deletes one exposure of the incident data module. The save groups are
// written parents first in one transaction, so that a failure leaves the database as it
// was and every change pending for the next try.
class IncidentSave {
public:
    // One save group: its datasets in apply order and the warning shown when it fails.
    struct Group {
        QList<Query*> dataSets;
        QString failure;
    };
    // Master, base row, details: the order the foreign keys need.
    static QList<Group> Groups(TdmNewFireAdmin& dm);
    static QList<Query*> DetailDataSets(TdmNewFireAdmin& dm);

    static bool UpdatesPending(const TdmNewFireAdmin& dm);
    // Something to lose: an update not yet written, or a row of the save groups changed in
    // its edit buffer and not yet posted. A row merely put into edit is no change.
    static bool ChangesPending(const TdmNewFireAdmin& dm);
    static bool SaveIncident(TdmNewFireAdmin& dm);
    static bool SaveMaster(TdmNewFireAdmin& dm);
    // Writes the incident only when its master or base row was never written, so that rows
    // keyed by the base row can be; the pending edits of a stored incident stay pending.
    static bool EnsureIncidentStored(TdmNewFireAdmin& dm);
    static bool AskToCommitPending(TdmNewFireAdmin& dm);
    static void DeleteIncident(TdmNewFireAdmin& dm);
    // Every change that depends on the master's edit, dropped with it.
    static void DiscardPendingDetails(TdmNewFireAdmin& dm);
    // Posts the groups' datasets (the last group first), then writes the pending ones in
    // group order in one transaction of the first dataset's database, running alsoWrite in
    // it before the commit. A failure rolls back, keeps every change pending, shows the
    // failing group's text with the database's message and answers false. With nothing
    // pending nothing is written and alsoWrite does not run.
    static bool WriteGroups(const QList<Group>& groups,
                            const std::function<void(Database&)>& alsoWrite = {});
    // A save's warning: the failure's text, then the database's message.
    static void ShowFailure(const QString& failure, const std::exception& error);

private:
    // Posts and writes the groups in one transaction; false after showing the failure.
    static bool write(TdmNewFireAdmin& dm, const QList<Group>& groups);
    static void copyKey(TdmNewFireAdmin& dm);
    static bool masterHasRow(const TdmNewFireAdmin& dm);
};

} // namespace fire
