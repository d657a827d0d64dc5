#pragma once

#include "services/equipment/UnitSourceRecord.h"

namespace fire {

// The mirror's hydrant source: the hydrant the hydrant module stands on.
class HydrantModuleUnitSource : public HydrantUnitSource {
public:
    bool HasCurrentHydrant() const override;
    UnitSourceRecord CurrentHydrant() const override;
};

} // namespace fire
