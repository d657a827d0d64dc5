#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/data/UpdateSql.h"

#include <QObject>
#include <QString>

namespace fire {

// The rostering methods (one per department) and the shift patterns they follow. Changes wait
// in the datasets' caches until a window's OK saves them.
class TdmRosterMethod : public QObject {
    Q_OBJECT

public:
    explicit TdmRosterMethod(QObject* parent = nullptr);
    ~TdmRosterMethod() override;

    // The methods; lookups SHIFT_DESCRIPTION and SHIFT_CODE (the whole pattern) of the
    // pattern, REASON_IN and REASON_OUT of the two default transfer reasons.
    Query tqRosterMethod;
    UpdateSql usqlRosterMethod;
    DataSource dsRosterMethod;
    // The patterns.
    Query tqShift;
    UpdateSql usqlShift;
    DataSource dsShift;
    Query tqTransferReason;
    DataSource dsTransferReason;
    // The key of a new pattern.
    StoredProc spShift;

    void OpenAll();
    void CloseAll();
    // Moves to the department's method; false when it has none.
    bool FindMethod(const QString& fdid);
    // Posts an open edit, then writes and commits the pending changes in one transaction.
    bool SaveMethods();
    void CancelMethods();
    bool SaveShifts();
    void CancelShifts();
    // False, after saying which department uses it, when a method follows the current pattern.
    bool CanDeleteShift();
};

// The program's one instance while the roster build runs; null otherwise.
extern TdmRosterMethod* dmRosterMethod;

} // namespace fire
