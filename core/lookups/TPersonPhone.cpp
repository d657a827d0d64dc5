/*
 * Finds or creates a phone row of a name by passing the parts of the number to SELECT_PHONEID
 * through FindKey.
 */
#include "core/lookups/TPersonPhone.h"

#include "platform/data/StoredProc.h"

namespace fire {

bool TPersonPhone::Execute()
{
    RequireDatabaseName();
    return FindKey(QStringLiteral("SELECT_PHONEID"), [this](StoredProc& proc) {
        SetNumber(proc, "NAME_ID", NameID);
        SetNumber(proc, "INTERNATIONAL_FLAG", InternationalFlag);
        SetText(proc, "AREA_CODE", AreaCode);
        SetText(proc, "PHONE_NUMBER", PhoneNumber);
        SetText(proc, "EXTENSION", Extension);
        // The parameter is spelled like the INTERNATION_NUMBER column, unlike the member.
        SetText(proc, "INTERNATION_NUMBER", InternationalNumber);
        SetNumber(proc, "PHONE_TYPE_ID", PhoneTypeID);
    });
}

} // namespace fire
