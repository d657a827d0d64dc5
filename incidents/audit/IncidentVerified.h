#pragma once

#include <QString>

namespace fire {

// The record of an exposure's latest audit in INCIDENTVERIFIED: a row exists exactly while
// the latest audit passed. Each call writes in a short transaction of its own, so callers
// run it after their own save has committed.
class IncidentVerified {
public:
    enum class Stamp {
        Refresh,     // the incident window: insert, or stamp an existing row anew
        KeepExisting // the batch audit: insert only when missing
    };

    // Error free: the row exists afterwards, stamped now when it is new (or with Refresh);
    // otherwise the row is deleted when present.
    static void Record(int incidentId, bool errorFree, Stamp stamp = Stamp::Refresh,
                       const QString& databaseName = QStringLiteral("FIRE"));
};

} // namespace fire
