#include "incidents/search/IncidentSearchPlan.h"

#include <QStringList>

namespace fire {

namespace {

const QString plainView = QStringLiteral("VIEWSEARCHINCIDENT");

// The index of each ordering that begins with the department and does not go on with the
// alarm date (orderings 6 and 7 read the department-and-date index itself).
QString orderingIndex(int ordering)
{
    switch (ordering) {
    case 0:
        return QStringLiteral("IX_SEARCH_FDID_STREET_NO");
    case 5:
        return QStringLiteral("IX_SEARCH_FDID_NO");
    case 8:
        return QStringLiteral("IX_SEARCH_FDID_STREET_ALARM");
    default:
        return {};
    }
}

} // namespace

QString IncidentSearchPlan::For(const QString& view, const IncidentSearchCriteria& criteria,
                                int ordering)
{
    const QString index = orderingIndex(ordering);
    // Another criterion can narrow the rows further than the department and the range; the
    // engine's choice then reads fewer.
    if (index.isEmpty() || criteria.departments.size() != 1 || !criteria.hasDates ||
        !criteria.streets.isEmpty() || !criteria.types.isEmpty() ||
        !criteria.incidentNumbers.isEmpty())
        return {};
    // The streams of VIEWSEARCHINCIDENT (db/incidents.sql), seen through a kind's view as V.
    const QString prefix =
        view == plainView ? view + QLatin1Char(' ') : view + QStringLiteral(" V ");
    QStringList streams{prefix + QStringLiteral("S ORDER ") + index +
                        QStringLiteral(" INDEX (IX_SEARCH_FDID_ALARM_TYPE)")};
    for (const char* joined :
         {"B INDEX (PK_INCIDENT_BASE)", "L INDEX (PK_LOCATION)", "A INDEX (PK_ALARM_STATISTICS)",
          "H INDEX (UQ_FIRECODEHEADING_TITLE)", "C INDEX (PK_FIRECODES)",
          "M INDEX (PK_FIRE_INCIDENT_MASTER)", "U INDEX (PK_OVUSERS)"})
        streams << prefix + QLatin1String(joined);
    return QStringLiteral("PLAN JOIN (") + streams.join(QStringLiteral(", ")) +
           QStringLiteral(") ");
}

} // namespace fire
