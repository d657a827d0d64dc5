#include "incidents/data/TFireAdminInstance.h"

#include "incidents/data/TdmNewFireAdmin.h"

namespace fire {

TFireAdminInstance::TFireAdminInstance()
{
    if (!dmNewFireAdmin) {
        dmNewFireAdmin = new TdmNewFireAdmin();
        created_ = true;
    }
}

TFireAdminInstance::~TFireAdminInstance()
{
    // The module's destructor clears dmNewFireAdmin when it is the program's.
    if (created_)
        delete dmNewFireAdmin;
}

TdmNewFireAdmin& TFireAdminInstance::dm() const
{
    return *dmNewFireAdmin;
}

} // namespace fire
