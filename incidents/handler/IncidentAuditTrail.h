#pragma once

#include <QString>

namespace fire {

class TdmNewFireAdmin;

// The incident audit trail, append-only: rows are added, never changed or deleted. Every
// read and write names the incident's own department and number.
class IncidentAuditTrail {
public:
    static const QString ViewEdit;
    static const QString ViewOnly;
    static const QString CreatedNew;
    static const QString CancelledNew;
    static const QString CreatedE911;
    static const QString ViewEditE911;
    static const QString ViewOnlyE911;

    // Posts one row at once (raises on a database error) and closes the trail query.
    static void Record(TdmNewFireAdmin& dm, const QString& fdid, const QString& incidentNo,
                       int userId, const QString& text);
    // True when the incident has no audit row yet; leaves the trail query closed.
    static bool IsEmpty(TdmNewFireAdmin& dm, const QString& fdid, const QString& incidentNo);

private:
    static void open(TdmNewFireAdmin& dm, const QString& fdid, const QString& incidentNo);
};

} // namespace fire
