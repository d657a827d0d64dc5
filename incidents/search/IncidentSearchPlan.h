#pragma once

#include "incidents/search/IncidentSearchCriteria.h"

#include <QString>

namespace fire {

// The access the engine is told to take for a search it would otherwise read badly. One
// department with an alarm range or street beginnings, in an ordering whose index begins
// with the department but cannot hold the range: left to itself the engine sorts every
// exposure of the department in the range before it gives the first row; told, it walks
// the ordering's index within the department and reads only the rows the department's
// index for the range names, stopping at the end of the page. Incident numbers: left to
// itself the engine walks a whole ordering index for the few exposures they name; told, it
// reads them by number and sorts them. Either way the first page does not grow with the
// stored incidents, and the rows and their order stay the same.
class IncidentSearchPlan {
public:
    // "PLAN ... " for the search on the view (a kind's view reads the plain one), or empty
    // when the engine's own choice serves the search.
    static QString For(const QString& view, const IncidentSearchCriteria& criteria, int ordering);
    // The ordering clause For's plan runs with when the ordering's own does not begin with
    // the department its index begins with (one department: the same order); else empty.
    static QString OrderFor(const IncidentSearchCriteria& criteria, int ordering);
};

} // namespace fire
