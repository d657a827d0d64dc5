/*
 * Fills whichever of the three module globals are still empty and owns just what it made; a null
 * member therefore means the instance came from elsewhere.
 */
#include "prevention/occupancy/OccupancyModules.h"

#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "prevention/preplan/TdmOccupancyContacts.h"

namespace fire {

OccupancyModules::OccupancyModules(QObject* owner)
{
    if (!dmOccupancyCodes) {
        codes_ = std::make_unique<TdmOccupancyCodes>(owner);
        dmOccupancyCodes = codes_.get();
    }
    if (!dmOccupancyContacts) {
        contacts_ = std::make_unique<TdmOccupancyContacts>(*dmOccupancyCodes, owner);
        dmOccupancyContacts = contacts_.get();
    }
    if (!dmOccupancy) {
        occupancy_ = std::make_unique<TdmOccupancy>(*dmOccupancyCodes, owner);
        dmOccupancy = occupancy_.get();
    }
    // A new module on either side needs the link made; when both existed before, their link is
    // left as it is.
    if (contacts_ || occupancy_)
        dmOccupancyContacts->Attach(*dmOccupancy);
}

// Contacts let go of an occupancy module made here before it is freed, even when they outlive this
// object.
OccupancyModules::~OccupancyModules()
{
    // Freed in the reverse order of their making: each looks up in the one made before it.
    if (occupancy_ && dmOccupancyContacts)
        dmOccupancyContacts->Detach();
    occupancy_.reset();
    contacts_.reset();
    codes_.reset();
}

} // namespace fire
