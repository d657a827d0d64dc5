/*
 * Sets up the read-only code lists that the occupancy windows look up in. The constructor walks
 * one table that pairs each Query member with a name and its SELECT, and hands every row to define
 * along with fireDatabase. It opens none of them itself; OpenBuildingLists opens five, and the
 * rest are left to whoever needs them.
 */
#include "prevention/occupancy/TdmOccupancyCodes.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

// Null until code outside this class assigns it, as the constructor does not.
TdmOccupancyCodes* dmOccupancyCodes = nullptr;

TdmOccupancyCodes::TdmOccupancyCodes(QObject* parent) : QObject(parent)
{
    // A new list needs a member in the header and a row here, or it gets no SQL from this
    // constructor. The members are already constructed when this body runs, so their addresses can
    // be taken.
    const struct {
        Query* query;
        const char* name;
        const char* sql;
    } lists[] = {
        {&tafcStrucType, "tafcStrucType", "select * from FIRECODESSTRUCTYPE;"},
        {&tafcRoofingType, "tafcRoofingType", "SELECT *\nFROM FCOROOFINGTYPE FCOROOFINGTYPE"},
        {&tafcaestype, "tafcaestype", "select * from FIRECODESAESTYPE;"},
        {&tafcdetecttype, "tafcdetecttype", "select * from FIRECODESDETECTTYPE;"},
        {&tafcVentilation, "tafcVentilation", "select * from FCOVENTILATIONPOINTS;"},
        {&tafcSubClass, "tafcSubClass", "select * from FCOSUBCLASS;"},
        {&tafcLocation, "tafcLocation", "select * from FCOLOCATION;"},
        {&tafcFireWallLocation, "tafcFireWallLocation", "select * from FCOFIREWALLLOCATION;"},
        {&tafcEntryPoints, "tafcEntryPoints", "select * from FCOENTRYPOINTS;"},
        {&tafcConstructionType, "tafcConstructionType", "select * from FCOCONSTRUCTIONTYPE;"},
        {&tafcClassification, "tafcClassification", "select * from FCOCLASSIFICATION;"},
        {&tafcPeopletype, "tafcPeopletype", "SELECT *\nFROM FCOPEOPLETYPE;"},
        {&tqfcChemicals, "tqfcChemicals", "SELECT *\nFROM CHEMICALS1 ORDER BY CHEMICALNAME;"},
        {&tqFCInspType, "tqFCInspType", "select * from FCIINSPTYPE;"},
        {&tqfcInspFreq, "tqfcInspFreq", "select * from FCIINSPFREQUENCY;"},
        {&tqVType, "tqVType", "SELECT *\nFROM FCIVIOLATIONTYPE FCIVIOLATIONTYPE"},
        {&tqfcEquipType, "tqfcEquipType", "select * from FCOCCUPANCYEQUIPTYPE "},
        {&tqfcChemCat, "tqfcChemCat", "select * from FCOCCUPANCYCHEMICALCAT"},
        {&tqfcUnits_Of_Measure, "tqfcUnits_Of_Measure", "Select * From FCUnits_Of_Measure"},
    };
    for (const auto& list : lists)
        define(*list.query, fireDatabase, list.name, QLatin1String(list.sql));
}

TdmOccupancyCodes::~TdmOccupancyCodes()
{
    // Clears the global only when it points at this object, so destroying a second instance leaves
    // the registered one reachable.
    if (dmOccupancyCodes == this)
        dmOccupancyCodes = nullptr;
}

void TdmOccupancyCodes::OpenBuildingLists()
{
    // A list that is already open is skipped, so repeated calls are harmless but do not read its
    // rows again. With tafcSubClass open, for example, only the closed ones among the other four
    // are opened.
    for (Query* list : {&tafcStrucType, &tafcRoofingType, &tafcSubClass, &tafcConstructionType,
                        &tafcClassification})
        if (!list->isOpen())
            list->open();
}

} // namespace fire
