#include "core/Commands.h"

#include "core/app/CommandTable.h"
#include "core/organisation/TOrvUnitBrowser.h"
#include "platform/ui/Messages.h"

namespace fire {

namespace {

void optionUnavailable(QWidget*)
{
    Messages::information(QStringLiteral("This Option is currently Unavailable"));
}

} // namespace

void RegisterCoreCommands(CommandTable& table)
{
    // Entries the main window keeps for options it does not offer; their buttons are hidden.
    table.setLauncher(QStringLiteral("aiRunCards"), optionUnavailable);
    table.setLauncher(QStringLiteral("aiLaptopInterface"), optionUnavailable);
    table.setLauncher(QStringLiteral("aiApparatus"), [](QWidget* owner) {
        TOrvUnitBrowser units;
        units.DatabaseName = QStringLiteral("FIRE");
        units.Execute(owner);
    });
}

} // namespace fire
