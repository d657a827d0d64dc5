#include "personnel/Commands.h"

#include "core/app/CommandTable.h"
#include "personnel/duties/TdmStationDuties.h"
#include "personnel/duties/TfmDutyCode.h"
#include "platform/ui/UserAction.h"

namespace fire {

namespace {

// Until the station duty windows arrive, the command keeps the duty codes, over station
// duty data made for the run.
void stationDuties(QWidget* owner)
{
    RunUserAction([owner] {
        TdmStationDuties data;
        TdmStationDuties* previous = dmStationDuties;
        if (!previous)
            dmStationDuties = &data;
        TfmDutyCode codes(*dmStationDuties, owner);
        codes.exec();
        if (!previous)
            dmStationDuties = nullptr;
    });
}

} // namespace

void RegisterPersonnelCommands(CommandTable& table)
{
    table.setLauncher(QStringLiteral("aiStation"), stationDuties);
}

} // namespace fire
