#pragma once

#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <functional>
#include <QObject>
#include <QVariant>

namespace fire {

// Copies the last exposure of an incident into a new one: the base row, alarm times,
// address, call summary, aid, actions taken and people. Not copied: the approval, special
// studies, remarks, the verification and every NFIRS module.
class TdmCopyIncident : public QObject {
    Q_OBJECT

public:
    explicit TdmCopyIncident(QObject* parent = nullptr);
    ~TdmCopyIncident() override;

    // The exposures of one incident (parameters INCIDENTNO, FDID) in the order of their
    // numbers, so that the last row is the last exposure ("10" after "2").
    Query tqICheck;
    // The source exposure's own rows, by its base ID.
    Query tqViewAid;
    Query tqViewActions;
    Query tqPeople;

    // Targets, by the new base ID.
    Query tqIncident;
    UpdateSql usqlIncident;
    Query tqAlarms;
    UpdateSql usqlAlarms;
    Query tqIncidentAddress;
    UpdateSql usqlIncidentAddress;
    Query tqCallSummary;
    UpdateSql usqlCallSummary;
    Query tqIncidentAid;
    UpdateSql usqlIncidentAid;
    Query tqActionsTaken;
    UpdateSql usqlActionsTaken;
    Query tqIncidentPeople;
    UpdateSql usqlIncidentPeople;

    // Copies the exposure tqICheck stands on into the one the incident data module's
    // master row names (written already).
    void CopyIncident();
    // The same for a given master row and source row. Every group is written in one
    // transaction (the caller's when one is open): a failure leaves none of them.
    void CopyIncident(const DataSet& master, const DataSet& source);

    // The base ID of the exposure made by the last copy.
    const QVariant& NewId() const { return newId_; }

private:
    // Opens the target on the new ID, lets fill add its rows, writes them, closes it.
    void copyGroup(Query& target, const std::function<void()>& fill);
    // One new row of target with the columns of the current row of from.
    void copyRow(const DataSet& from, Query& target, const QStringList& columns);
    // A new row of target for each row of rows (read by the source's base ID).
    void copyRows(Query& rows, const QVariant& sourceId, Query& target, const QStringList& columns);

    const DataSet* master_ = nullptr;
    QVariant newId_;
};

// The program-wide instance, made by the first incident data module and kept to the end.
extern TdmCopyIncident* dmCopyIncident;

} // namespace fire
