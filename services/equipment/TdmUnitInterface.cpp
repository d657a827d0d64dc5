/*
 * Defines two editable lookups, one for a unit by department and vehicle id and one for a unit
 * type by description, so that a caller can change the row found or add a missing one. The
 * parameters must be set before a query is opened, and a new row in either gets its key from a
 * database generator.
 */
#include "services/equipment/TdmUnitInterface.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

TdmUnitInterface* dmUnitInterface = nullptr;

TdmUnitInterface::TdmUnitInterface(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmUnitInterface"));
    // A unit exists for its department: the table's unique key is (FDID, VEHICLE_ID).
    define(tqUnits, fireDatabase, "tqUnits",
           QStringLiteral("SELECT UNIT_ID, VEHICLE_ID, MAKE, MODEL, SERIAL_NUMBER, UNIT_DESC, "
                          "FDID, UNIT_TYPE_ID, UNI_UNIT_ID, STATUS FROM UNITS WHERE VEHICLE_ID = "
                          ":VEHICLE_ID AND FDID IS NOT DISTINCT FROM :FDID"),
           true);
    usqlUnits.describe(
        {QStringLiteral("UNITS"),
         {QStringLiteral("UNIT_ID")},
         {QStringLiteral("UNIT_ID"), QStringLiteral("VEHICLE_ID"), QStringLiteral("MAKE"),
          QStringLiteral("MODEL"), QStringLiteral("SERIAL_NUMBER"), QStringLiteral("UNIT_DESC"),
          QStringLiteral("FDID"), QStringLiteral("UNIT_TYPE_ID"), QStringLiteral("UNI_UNIT_ID")},
         QStringLiteral("GET_UNIT_ID"),
         // Kept by the unit browser; a unit added here is active by the column's default.
         {QStringLiteral("STATUS")}});
    editable(tqUnits, usqlUnits);
    // The key is drawn as soon as the row is added, so UNIT_ID can be read before the unit is
    // saved.
    tqUnits.onNewRecord = [](DataSet& units) {
        field(units, "UNIT_ID").setValue(nextKey(fireDatabase, "GET_UNIT_ID"));
    };

    // The description must match in full; no match leaves the query empty, ready for a new type.
    define(tqUnitType, fireDatabase, "tqUnitType",
           QStringLiteral("SELECT UNIT_TYPE_ID, TYPE_DESC, CATEGORY_CODE FROM UNIT_TYPES "
                          "WHERE TYPE_DESC = :TYPE_DESC"),
           true);
    usqlUnitType.describe({QStringLiteral("UNIT_TYPES"),
                           {QStringLiteral("UNIT_TYPE_ID")},
                           {QStringLiteral("UNIT_TYPE_ID"), QStringLiteral("TYPE_DESC"),
                            QStringLiteral("CATEGORY_CODE")}});
    editable(tqUnitType, usqlUnitType);
    tqUnitType.onNewRecord = [](DataSet& types) {
        field(types, "UNIT_TYPE_ID").setValue(nextKey(fireDatabase, "GET_UNIT_TYPE_ID"));
    };
}

TdmUnitInterface::~TdmUnitInterface()
{
    tqUnits.close();
    tqUnitType.close();
    if (dmUnitInterface == this)
        dmUnitInterface = nullptr;
}

} // namespace fire
