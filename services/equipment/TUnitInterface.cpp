/*
 * Adds a unit for the current hydrant or equipment item when the lookup by its number and FDID
 * finds none. MirrorToUnits gets the record from currentRecord, turns away numbers that do not fit
 * and hands the rest to addUnit, which finds or adds the unit type and writes the unit in the same
 * transaction. UnitSource has to be set first: it selects the dataset, the unit type and whether a
 * failure reaches the caller. Both datasets live in the shared dmUnitInterface.
 */
#include "services/equipment/TUnitInterface.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/FailureReason.h"
#include "services/equipment/EquipmentLog.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipment/TdmUnitInterface.h"
#include "services/equipment/UnitSourceRecord.h"

#include <QCoreApplication>
#include <QPointer>

namespace fire {

const QString TUnitInterface::failureText =
    QStringLiteral("UnitInterFaceLIB - Failed to Update Unit Table");

namespace {

// VEHICLE_ID, UNIT_DESC and MAKE of UNITS.
constexpr int vehicleIdLength = 6;
// Longer descriptions and makes are cut to these lengths, but a number longer than vehicleIdLength
// is not cut: its record is skipped.
constexpr int unitDescLength = 30;
constexpr int makeLength = 20;

struct SourceKind {
    const char* typeDescription;
    const char* category;
};

// UnitTypeId searches by the description and uses the category only when it has to add the type.
// None would fall to the default, but MirrorToUnits returns before that.
SourceKind kindOf(unsigned char source)
{
    switch (source) {
    case TUnitInterface::Hydrant:
        return {"HYDRANT", "HY"};
    case TUnitInterface::Hoses:
        return {"HOSES", "HS"};
    case TUnitInterface::Breathing:
        return {"BREATHING", "BA"};
    default:
        return {"INVENTORY", "IN"};
    }
}

// Applied in the caller's transaction; the cache forgets the row once that has committed.
void postAndApply(Query& query)
{
    query.post();
    query.applyUpdates();
    // The guarded pointer turns null if the data module is released before the commit, and the
    // callback then does nothing.
    query.database().afterCommit([guarded = QPointer<Query>(&query)] {
        if (guarded)
            guarded->commitUpdates();
    });
}

} // namespace

TUnitInterface::TUnitInterface()
{
    if (!dmUnitInterface)
        dmUnitInterface = new TdmUnitInterface(QCoreApplication::instance());
}

void TUnitInterface::ReleaseDataModule()
{
    // The module is shared, so this takes it from every TUnitInterface. A second call is harmless,
    // because the pointer is null by then.
    delete dmUnitInterface;
    dmUnitInterface = nullptr;
}

std::optional<UnitSourceRecord> TUnitInterface::currentRecord() const
{
    if (UnitSource == Hydrant) {
        if (!hydrantUnitSource || !hydrantUnitSource->HasCurrentHydrant())
            return std::nullopt;
        UnitSourceRecord record = hydrantUnitSource->CurrentHydrant();
        if (record.key == 0)
            return std::nullopt;
        return record;
    }
    if (!dmEquipment)
        return std::nullopt;
    // Hydrant has been handled above, and MirrorToUnits lets no value outside the enum through, so
    // the last branch stands for Inventory.
    Query& items = UnitSource == Hoses       ? dmEquipment->tqHoses
                   : UnitSource == Breathing ? dmEquipment->tqBreathing
                                             : dmEquipment->tqInventory;
    if (!onRow(items) || integer(items, "ID") == 0 || trimmedText(items, "DESCRIPTION").isEmpty())
        return std::nullopt;
    return UnitSourceRecord{integer(items, "ID"), trimmedText(items, "PART_ID"),
                            trimmedText(items, "DESCRIPTION"), trimmedText(items, "BRAND"),
                            trimmedText(items, "FDID")};
}

void TUnitInterface::MirrorToUnits()
{
    // UnitSource is a plain unsigned char and can hold values beyond the enum; anything above 4 is
    // ignored like None.
    if (UnitSource == None || UnitSource > Inventory)
        return;
    const std::optional<UnitSourceRecord> record = currentRecord();
    if (!record || record->number.isEmpty())
        return;
    // A cut key would make "HOSE-0001" and "HOSE-0002" one unit.
    if (record->number.size() > vehicleIdLength) {
        // "HOSE-0001" has 9 characters against 6, so it gets a log entry and no unit. This raises
        // nothing, not even for hydrants and hoses.
        qCInfo(lcEquipment) << "no unit row for" << record->number << "- longer than"
                            << vehicleIdLength << "characters";
        return;
    }
    // ReleaseDataModule may have run since the constructor made the module.
    if (!dmUnitInterface)
        dmUnitInterface = new TdmUnitInterface(QCoreApplication::instance());
    try {
        addUnit(*record);
    } catch (const std::exception& e) {
        qCWarning(lcEquipment) << "unit mirror:" << e.what();
        dmUnitInterface->tqUnits.close();
        dmUnitInterface->tqUnitType.close();
        if (UnitSource == Hydrant || UnitSource == Hoses)
            throw FailureReason::because(failureText, e);
    }
}

void TUnitInterface::addUnit(const UnitSourceRecord& record)
{
    Query& units = dmUnitInterface->tqUnits;
    units.close();
    units.paramByName(QStringLiteral("VEHICLE_ID")).setValue(record.number);
    // An empty FDID is passed as null here and is stored as null below, so the lookup and the new
    // row treat it alike.
    units.paramByName(QStringLiteral("FDID"))
        .setValue(record.fdid.isEmpty() ? QVariant() : QVariant(record.fdid));
    units.open();
    if (!units.isEmpty())
        return;
    // The key draws, a new unit type and the unit in one transaction: one commit to wait for.
    Transaction transaction(units.database());
    const int type = UnitTypeId(QString::fromLatin1(kindOf(UnitSource).typeDescription));
    units.append();
    field(units, "VEHICLE_ID").setValue(record.number);
    field(units, "UNIT_DESC").setValue(record.description.left(unitDescLength));
    field(units, "MAKE")
        .setValue(record.make.isEmpty() ? QVariant() : QVariant(record.make.left(makeLength)));
    field(units, "FDID").setValue(record.fdid.isEmpty() ? QVariant() : QVariant(record.fdid));
    field(units, "UNIT_TYPE_ID").setValue(type);
    field(units, "UNI_UNIT_ID").setValue(record.key);
    try {
        postAndApply(units);
        transaction.commit();
    } catch (...) {
        // The unit type written with it goes back too.
        dmUnitInterface->tqUnitType.cancelUpdates();
        // A failed post can leave the row in editing, which cancel ends. A failed apply or commit
        // leaves it posted in the cache, which cancelUpdates empties.
        if (units.isEditing())
            units.cancel();
        units.cancelUpdates();
        throw;
    }
}

// Has to run inside the caller's transaction, because postAndApply leaves the commit to it.
int TUnitInterface::UnitTypeId(const QString& description)
{
    Query& types = dmUnitInterface->tqUnitType;
    types.close();
    types.paramByName(QStringLiteral("TYPE_DESC")).setValue(description);
    types.open();
    if (!types.isEmpty())
        return integer(types, "UNIT_TYPE_ID");
    types.append();
    field(types, "TYPE_DESC").setValue(description);
    field(types, "CATEGORY_CODE").setValue(QString::fromLatin1(kindOf(UnitSource).category));
    // Read before the row is posted, so append must already have filled in the key.
    const int id = integer(types, "UNIT_TYPE_ID");
    try {
        postAndApply(types);
    } catch (...) {
        if (types.isEditing())
            types.cancel();
        types.cancelUpdates();
        throw;
    }
    return id;
}

} // namespace fire
