#include "personnel/Commands.h"

#include "core/app/CommandTable.h"
#include "core/app/TUserPref.h"
#include "personnel/roster/TRosterBuilder.h"

#include <QDate>

namespace fire {

void RegisterPersonnelCommands(CommandTable& table)
{
    // Each feature of this subsystem adds its launcher here when its window arrives.
    // Until the roster window arrives the rosters command builds them, for the user's own
    // department and today.
    table.setLauncher(QStringLiteral("aiRostering"), [](QWidget* owner) {
        TRosterBuilder builder;
        builder.FDID = TUserPref().DefaultFDID();
        builder.StartDate = QDate::currentDate();
        builder.Execute(owner);
    });
}

} // namespace fire
