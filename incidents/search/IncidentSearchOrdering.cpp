/*
 * Holds the orderings as one table and answers both the menu text and the SQL clause from it.
 */
#include "incidents/search/IncidentSearchOrdering.h"

#include <array>

namespace fire {

namespace {

struct Ordering {
    const char* menuText;
    const char* clause;
};

// The position is the stored number, so moving an entry would change what a saved setting means.
constexpr std::array<Ordering, IncidentSearchOrdering::Count> orderings{{
    {"", "ORDER BY FDID, STREET_NAME, INCIDENTNO, EXPOSURE"},
    {"Order by Location", "ORDER BY STREET_NAME, INCIDENTNO, EXPOSURE"},
    {"Order by Date", "ORDER BY ALARMDATE"},
    {"Order by Incident Type", "ORDER BY INCIDENTTYPE"},
    {"Order by FDID", "ORDER BY FDID"},
    {"Order FDID, IncidentNo, Exposure", "ORDER BY FDID, INCIDENTNO, EXPOSURE"},
    {"Order by FDID, Alarm Date", "ORDER BY FDID, ALARMDATE"},
    {"Order by FDID, Alarm Date, Incident Type", "ORDER BY FDID, ALARMDATE, INCIDENTTYPE"},
    {"Order by FDID, Street Name, Alarm Date", "ORDER BY FDID, STREET_NAME, ALARMDATE"},
}};

} // namespace

QString IncidentSearchOrdering::Clause(int number)
{
    // Valid runs before the cast, so a negative number cannot become a huge index: 2 gives ORDER
    // BY ALARMDATE, while -1 and 9 both give entry 0.
    return QString::fromLatin1(orderings[static_cast<size_t>(Valid(number))].clause);
}

QString IncidentSearchOrdering::MenuText(int number)
{
    return QString::fromLatin1(orderings[static_cast<size_t>(Valid(number))].menuText);
}

} // namespace fire
