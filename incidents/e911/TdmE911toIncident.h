#pragma once

#include "platform/data/ClientDataSet.h"
#include "platform/data/Query.h"

#include <QObject>
#include <QString>

namespace fire {

class TdmE911;

// The link of an E911 record to the incident made from it (E911TOINCIDENT), for the record
// that is current in the E911 data module. The maintenance window makes one for each
// question and frees it right after.
class TdmE911toIncident : public QObject {
    Q_OBJECT

public:
    explicit TdmE911toIncident(TdmE911& e911, QObject* parent = nullptr);

    Query qryE911Incident;
    ClientDataSet cdsE911Incident;

    // Reads the link of the current E911 record again; true when there is one. FDID,
    // IncidentNo and Exposure then tell the incident (empty when there is none).
    bool HasE911Link();
    QString FDID() const;
    QString IncidentNo() const;
    QString Exposure() const;

private:
    QString linkValue(const char* column) const;

    TdmE911& e911_;
};

// The program-wide instance while the maintenance window uses one.
extern TdmE911toIncident* dmE911toIncident;

} // namespace fire
