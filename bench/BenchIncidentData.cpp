#include "bench/BenchIncidentData.h"

#include "incidents/data/TdmNewFireAdmin.h"

namespace fire::bench {

void BenchIncidentData::openExposure(TdmNewFireAdmin& dm, const QString& fdid,
                                     const QString& number, const QString& exposure)
{
    dm.CloseIncidentDataSets();
    dm.CurrentFDID = fdid;
    dm.CurrentIncidentNo = number;
    dm.CurrentExposure = exposure;
    dm.tqFireIncidentMaster.open();
    dm.OpenIncidentDataSets();
}

} // namespace fire::bench
