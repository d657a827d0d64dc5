#include "incidents/data/TFireAdminInstance.h"

#include "incidents/data/TdmFireMainPersonnel.h"
#include "incidents/data/TdmNewFireAdmin.h"

#include <memory>

namespace fire {

TFireAdminInstance::TFireAdminInstance()
{
    std::unique_ptr<TdmNewFireAdmin> made;
    if (!dmNewFireAdmin) {
        made = std::make_unique<TdmNewFireAdmin>();
        dmNewFireAdmin = made.get();
    }
    // Should the personnel module fail, the incident module made here goes with it.
    if (!dmFireMainPersonnel) {
        dmFireMainPersonnel = new TdmFireMainPersonnel();
        createdPersonnel_ = true;
    }
    created_ = made.release() != nullptr;
}

TFireAdminInstance::~TFireAdminInstance()
{
    // Each module's destructor clears its global when it is the program's.
    if (createdPersonnel_)
        delete dmFireMainPersonnel;
    if (created_)
        delete dmNewFireAdmin;
}

TdmNewFireAdmin& TFireAdminInstance::dm() const
{
    return *dmNewFireAdmin;
}

TdmFireMainPersonnel& TFireAdminInstance::personnel() const
{
    return *dmFireMainPersonnel;
}

} // namespace fire
