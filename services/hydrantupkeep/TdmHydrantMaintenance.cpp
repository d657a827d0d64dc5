/*
 * Supplies the maintenance table's names and SQL to HydrantRecordModule, which does all the work.
 * OpenRecord sets the parameters by name, so the SELECT must keep :HYDRANT_ID and a parameter
 * named like the key column.
 */
#include "services/hydrantupkeep/TdmHydrantMaintenance.h"

namespace fire {

TdmHydrantMaintenance::TdmHydrantMaintenance(QObject* parent)
    : HydrantRecordModule(Kind(), "dmHydrantMaintenance", parent)
{
}

const HydrantRecordKind& TdmHydrantMaintenance::Kind()
{
    // Static because the base class keeps a reference to it for the module's whole life. A column
    // added to the written list must also be in the SELECT.
    static const HydrantRecordKind maintenance{
        "HYDRANT_MAINTENANCE",
        "HYDRANT_MAINTENANCE_ID",
        "GET_HYDRANT_MAINTENANCE_ID",
        "SELECT HYDRANT_MAINTENANCE_ID, HYDRANT_ID, MAINTENANCE_DATE, MAINTENANCE_CODE, "
        "PERFORMED_BY, MAINTENANCE_REMARKS FROM HYDRANT_MAINTENANCE WHERE HYDRANT_ID = "
        ":HYDRANT_ID AND HYDRANT_MAINTENANCE_ID = :HYDRANT_MAINTENANCE_ID",
        {QStringLiteral("HYDRANT_ID"), QStringLiteral("MAINTENANCE_DATE"),
         QStringLiteral("MAINTENANCE_CODE"), QStringLiteral("PERFORMED_BY"),
         QStringLiteral("MAINTENANCE_REMARKS")},
        "PERFORMED_BY",
        "MAINTENANCE_CODE",
        "FCHYDRANT_MAINTENANCE",
        "MAINTENANCE_REMARKS",
        {QStringLiteral("MAINTENANCE_DATE"), QStringLiteral("MAINTENANCE_CODE"),
         QStringLiteral("PERFORMED_BY"), QStringLiteral("MAINTENANCE_REMARKS")},
    };
    return maintenance;
}

} // namespace fire
