/*
 * Supplies the outage names and SQL to HydrantRecordModule, which does all the work. Rows are read
 * from HYDRANT_OUTAGES_VIEW but written to HYDRANT_OUTAGES, so each written column has to exist in
 * both.
 */
#include "services/hydrantupkeep/TdmHydrantOutages.h"

namespace fire {

TdmHydrantOutages::TdmHydrantOutages(QObject* parent)
    : HydrantRecordModule(Kind(), "dmHydrantOutages", parent)
{
}

const HydrantRecordKind& TdmHydrantOutages::Kind()
{
    // Static because the base class keeps a reference to it. The written columns are listed by
    // name, so extra columns that the view returns are not written.
    static const HydrantRecordKind outages{
        "HYDRANT_OUTAGES",
        "HYDRANT_OUTAGE_ID",
        "GET_HYDRANT_OUTAGES_ID",
        "SELECT * FROM HYDRANT_OUTAGES_VIEW WHERE HYDRANT_ID = :HYDRANT_ID AND "
        "HYDRANT_OUTAGE_ID = :HYDRANT_OUTAGE_ID",
        {QStringLiteral("HYDRANT_ID"), QStringLiteral("OUTAGE_DATE"),
         QStringLiteral("PROBLEM_CODE"), QStringLiteral("NOTIFIEDWATER"),
         QStringLiteral("DATEINSERVICE"), QStringLiteral("APPROVED_BY"),
         QStringLiteral("OUTAGE_REMARKS")},
        "APPROVED_BY",
        "PROBLEM_CODE",
        "FCHYDRANT_OUTAGE_PROBLEM",
        "OUTAGE_REMARKS",
        {QStringLiteral("OUTAGE_DATE"), QStringLiteral("PROBLEM_CODE"),
         QStringLiteral("NOTIFIEDWATER"), QStringLiteral("DATEINSERVICE"),
         QStringLiteral("APPROVED_BY"), QStringLiteral("OUTAGE_REMARKS")},
    };
    return outages;
}

} // namespace fire
