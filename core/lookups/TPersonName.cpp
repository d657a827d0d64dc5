/*
 * Finds or creates the NAME row of a person or business from the values in the members, which a
 * caller sets itself or copies from a dataset row with TakeValues. Execute refuses a name with
 * neither a last name nor a DBA before it asks the database.
 */
#include "core/lookups/TPersonName.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/StoredProc.h"

namespace fire {

// ID and DataBaseName stay as they are, so a caller still sets the database before Execute.
void TPersonName::TakeValues(const DataSet& name, int prefixFallback, int suffixFallback)
{
    const int prefix = integer(name, "PREFIX_ID");
    const int suffix = integer(name, "SUFFIX_ID");
    // A stored prefix of 5 wins over a fallback of 3; a stored 0 gives 3.
    PrefixID = prefix != 0 ? prefix : prefixFallback;
    SuffixID = suffix != 0 ? suffix : suffixFallback;
    LastName = text(name, "LAST_NAME");
    FirstName = text(name, "FIRST_NAME");
    EMailAddress = text(name, "E_MAIL_ADDRESS");
    SocialSecurityNumber = text(name, "SOCIAL_SECURITY_NUMBER");
    DriversLicenseNumber = text(name, "DRIVERS_LICENSE_NUMBER");
    FederalIDNumber = text(name, "FEDERAL_ID_NUMBER");
    MiddleName = text(name, "MIDDLE_NAME");
    DBA = text(name, "DBA");
    IncidentNo = integer(name, "INCIDENTNO");
    Exposure = integer(name, "EXPOSURE");
}

bool TPersonName::Execute()
{
    RequireDatabaseName();
    if (LastName.trimmed().isEmpty() && DBA.trimmed().isEmpty())
        return Fail(QStringLiteral("A last name or a business name (DBA) is required."));
    return FindKey(QStringLiteral("SELECT_NAMEID"), [this](StoredProc& proc) {
        SetNumber(proc, "PREFIX_ID", PrefixID);
        SetNumber(proc, "SUFFIX_ID", SuffixID);
        // The flag is derived from the DBA at each run; a DBA of blanks gives 0, in line with the
        // check above.
        SetNumber(proc, "BUSINESS_FLAG", DBA.trimmed().isEmpty() ? 0 : 1);
        SetText(proc, "LAST_NAME", LastName);
        SetText(proc, "FIRST_NAME", FirstName);
        SetText(proc, "E_MAIL_ADDRESS", EMailAddress);
        SetText(proc, "SOCIAL_SECURITY_NUMBER", SocialSecurityNumber);
        SetText(proc, "DRIVERS_LICENSE_NUMBER", DriversLicenseNumber);
        SetText(proc, "FEDERAL_ID_NUMBER", FederalIDNumber);
        SetText(proc, "MIDDLE_NAME", MiddleName);
        SetText(proc, "DBA", DBA);
        SetNumber(proc, "INCIDENTNO", IncidentNo);
        SetNumber(proc, "EXPOSURE", Exposure);
    });
}

} // namespace fire
