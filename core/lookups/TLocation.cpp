/*
 * Builds the location's one-line address and, when it makes a usable key, has the procedure look
 * up the row's ID.
 */
#include "core/lookups/TLocation.h"

#include "platform/data/StoredProc.h"

namespace fire {

bool TLocation::Execute()
{
    RequireDatabaseName();
    LegalDescription = OneLineAddress(*this);
    if (LocationKeyText(*this).isEmpty()) {
        LastError.clear();
        ID = 0;
        return true;
    }
    return FindKey(QStringLiteral("SELECT_LOCATIONID"), [this](StoredProc& proc) {
        bool isNumber = false;
        // The whole text must be a number: " 12 " gives 12, while "12A" fails and is sent as 0.
        const int parcel = ParcelNumber.trimmed().toInt(&isNumber);
        SetTextOrNull(proc, "ZIP_CODE", ZipCode);
        SetNumber(proc, "PARCEL_NUMBER", isNumber ? parcel : 0);
        SetText(proc, "LEGAL_DESCRIPTION", LegalDescription);
        SetText(proc, "TAZ", TAZ);
        SetText(proc, "APN", APN);
        SetStreetParams(proc, *this);
    });
}

} // namespace fire
