#include "prevention/Commands.h"

#include "core/app/CommandTable.h"
#include "platform/data/Database.h"
#include "platform/ui/UserAction.h"
#include "prevention/library/TLibraryManager.h"
#include "prevention/occupancy/TOccupancyBrowser.h"

namespace fire {

void RegisterPreventionCommands(CommandTable& table)
{
    // Each feature of this subsystem adds its launcher here when its window arrives.
    table.setLauncher(QStringLiteral("aiOccupancy"), [](QWidget* owner) {
        TOccupancyBrowser browser;
        browser.DataBaseName = fireDatabase;
        browser.SetBrowseType(QStringLiteral("O"));
        browser.Owner = owner;
        browser.Execute();
    });
    table.setLauncher(QStringLiteral("aiLibrary"), [](QWidget* owner) {
        RunUserAction([owner] {
            TLibraryManager library;
            library.Execute(owner);
        });
    });
}

} // namespace fire
