/*
 * Gives the shared pickers their starting settings, once for each module made. What a window sets
 * on them later, such as the title EditCodes gives the code browser, stays until it is set again.
 */
#include "services/hydrants/TdmHydrantComponents.h"

#include "platform/data/Database.h"

namespace fire {

TdmHydrantComponents* dmHydrantComponents = nullptr;

TdmHydrantComponents::TdmHydrantComponents(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmHydrantComponents"));
    LocationBrowser.DataBaseName = fireDatabase;
    CodeBrowser.CodeTitle = QStringLiteral("UNITS OF MEASURE");
    CodeBrowser.Searchable = true;
    CodeBrowser.AutomaticCode = false;
    HydrantLocator.DataBaseName = fireDatabase;
    PersonnelBrowser.DataBaseName = fireDatabase;
    PersonnelBrowser.ViewAll = false;
}

} // namespace fire
