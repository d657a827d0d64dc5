#pragma once

#include "bench/WaitedSteps.h"
#include "incidents/search/IncidentSearchCriteria.h"

#include <vector>

namespace fire::bench {

// The "NFIRS 5.0 Search Dialog" as a user drives it, on the database the program has open:
// for each search (one incident by number, a street, a department, a month), Select to the
// first page painted, a row made current by Down in the list, and Delete until its question
// (answered No, so nothing is deleted). Each step's median and worst time, and the engine's
// page fetches and records read for it; beside them isql-fb reading the same rows by their
// keys, run once the program has let the file go.
class SearchDialogTimings {
public:
    using Step = WaitedStep;

    // Drives the dialog with searches for the values (the first department, number and
    // street beginning, and the month of beginDate); the program's "FIRE" must be open, with
    // a session whose user may delete incidents. Select and Delete run runs times each,
    // Down four times as often.
    static std::vector<Step> run(const IncidentSearchCriteria& values, int runs);
};

} // namespace fire::bench
