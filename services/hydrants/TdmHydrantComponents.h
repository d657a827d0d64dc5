#pragma once

#include "core/app/TUserPref.h"
#include "core/codes/TCodeBrowser.h"
#include "core/lookups/TLocationBrowser.h"
#include "core/organisation/TDistrictForm.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "services/hydrants/THydrantLocator.h"

#include <QObject>

namespace fire {

// The pickers the hydrant windows share; no data of its own.
class TdmHydrantComponents : public QObject {
    Q_OBJECT

public:
    explicit TdmHydrantComponents(QObject* parent = nullptr);

    TLocationBrowser LocationBrowser;
    TCodeBrowser CodeBrowser;
    TUserPref userPref;
    THydrantLocator HydrantLocator;
    TPersonnelBrowser PersonnelBrowser;
    TDistrictForm DistrictForm;
};

// The program's hydrant pickers while the hydrant window is open.
extern TdmHydrantComponents* dmHydrantComponents;

} // namespace fire
