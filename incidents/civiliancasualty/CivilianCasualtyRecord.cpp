/*
 * Ties the shared module record to the casualty query and its detail lists, with the current
 * incident's ID as key, and names the codes that stand for none in the two factor lists.
 */
#include "incidents/civiliancasualty/CivilianCasualtyRecord.h"

#include "incidents/data/TdmNewFireAdmin.h"

namespace fire {

CivilianCasualtyRecord::CivilianCasualtyRecord(TdmNewFireAdmin& dm)
    : ModuleRecord(
          dm.tqCivilian, dm.CivilianDetailDataSets(),
          [&dm]() { return dm.tqIncident.fieldByName(QStringLiteral("ID")).asInteger(); },
          // The window has no Delete: the record is always there.
          QString()),
      dm_(dm)
{
}

void CivilianCasualtyRecord::FillNoneCodes()
{
    ModuleRecord::FillNoneCodes(
        {{&dm_.tqCasHumFact, QStringLiteral("CODE"), QStringLiteral("N")},
         {&dm_.tqCasFactors, QStringLiteral("CODE"), QStringLiteral("NN")}});
}

} // namespace fire
