/*
 * Uses an existing dmNewFireAdmin or makes one, and nulls the pointer after deleting so a later
 * instance can make another.
 */
#include "incidents/search/TFireAdminInstance.h"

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
    if (created_) {
        delete dmNewFireAdmin;
        dmNewFireAdmin = nullptr;
    }
}

} // namespace fire
