#include "incidents/e911/TdmE911toIncident.h"

#include "incidents/e911/TdmE911.h"

namespace fire {

TdmE911toIncident* dmE911toIncident = nullptr;

TdmE911toIncident::TdmE911toIncident(TdmE911& e911, QObject* parent) : QObject(parent), e911_(e911)
{
    qryE911Incident.setObjectName(QStringLiteral("qryE911Incident"));
    qryE911Incident.setDatabaseName(QStringLiteral("FIRE"));
    qryE911Incident.setSql(QStringLiteral("SELECT * FROM E911TOINCIDENT WHERE ID = :ID"));
    cdsE911Incident.setObjectName(QStringLiteral("cdsE911Incident"));
}

bool TdmE911toIncident::HasE911Link()
{
    cdsE911Incident.close();
    qryE911Incident.close();
    qryE911Incident.paramByName(QStringLiteral("ID")).setValue(e911_.CurrentE911Id());
    qryE911Incident.open();
    cdsE911Incident.loadFrom(qryE911Incident);
    qryE911Incident.close();
    return !cdsE911Incident.isEmpty();
}

QString TdmE911toIncident::linkValue(const char* column) const
{
    if (!cdsE911Incident.isOpen() || cdsE911Incident.isEmpty())
        return QString();
    return cdsE911Incident.fieldByName(QString::fromLatin1(column)).asString().trimmed();
}

QString TdmE911toIncident::FDID() const
{
    return linkValue("FDID");
}

QString TdmE911toIncident::IncidentNo() const
{
    return linkValue("INCIDENTNO");
}

QString TdmE911toIncident::Exposure() const
{
    return linkValue("EXPOSURE");
}

} // namespace fire
