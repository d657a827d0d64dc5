#pragma once

#include "core/lookups/TLookup.h"

namespace fire {

// The ADDRESS_TYPE row with a description (SELECT_ADDRESSTYPEID).
class TPersonAddressType : public TDescriptionLookup {
public:
    bool Execute();
};

} // namespace fire
