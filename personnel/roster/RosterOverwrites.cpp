/*
 * Holds the last confirmed department and day in one shared object; until a valid date is stored,
 * Confirmed answers false for everything.
 */
#include "personnel/roster/RosterOverwrites.h"

namespace fire {

RosterOverwrites& RosterOverwrites::Run()
{
    static RosterOverwrites run;
    return run;
}

void RosterOverwrites::Confirm(const QString& fdid, const QDate& date)
{
    fdid_ = fdid.trimmed();
    date_ = date;
}

bool RosterOverwrites::Confirmed(const QString& fdid, const QDate& date) const
{
    return date_.isValid() && date_ == date && fdid_ == fdid.trimmed();
}

} // namespace fire
