#pragma once

#include "core/lookups/TLookup.h"

namespace fire {

// The PHONE_TYPE row with a description (SELECT_PHONETYPEID).
class TPersonPhoneType : public TDescriptionLookup {
public:
    bool Execute();
};

} // namespace fire
