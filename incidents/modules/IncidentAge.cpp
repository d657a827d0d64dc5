#include "incidents/modules/IncidentAge.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

std::optional<Age> IncidentAge::Of(const TdmNewFireAdmin& dm, const QDate& birth)
{
    const Query& alarms = dm.tqAlarms;
    const QDate alarm = alarms.isOpen() && !alarms.isEmpty()
                            ? field(alarms, "ALARMDATE").asDateTime().date()
                            : QDate();
    return Age::on(birth, alarm);
}

} // namespace fire
