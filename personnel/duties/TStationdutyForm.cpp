#include "personnel/duties/TStationdutyForm.h"

#include "personnel/duties/TdmStationDuties.h"
#include "personnel/duties/TfmCompanyduties.h"

#include <memory>

namespace fire {

bool TStationdutyForm::Execute()
{
    std::unique_ptr<TdmStationDuties> own;
    if (!dmStationDuties) {
        own = std::make_unique<TdmStationDuties>();
        dmStationDuties = own.get();
    }
    {
        // Owned by the application, not by the window it was opened from.
        TfmCompanyduties window(*dmStationDuties);
        window.run();
    }
    return true;
}

} // namespace fire
