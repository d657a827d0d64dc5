#pragma once

#include "core/lookups/TLookup.h"

namespace fire {

// A PHONE_NUMBER row of a name (SELECT_PHONEID).
class TPersonPhone : public TKeyLookup {
public:
    int NameID = 0;
    int InternationalFlag = 0;
    QString AreaCode;
    QString PhoneNumber;
    QString Extension;
    QString InternationalNumber;
    int PhoneTypeID = 0;

    bool Execute();
};

} // namespace fire
