#include "prevention/occupancy/OccupancyModules.h"

#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"

namespace fire {

OccupancyModules::OccupancyModules(QObject* owner)
{
    if (!dmOccupancyCodes) {
        codes_ = std::make_unique<TdmOccupancyCodes>(owner);
        dmOccupancyCodes = codes_.get();
    }
    if (!dmOccupancy) {
        occupancy_ = std::make_unique<TdmOccupancy>(*dmOccupancyCodes, owner);
        dmOccupancy = occupancy_.get();
    }
}

OccupancyModules::~OccupancyModules()
{
    // The occupancy module looks up in the code lists: it goes first.
    occupancy_.reset();
    codes_.reset();
}

} // namespace fire
