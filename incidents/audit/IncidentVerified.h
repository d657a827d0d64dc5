#pragma once

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QString>

namespace fire {

// The record of an exposure's latest audit in INCIDENTVERIFIED: a row exists exactly while
// the latest audit passed. Each call writes in a short transaction of its own (or joins the
// caller's open one), so callers run it after their own save has committed. A caller that
// records many exposures keeps one object, whose statements are prepared once. The write
// finds the row as it was read: when another workstation changed, dropped or added it
// meanwhile, record raises "The record was changed or deleted by another user." and writes
// nothing.
class IncidentVerified {
public:
    enum class Stamp {
        Refresh,     // the incident window: insert, or stamp an existing row anew
        KeepExisting // insert only when missing
    };

    explicit IncidentVerified(const QString& databaseName = fireDatabase);

    // Error free: the row exists afterwards, stamped now when it is new (or with Refresh);
    // otherwise the row is deleted when present.
    void record(int incidentId, bool errorFree, Stamp stamp);

    static void Record(int incidentId, bool errorFree, Stamp stamp = Stamp::Refresh,
                       const QString& databaseName = fireDatabase);

    // Drops the row in the database's open transaction (or one of its own), for a save that
    // changes what the audit saw; raises on a database error.
    static void Drop(int incidentId, const QString& databaseName = fireDatabase);

protected:
    // The row as read, before it is written.
    Query& row() { return tqIncidentVer; }

private:
    Query tqIncidentVer;
    UpdateSql updates_;
};

} // namespace fire
