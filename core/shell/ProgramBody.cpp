#include "core/shell/ProgramBody.h"

#include "core/app/ProgramInfo.h"
#include "core/shell/TfmMainAdministration.h"
#include "core/app/SingleInstance.h"
#include "core/codes/TdmFireCodes.h"
#include "core/app/TdmMain.h"
#include "incidents/data/TdmNewFireAdmin.h"

#include <QApplication>
#include <QFileInfo>

namespace fire {

void ConnectProgramParts(TdmMain& dm)
{
    dm.CreateMainWindow = []() -> std::unique_ptr<QDialog> {
        return std::make_unique<TfmMainAdministration>();
    };
    // The code lists and the incident data module live while the main window does; the
    // incident module reads the code lists, so it comes after them and goes before them.
    dm.CreateSessionModules = []() {
        dmFireCodes = new TdmFireCodes;
        dmNewFireAdmin = new TdmNewFireAdmin;
    };
    dm.FreeSessionModules = []() {
        delete dmNewFireAdmin;
        dmNewFireAdmin = nullptr;
        delete dmFireCodes;
        dmFireCodes = nullptr;
    };
}

int RunProgram(const char* executableName)
{
    // Before the title is set: the running copy is known by the program's own name.
    SingleInstance instance(QFileInfo(QString::fromLocal8Bit(executableName)).baseName());
    if (instance.CheckSingleInstance())
        return 0;
    QApplication::setApplicationDisplayName(QString::fromLatin1(ApplicationTitle));
    SetApplicationHelpFile(QStringLiteral("/Help/Kestrova.Hlp"));
    TdmMain dm;
    dmMain = &dm;
    ConnectProgramParts(dm);
    dm.dmMainCreate();
    dmMain = nullptr;
    return 0;
}

} // namespace fire
