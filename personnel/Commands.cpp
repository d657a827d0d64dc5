#include "personnel/Commands.h"

#include "core/app/CommandTable.h"
#include "incidents/data/TFireAdminInstance.h"
#include "personnel/records/TfmPersonnel.h"
#include "personnel/records/TPersonnelForm.h"
#include "platform/data/Database.h"

namespace fire {

void RegisterPersonnelCommands(CommandTable& table)
{
    // Each feature of this subsystem adds its launcher here when its window arrives.
    table.setLauncher(QStringLiteral("aiPersonnel"), [](QWidget* owner) {
        TPersonnelForm form;
        form.DataBaseName = fireDatabase;
        form.Owner = owner;
        form.Execute();
    });
    table.setLauncher(QStringLiteral("aiBasePersonnel"), [](QWidget* owner) {
        TFireAdminInstance incidents;
        TfmPersonnel window(incidents.personnel(), owner);
        window.exec();
    });
}

} // namespace fire
