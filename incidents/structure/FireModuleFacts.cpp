/*
 * Reads a few values from the fire row and leaves the dataset open or closed as it was found.
 */
#include "incidents/structure/FireModuleFacts.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

FireModuleFacts FireModuleFacts::Read(TdmNewFireAdmin& dm)
{
    Query& fire = dm.tqFireSpecifics;
    const bool wasOpen = fire.isOpen();
    if (!wasOpen)
        fire.open();
    FireModuleFacts facts;
    facts.exists = !fire.isEmpty();
    // With no row the defaults stand: confined false, buildings 0.
    if (facts.exists) {
        facts.confined = field(fire, "CONFINEDTOOBJECTOFORIGIN").asInteger() > 0;
        facts.buildings = field(fire, "NUMBERBUILDINGS").asInteger();
    }
    if (!wasOpen)
        fire.close();
    return facts;
}

} // namespace fire
