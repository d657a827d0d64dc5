/*
 * Reads the alarm date from the current row of tqAlarms, or gives a null date when that query is
 * closed or empty.
 */
#include "incidents/modules/IncidentAge.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

QDate IncidentAge::Day(const TdmNewFireAdmin& dm)
{
    const Query& alarms = dm.tqAlarms;
    return alarms.isOpen() && !alarms.isEmpty() ? field(alarms, "ALARMDATE").asDateTime().date()
                                                : QDate();
}

} // namespace fire
