/*
 * Lists the fields of a search row that get a grid column, each paired with its heading.
 */
#include "incidents/search/IncidentSearchResult.h"

namespace fire {

// ID, SHIFT, ARRIVALDATE and CLEAREDDATE have no column here, yet the search dialog reads them by
// name from the same rows.
IncidentSearchResult::IncidentSearchResult(QObject* parent)
    : PagedQueryResult({{QStringLiteral("FULLADDRESS"), QStringLiteral("Incident Address")},
                        {QStringLiteral("ALARMDATE"), QStringLiteral("Alarm Date")},
                        {QStringLiteral("INCIDENTTYPEDESC"), QStringLiteral("Incident Type")},
                        {QStringLiteral("INCIDENTNO"), QStringLiteral("Incident")},
                        {QStringLiteral("EXPOSURE"), QStringLiteral("Exp")},
                        {QStringLiteral("FDID"), QStringLiteral("FDID")},
                        {QStringLiteral("USERNAME"), QStringLiteral("Created by")}},
                       parent)
{
}

} // namespace fire
