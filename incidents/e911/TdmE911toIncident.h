#pragma once

#include "platform/data/ClientDataSet.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <functional>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace fire {

class TdmE911;

// The link of an E911 record to the incident made from it (E911TOINCIDENT), for the record
// that is current in the E911 data module, and the conversion of that record into a new
// incident. The maintenance window makes one for each question and frees it right after.
class TdmE911toIncident : public QObject {
    Q_OBJECT

public:
    // databaseName: the attachment read and written ("FIRE" unless another is given).
    explicit TdmE911toIncident(TdmE911& e911, QObject* parent = nullptr,
                               const QString& databaseName = fireDatabase);

    Query qryE911Incident;
    ClientDataSet cdsE911Incident;

    // Reads the link of the current E911 record again; true when there is one. FDID,
    // IncidentNo and Exposure then tell the incident (empty when there is none).
    bool HasE911Link();
    QString FDID() const;
    QString IncidentNo() const;
    QString Exposure() const;

    // Makes a new incident of the current E911 record unless it is linked already and
    // answers the record's id: master, base, alarm and address rows, one apparatus per unit
    // with its crew from the day's roster, the business as owner, and the link. All of it
    // is written in one transaction; an error rolls it back and raises, and only the
    // incident number drawn before stays used up.
    int LinkE911ToIncident();
    // Draws the next incident number from the site counter in a short transaction of its
    // own ("%-7.7d": 42 gives 0000042).
    QString NextIncidentNumber();

    // Runs inside the conversion's transaction after the last row and before the commit.
    std::function<void()> onWritten;

private:
    QString linkValue(const char* column) const;
    QVariant recordValue(const char* column) const;
    void insertRow(const QString& table, const QVariantMap& values);
    void writeIncident(int incidentId, const QString& fdid, const QString& incidentNo);
    void writeApparatus(int incidentId, const QString& fdid, const QDate& rosterDay);
    QList<int> crewOf(const QString& fdid, const QDate& rosterDay, const QString& unit);
    void writeOwner(int incidentId);

    TdmE911& e911_;
    QString databaseName_;
};

// The program-wide instance while the maintenance window uses one.
extern TdmE911toIncident* dmE911toIncident;

} // namespace fire
