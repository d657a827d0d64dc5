#pragma once

#include "core/lookups/TLookup.h"

namespace fire {

class DataSet;

// A person's or business's NAME row (SELECT_NAMEID). Needs a last name or a DBA.
class TPersonName : public TKeyLookup {
public:
    int PrefixID = 0;
    int SuffixID = 0;
    QString LastName;
    QString FirstName;
    QString EMailAddress;
    QString SocialSecurityNumber;
    QString DriversLicenseNumber;
    QString FederalIDNumber;
    QString MiddleName;
    // The business name the person trades under; marks the name as a business.
    QString DBA;
    int IncidentNo = 0;
    int Exposure = 0;

    // Takes the values of the current row of a dataset of NAME columns (columns it lacks
    // and empty numbers read as 0); a prefix or suffix of 0 takes its fallback.
    void TakeValues(const DataSet& name, int prefixFallback = 0, int suffixFallback = 0);
    bool Execute();
};

} // namespace fire
