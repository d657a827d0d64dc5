#include "incidents/search/IncidentSearchPlan.h"

#include <QStringList>

namespace fire {

namespace {

const QString plainView = QStringLiteral("VIEWSEARCHINCIDENT");
const QString departmentDateIndex = QStringLiteral("IX_SEARCH_FDID_ALARM_TYPE");
const QString departmentStreetIndex = QStringLiteral("IX_SEARCH_FDID_STREET_NO");

// The index an ordering walks for one department, and the ranges it holds after the
// department. walksAlone: the index serves the department and its own ranges in the
// ordering's order, so it is walked also when nothing else is asked (within one
// department, ordering 2's alarm dates and ordering 3's types are that index's order;
// ordering 4, the department alone, walks it only for a range of dates).
struct Walk {
    QString index;
    bool holdsDates = false;
    bool holdsStreets = false;
    bool walksAlone = false;
};

Walk walkFor(int ordering, const IncidentSearchCriteria& criteria)
{
    switch (ordering) {
    case 0:
        return {departmentStreetIndex, false, true};
    case 2:
        return {departmentDateIndex, true, false, true};
    case 3:
        return {QStringLiteral("IX_SEARCH_FDID_TYPE"), false, false, true};
    case 4:
        if (!criteria.hasDates)
            return {};
        return {departmentDateIndex, true, false, true};
    case 5:
        return {QStringLiteral("IX_SEARCH_FDID_NO")};
    case 6:
    case 7:
        return {departmentDateIndex, true, false, true};
    case 8:
        return {QStringLiteral("IX_SEARCH_FDID_STREET_ALARM"), false, true};
    default:
        return {};
    }
}

// The plan's other streams: the joins of VIEWSEARCHINCIDENT (db/incidents.sql) after the
// search table's, by their keys.
QString withJoins(const QString& prefix, const QString& search)
{
    QStringList streams{prefix + search};
    for (const char* joined :
         {"B INDEX (PK_INCIDENT_BASE)", "L INDEX (PK_LOCATION)", "A INDEX (PK_ALARM_STATISTICS)",
          "H INDEX (UQ_FIRECODEHEADING_TITLE)", "C INDEX (PK_FIRECODES)",
          "M INDEX (PK_FIRE_INCIDENT_MASTER)", "U INDEX (PK_OVUSERS)"})
        streams << prefix + QLatin1String(joined);
    return QStringLiteral("JOIN (") + streams.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

QString IncidentSearchPlan::For(const QString& view, const IncidentSearchCriteria& criteria,
                                int ordering)
{
    // The streams of VIEWSEARCHINCIDENT, seen through a kind's view as V.
    const QString prefix =
        view == plainView ? view + QLatin1Char(' ') : view + QStringLiteral(" V ");
    // An incident number names an exposure or two per department: read them by number and
    // sort them, where the engine would walk a whole ordering index to find them.
    if (!criteria.incidentNumbers.isEmpty())
        return QStringLiteral("PLAN SORT (") +
               withJoins(prefix, QStringLiteral("S INDEX (IX_SEARCH_INCIDENTNO)")) +
               QStringLiteral(") ");
    const Walk walk = walkFor(ordering, criteria);
    // A type narrows the rows further than the department with a range; the engine's own
    // choice then reads fewer.
    if (walk.index.isEmpty() || criteria.departments.size() != 1 || !criteria.types.isEmpty())
        return {};
    // The ranges the walked index cannot hold, each from the department's index for it.
    QStringList filters;
    if (criteria.hasDates && !walk.holdsDates)
        filters << departmentDateIndex;
    if (!criteria.streets.isEmpty() && !walk.holdsStreets)
        filters << departmentStreetIndex;
    if (filters.isEmpty()) {
        if (!walk.walksAlone)
            return {};
        return QStringLiteral("PLAN ") +
               withJoins(prefix, QStringLiteral("S ORDER ") + walk.index) + QLatin1Char(' ');
    }
    return QStringLiteral("PLAN ") +
           withJoins(prefix, QStringLiteral("S ORDER ") + walk.index + QStringLiteral(" INDEX (") +
                                 filters.join(QStringLiteral(", ")) + QLatin1Char(')')) +
           QLatin1Char(' ');
}

QString IncidentSearchPlan::OrderFor(const IncidentSearchCriteria& criteria, int ordering)
{
    if (criteria.departments.size() != 1)
        return {};
    switch (ordering) {
    case 2:
        return QStringLiteral("ORDER BY FDID, ALARMDATE");
    case 3:
        return QStringLiteral("ORDER BY FDID, INCIDENTTYPE");
    default:
        return {};
    }
}

} // namespace fire
