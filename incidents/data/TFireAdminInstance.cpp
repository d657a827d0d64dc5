/*
 * Fills the gaps among four global module pointers for the lifetime of one object. The constructor
 * holds what it makes in local owners until nothing more can fail, then records it in flags that
 * the destructor reads. The accessors go through the globals at each call, so they need those
 * modules alive.
 */
#include "incidents/data/TFireAdminInstance.h"

#include "incidents/data/TdmFireMainPersonnel.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/rescue/TdmRescue.h"
#include "incidents/wildland/TdmWildLand.h"

#include <memory>

namespace fire {

TFireAdminInstance::TFireAdminInstance()
{
    std::unique_ptr<TdmNewFireAdmin> made;
    if (!dmNewFireAdmin) {
        made = std::make_unique<TdmNewFireAdmin>();
        dmNewFireAdmin = made.get();
    }
    // Should a later module fail, the modules made here before it go with it.
    std::unique_ptr<TdmFireMainPersonnel> personnel;
    if (!dmFireMainPersonnel) {
        personnel = std::make_unique<TdmFireMainPersonnel>();
        dmFireMainPersonnel = personnel.get();
    }
    std::unique_ptr<TdmRescue> rescue;
    if (!dmRescue) {
        rescue = std::make_unique<TdmRescue>(*dmNewFireAdmin);
        dmRescue = rescue.get();
    }
    // The last module needs no local owner: if its constructor throws, the global stays null, and
    // nothing after it can throw.
    if (!dmWildLand) {
        dmWildLand = new TdmWildLand(*dmNewFireAdmin);
        createdWildland_ = true;
    }
    createdRescue_ = rescue.release() != nullptr;
    createdPersonnel_ = personnel.release() != nullptr;
    created_ = made.release() != nullptr;
}

TFireAdminInstance::~TFireAdminInstance()
{
    // Each module's destructor clears its global when it is the program's.
    if (createdWildland_)
        delete dmWildLand;
    if (createdRescue_)
        delete dmRescue;
    if (createdPersonnel_)
        delete dmFireMainPersonnel;
    // The incident module goes last because the rescue and wildland modules were constructed with
    // a reference to it.
    if (created_)
        delete dmNewFireAdmin;
}

TdmNewFireAdmin& TFireAdminInstance::dm() const
{
    return *dmNewFireAdmin;
}

TdmRescue& TFireAdminInstance::rescue() const
{
    return *dmRescue;
}

TdmFireMainPersonnel& TFireAdminInstance::personnel() const
{
    return *dmFireMainPersonnel;
}

TdmWildLand& TFireAdminInstance::wildland() const
{
    return *dmWildLand;
}

} // namespace fire
