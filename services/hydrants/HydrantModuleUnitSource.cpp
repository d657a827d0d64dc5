/*
 * Hands out the hydrant module's current record through the global hydrantUnitSource pointer,
 * which is set to an object private to this source. CurrentHydrant reads dmHydrant directly, so
 * callers must first get true from HasCurrentHydrant.
 */
#include "services/hydrants/HydrantModuleUnitSource.h"

#include "platform/data/DataSetHelpers.h"
#include "services/hydrants/TdmHydrant.h"

namespace fire {

namespace {

HydrantModuleUnitSource hydrantModuleSource;

} // namespace

HydrantUnitSource* hydrantUnitSource = &hydrantModuleSource;

bool HydrantModuleUnitSource::HasCurrentHydrant() const
{
    return dmHydrant && dmHydrant->tqHydrants.isOpen() && !dmHydrant->tqHydrants.isEmpty();
}

UnitSourceRecord HydrantModuleUnitSource::CurrentHydrant() const
{
    const Query& hydrant = dmHydrant->tqHydrants;
    return {integer(hydrant, "HYDRANT_ID"), trimmedText(hydrant, "HYDRANT_NO"),
            trimmedText(hydrant, "LOCATION_DESCRIPTION"), trimmedText(hydrant, "MAKE"),
            trimmedText(hydrant, "FDID")};
}

} // namespace fire
