// The structure fire module's dataset of the incident data module: its one row on the base
// row, with the descriptions of its codes, set up and closed here.
#include "incidents/data/ExposureDetail.h"
#include "incidents/data/IncidentTable.h"
#include "incidents/data/ModuleTables.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

// dmFireCodes must exist before this runs, as it is dereferenced for the code lists. The query
// gets its statement first, then its writable columns and key, and last the lookups, which refer
// to those columns by name.
void TdmNewFireAdmin::setUpStructure()
{
    ExposureDetail::Define(tqFireStructure, "tqFireStructure", "FIRESTRUCTURE", dsIncident);
    // The column names are one blank-separated string. The language joins the adjacent literals,
    // so each piece but the last has to end in a blank: without it STORIESABOVEGRADE and
    // STORIESBELOWGRADE would run together into a single name. ID is not in the list; the key
    // columns come from ModuleTables.
    const IncidentTable structureRow{
        QStringLiteral("FIRESTRUCTURE"),
        ModuleTables::Get(QStringLiteral("FIRESTRUCTURE")).keyColumns(),
        IncidentTable::Names(
            "INCIDENTNO EXPOSURE STRUCTURETYPE STRUCTURESTATUS STORIESABOVEGRADE "
            "STORIESBELOWGRADE BUILDINGLENGTH BUILDINGWIDTH TOTALSQUAREFEET STORYOFFIREORIGIN "
            "FIREORIGINBELOWGRADE DETECTORPRESENCE DETECTORTYPE DETECTORPOWER DETECTOROPERATION "
            "DETECTOREFFECTIVENESS DETECTORFAILUREREASON AESPRESENCE AESTYPE AESOPERATION "
            "AESFAILUREREASON NUMBERSPRINKLERS FIRESPREAD STORIESDAMAGEDMINOR "
            "STORIESDAMAGEDSIGNIFICANT STORIESDAMAGEDHEAVY STORIESDAMAGEDEXTREME NOFLAMESPREAD "
            "ITEMCONTRIBUTINGTOSPREAD MATERIALCONTRIBUTINGTOSPREAD")};
    structureRow.attach(tqFireStructure, usqlFireStructure);
    dsFireStructure.setDataSet(&tqFireStructure);
    TdmFireCodes& codes = *dmFireCodes;
    // Each entry gives the description field, the column holding the code and the list that
    // explains it: the code in STRUCTURETYPE is looked up in tqFCStrucType and shown as
    // StructureTypeDesc. The middle name must match a column listed above.
    codeLookups(tqFireStructure,
                {{"StructureTypeDesc", "STRUCTURETYPE", &codes.tqFCStrucType},
                 {"BuildingStatusDesc", "STRUCTURESTATUS", &codes.tqFCBldStatus},
                 {"firespreadDesc", "FIRESPREAD", &codes.tqFCFireSpread},
                 {"MatContDesc", "MATERIALCONTRIBUTINGTOSPREAD", &codes.tqFCMatCont},
                 {"ItemContributingDesc", "ITEMCONTRIBUTINGTOSPREAD", &codes.tqFCItemFirstIgnited},
                 {"DetectorTypeDesc", "DETECTORTYPE", &codes.tqFCDetectType},
                 {"DetectorPowerDesc", "DETECTORPOWER", &codes.tqFCDetectPower},
                 {"DetectorOperationDesc", "DETECTOROPERATION", &codes.tqFCDetectOper},
                 {"DetectorEffectivenessDesc", "DETECTOREFFECTIVENESS", &codes.tqFCDetectEffect},
                 {"DetectorFailureDesc", "DETECTORFAILUREREASON", &codes.tqFCDetectFail},
                 {"AESTypeDesc", "AESTYPE", &codes.tqFCAESType},
                 {"AesOperDesc", "AESOPERATION", &codes.tqFCAESOper},
                 {"AesFailDesc", "AESFAILUREREASON", &codes.tqFCAESFail}});
    // Nothing but the key: every answer of the module is the user's.
    tqFireStructure.onNewRecord = [this](DataSet& ds) { field(ds, "ID").setValue(baseId()); };
}

// Closes the query only; the statement, lookups and handler from setUpStructure are not undone
// here.
void TdmNewFireAdmin::closeStructure()
{
    tqFireStructure.close();
}

} // namespace fire
