#include "shell/ProgramBody.h"

#include "core/app/ProgramInfo.h"
#include "core/app/SingleInstance.h"
#include "core/app/TdmMain.h"
#include "core/codes/TdmFireCodes.h"
#include "core/hosts/HelpViewer.h"
#include "incidents/data/TdmFireMainPersonnel.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/rescue/TdmRescue.h"
#include "incidents/search/SearchIndexUpkeep.h"
#include "incidents/wildland/TdmWildLand.h"
#include "platform/data/Database.h"
#include "platform/ui/FireApplication.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/TfmMainAdministration.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

namespace fire {

void ConnectProgramParts(TdmMain& dm)
{
    dm.CreateMainWindow = []() -> std::unique_ptr<QDialog> {
        return std::make_unique<TfmMainAdministration>();
    };
    // The code lists and the incident data module live while the main window does; the
    // incident module reads the code lists, so it comes after them and goes before them; the
    // personnel, rescue and wildland modules go with the incident module.
    dm.CreateSessionModules = []() {
        // Before the session reads anything, while the start is the only work in hand.
        if (Database* db = Database::find(fireDatabase); db && db->isOpen())
            SearchIndexUpkeep::RunWhenDue(*db);
        dmFireCodes = new TdmFireCodes;
        dmNewFireAdmin = new TdmNewFireAdmin;
        dmFireMainPersonnel = new TdmFireMainPersonnel;
        dmRescue = new TdmRescue(*dmNewFireAdmin);
        dmWildLand = new TdmWildLand(*dmNewFireAdmin);
    };
    dm.FreeSessionModules = []() {
        delete dmWildLand;
        dmWildLand = nullptr;
        delete dmRescue;
        dmRescue = nullptr;
        delete dmFireMainPersonnel;
        dmFireMainPersonnel = nullptr;
        delete dmNewFireAdmin;
        dmNewFireAdmin = nullptr;
        delete dmFireCodes;
        dmFireCodes = nullptr;
    };
}

void PrepareApplication()
{
    // Never Qt's display name: on X11 it would be appended to every window caption.
    FireApplication::setTitle(QString::fromLatin1(ApplicationTitle));
    // The buttons name their icons; the freedesktop theme installed with the program draws
    // them, whatever the desktop's own theme is.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
    QIcon::setThemeName(QStringLiteral("oxygen"));
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
    HelpViewer::installHelpKey();
    FireApplication::keepModalWindowsAboveTheirOpener();
    WindowPlacement::install();
}

int RunProgram(const char* executableName)
{
    // Before the title is set: the running copy is known by the program's own name.
    SingleInstance instance(QFileInfo(QString::fromLocal8Bit(executableName)).baseName());
    if (instance.CheckSingleInstance())
        return instance.Failed() ? 1 : 0;
    PrepareApplication();
    SetApplicationHelpFile(QStringLiteral("/Help/Kestrova.Hlp"));
    TdmMain dm;
    dmMain = &dm;
    ConnectProgramParts(dm);
    dm.dmMainCreate();
    dmMain = nullptr;
    return dm.ExitCode();
}

} // namespace fire
