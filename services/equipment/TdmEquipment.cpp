/*
 * Holds the datasets behind the equipment windows and the rules for reading, saving and deleting
 * their rows. The constructor defines the queries, ties each detail list to its item and puts the
 * checks on the items' posts. LocateId loads one item by its ID, and the details follow it. Edits
 * wait in the datasets' caches until SaveAll posts them, applies them in one transaction and
 * clears the caches, or CancelAll drops them. DeleteItem does not wait: it removes an item and its
 * details in a transaction of its own.
 */
#include "services/equipment/TdmEquipment.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/RecordKind.h"
#include "services/equipment/EquipmentDetailKind.h"
#include "services/equipment/EquipmentView.h"
#include "services/equipment/InventoryTotalCost.h"

#include <stdexcept>

namespace fire {

// The constructor does not set this pointer. The destructor clears it only if it still points at
// the module being destroyed.
TdmEquipment* dmEquipment = nullptr;

namespace {

const QString partIdBlank = QStringLiteral("Part ID may not be Blank");
const QString locationBlank = QStringLiteral("Location may not be Blank");
const QString partIdInUse = QStringLiteral("Part ID already in Use");

// Does nothing for a closed dataset or one with no row in editing, so PostAll needs no checks of
// its own.
void postEditing(Query& query)
{
    if (query.isOpen() && query.isEditing())
        query.post();
}

// Without an order the rows come in whatever order the database returns them; only
// tqUnitsOfMeasure asks for one.
void codeList(Query& codes, const char* name, const char* view, const char* order = nullptr)
{
    QString sql = QStringLiteral("SELECT * FROM %1").arg(QLatin1String(view));
    if (order)
        sql += QStringLiteral(" ORDER BY %1").arg(QLatin1String(order));
    define(codes, fireDatabase, name, sql);
}

// The rows are chosen by the item's ID alone, so details of every kind are covered, not just those
// one window lists.
const RecordKind
    detailsOfAnItem("details of an equipment item", {QStringLiteral("ID")}, [](RecordAsRead& rows) {
        rows.rows(QStringLiteral("EQUIPMENT_DETAIL"),
                  {QStringLiteral("ID"), QStringLiteral("DETAIL_ID")}, QStringLiteral("ID = :ID"));
    });

} // namespace

TdmEquipment::TdmEquipment(QObject* parent)
    : QObject(parent), dsInventory(&tqInventory), dsHoses(&tqHoses), dsBreathing(&tqBreathing)
{
    setObjectName(QStringLiteral("dmEquipment"));
    detailsOfAnItem.describe(detailsAsRead_);
    codeList(tqUnitsOfMeasure, "tqUnitsOfMeasure", "FCUNITS_OF_MEASURE", "CODE");
    codeList(tqHoseType, "tqHoseType", "FCHOSE_TYPE");
    codeList(tqHoseRating, "tqHoseRating", "FCHOSE_RATING");
    codeList(tqCouplingType, "tqCouplingType", "FCCOUPLING_TYPE");
    codeList(tqBreathingApparatusType, "tqBreathingApparatusType", "FCBREATHING_APPARATUS_TYPE");
    codeList(tqHoseTestCodes, "tqHoseTestCodes", "FCHOSE_TESTING");
    codeList(tqHoseTrackingCodes, "tqHoseTrackingCodes", "FCHOSE_TRACKING");
    codeList(tqBreathingTestCodes, "tqBreathingTestCodes", "FCBREATHING_TEST");
    codeList(tqBreathingRebuildCodes, "tqBreathingRebuildCodes", "FCBREATHING_REBUILD");
    codeList(tqInventoryMaintCodes, "tqInventoryMaintCodes", "FCINVENTORY_MAINT");
    define(tqPersonnel, fireDatabase, "tqPersonnel", QStringLiteral("SELECT * FROM PERSONNELNAME"));

    // No clause is given, so the whole list is read. The location lookups of the three item
    // datasets below take their descriptions from it.
    EquipmentView::locations().defineQuery(tqEquipmentLocation, usqlEquipmentLocation,
                                           "tqEquipmentLocation");

    defineItem(tqInventory, usqlInventory, "tqInventory", EquipmentView::inventory(),
               QStringLiteral("IN"));
    defineItem(tqHoses, usqlHoses, "tqHoses", EquipmentView::hoses(), QStringLiteral("HS"));
    defineItem(tqBreathing, usqlBreathing, "tqBreathing", EquipmentView::breathing(),
               QStringLiteral("BA"));
    // The total is part of its factors' checks: a quantity or unit cost whose total the column
    // cannot hold is refused itself and never taken.
    tqInventory.derive(
        QStringLiteral("TOTAL_COST"), {QStringLiteral("QUANTITY"), QStringLiteral("UNIT_COST")},
        [](const std::function<QVariant(const QString&)>& valueOf) {
            // Halves go to the even cent: 2.5 at 1.25 is 312.5 cents and gives 3.12, while 1.5 at
            // 1.25 is 187.5 cents and gives 1.88. An empty factor counts as 0, so the total is
            // then 0.00.
            return QVariant::fromValue(InventoryTotalCost(valueOf(QStringLiteral("QUANTITY")),
                                                          valueOf(QStringLiteral("UNIT_COST"))));
        },
        [] { return QStringLiteral("Total Cost"); });
    // The three item datasets each have their own field name for the same looked-up description.
    lookup(tqInventory, "LOC_DESCRIPTION", "EQUIPMENT_LOCATION_ID", tqEquipmentLocation,
           "EQUIPMENT_LOCATION_ID", "LOCATION_DESCRIPTION");
    lookup(tqHoses, "LOCATION", "EQUIPMENT_LOCATION_ID", tqEquipmentLocation,
           "EQUIPMENT_LOCATION_ID", "LOCATION_DESCRIPTION");
    lookup(tqBreathing, "LK_LOCATION_DESCRIPTION", "EQUIPMENT_LOCATION_ID", tqEquipmentLocation,
           "EQUIPMENT_LOCATION_ID", "LOCATION_DESCRIPTION");
    codeLookups(tqHoses, {{"HOSE_TYPE", "EQUIPMENT_TYPE_CODE", &tqHoseType},
                          {"RATING", "RATING_CODE", &tqHoseRating},
                          {"COUPLING_TYPE", "COUPLING_TYPE_CODE", &tqCouplingType}});
    codeLookup(tqBreathing, "LK_APPARATUS_CODE", "APPARATUS_TYPE_CODE", tqBreathingApparatusType);

    // One entry per detail list, so that all five go through the same steps below. It holds
    // references, because the queries and data sources are members of this module.
    struct DetailList {
        Query& details;
        const char* name;
        const EquipmentDetailKind& kind;
        DataSource& item;
        Query& codes;
    };
    for (const DetailList& d :
         {DetailList{tqVInventoryMaintenance, "tqVInventoryMaintenance",
                     EquipmentDetailKind::inventoryMaintenance(), dsInventory,
                     tqInventoryMaintCodes},
          DetailList{tqVHoseTest, "tqVHoseTest", EquipmentDetailKind::hoseTest(), dsHoses,
                     tqHoseTestCodes},
          DetailList{tqVHoseTracking, "tqVHoseTracking", EquipmentDetailKind::hoseMove(), dsHoses,
                     tqHoseTrackingCodes},
          DetailList{tqVBreathingTest, "tqVBreathingTest", EquipmentDetailKind::breathingTest(),
                     dsBreathing, tqBreathingTestCodes},
          DetailList{tqVBreathingRebuild, "tqVBreathingRebuild",
                     EquipmentDetailKind::breathingRebuild(), dsBreathing,
                     tqBreathingRebuildCodes}}) {
        define(d.details, fireDatabase, d.name,
               QStringLiteral("SELECT * FROM %1%2").arg(d.kind.view.view(), d.kind.clause()));
        // Only the tracking list is given the locations; the other four pass null.
        d.kind.addLookups(d.details, tqPersonnel, d.codes,
                          &d.details == &tqVHoseTracking ? &tqEquipmentLocation : nullptr);
        // Makes the details follow the item's current row, which is why CloseAll has to close them
        // before their items.
        d.details.setMasterSource(&d.item);
        // Registered under the same ID as the item datasets, so that DeleteItem can ask for the
        // details that were read with the item.
        detailsAsRead_.readBeforeOpen(d.details, {QStringLiteral("ID")});
    }
}

TdmEquipment::~TdmEquipment()
{
    // Runs while all the queries and data sources still exist, as members are destroyed only after
    // this body.
    CloseAll();
    if (dmEquipment == this)
        dmEquipment = nullptr;
}

// Sets up a dataset that holds one item at a time. Being entered in kinds_ is what lets kindOf,
// and through it TypeCodeOf, PartIdFree and NeighbourId, accept the dataset.
void TdmEquipment::defineItem(Query& items, UpdateSql& updates, const char* name,
                              const EquipmentView& view, const QString& typeCode)
{
    view.defineQuery(items, updates, name, QStringLiteral(" WHERE ID = :ID"));
    // Gives the parameter a value, so that OpenAll can open the dataset before LocateId has chosen
    // an item.
    items.paramByName(QStringLiteral("ID")).setValue(0);
    // Wraps the handler that defineQuery has just installed, so it has to come after that call.
    // Replacing the handler without calling it would leave new rows without a key.
    items.onNewRecord = [typeCode, keyed = items.onNewRecord](DataSet& rows) {
        keyed(rows);
        field(rows, "TYPE_CODE").setValue(typeCode);
    };
    items.beforePost = [this, &items](DataSet&) { checkBeforePost(items); };
    // Keeps the addresses of the dataset and the view: the first is a member of this module, the
    // second a static instance, so both last as long as the list.
    kinds_.append({&items, &view, typeCode});
    detailsAsRead_.readBeforeOpen(items, {QStringLiteral("ID")});
}

// Compares addresses, so only the three datasets given to defineItem are known. A detail list or
// the location list ends in the logic_error.
const TdmEquipment::ItemKind& TdmEquipment::kindOf(const Query& dataSet) const
{
    for (const ItemKind& kind : kinds_)
        if (kind.items == &dataSet)
            return kind;
    throw std::logic_error("not an item dataset of the equipment module");
}

QString TdmEquipment::TypeCodeOf(const Query& dataSet) const
{
    return kindOf(dataSet).typeCode;
}

// The two blank checks come first, so the database is asked about duplicates only for a row that
// passes both. A part ID made up of spaces counts as blank.
void TdmEquipment::checkBeforePost(Query& items)
{
    const QString partId = text(items, "PART_ID").trimmed();
    if (partId.isEmpty())
        throw DatabaseError(partIdBlank);
    if (integer(items, "EQUIPMENT_LOCATION_ID") == 0)
        throw DatabaseError(locationBlank);
    // Inventory numbers may repeat: a department keeps many items of one part number.
    if (&items != &tqInventory && !PartIdFree(partId, items))
        throw DatabaseError(partIdInUse);
}

// Ignores case and looks only within the dataset's own type: a hose "a1" clashes with a hose "A1",
// but not with a breathing apparatus "A1". The row's own ID is left out, so an unchanged item can
// be posted again. The search runs in the database and does not see rows that are still only
// cached.
bool TdmEquipment::PartIdFree(const QString& value, Query& dataSet)
{
    Query others(fireDatabase,
                 QStringLiteral("SELECT FIRST 1 ID FROM EQUIPMENT WHERE UPPER(PART_ID) = "
                                "UPPER(CAST(:PART_ID AS VARCHAR(30))) AND TYPE_CODE = :TYPE_CODE "
                                "AND ID <> :ID"));
    others.paramByName(QStringLiteral("PART_ID")).setValue(value.trimmed());
    others.paramByName(QStringLiteral("TYPE_CODE")).setValue(TypeCodeOf(dataSet));
    others.paramByName(QStringLiteral("ID")).setValue(integer(dataSet, "ID"));
    others.open();
    return others.isEmpty();
}

// OpenAll walks this list forward and CloseAll walks it backward, so a new query needs a place
// that suits both directions.
QList<Query*> TdmEquipment::allQueries()
{
    // Lookup lists before the rows that read them, items before their details.
    return {&tqUnitsOfMeasure,
            &tqHoseType,
            &tqHoseRating,
            &tqCouplingType,
            &tqBreathingApparatusType,
            &tqHoseTestCodes,
            &tqHoseTrackingCodes,
            &tqBreathingTestCodes,
            &tqBreathingRebuildCodes,
            &tqInventoryMaintCodes,
            &tqPersonnel,
            &tqEquipmentLocation,
            &tqInventory,
            &tqHoses,
            &tqBreathing,
            &tqVInventoryMaintenance,
            &tqVHoseTest,
            &tqVHoseTracking,
            &tqVBreathingTest,
            &tqVBreathingRebuild};
}

void TdmEquipment::OpenAll()
{
    // Datasets that are already open are left alone and keep their rows and pending edits.
    for (Query* query : allQueries())
        if (!query->isOpen())
            query->open();
}

void TdmEquipment::CloseAll()
{
    // Kept in a variable because each call builds a new list, and rbegin and rend must come from
    // the same one.
    const QList<Query*> queries = allQueries();
    // Details before their items, so that none reopens.
    for (auto q = queries.rbegin(); q != queries.rend(); ++q)
        (*q)->close();
}

void TdmEquipment::PostAll()
{
    // Posting an item runs checkBeforePost, so a blank or duplicate part ID throws here, before
    // SaveAll has begun its transaction.
    for (Query* query : {&tqInventory, &tqHoses, &tqBreathing, &tqEquipmentLocation})
        postEditing(*query);
}

// Sends the cached changes but keeps them in the caches. The caller supplies the transaction and
// calls commitUpdates once it has committed.
void TdmEquipment::ApplyAll()
{
    for (Query* query : {&tqHoses, &tqBreathing, &tqInventory, &tqEquipmentLocation})
        if (query->isOpen() && query->updatesPending())
            query->applyUpdates();
}

// The caches are cleared only after the commit. If applying or committing throws, commitUpdates is
// not reached and the changes stay pending for another attempt.
void TdmEquipment::SaveAll()
{
    // Opens everything first, since the commitUpdates calls below do not ask whether a dataset is
    // open.
    OpenAll();
    PostAll();
    {
        Transaction transaction(Database::byName(fireDatabase));
        ApplyAll();
        transaction.commit();
    }
    for (Query* query : {&tqHoses, &tqBreathing, &tqInventory, &tqEquipmentLocation})
        query->commitUpdates();
}

void TdmEquipment::CancelAll()
{
    OpenAll();
    for (Query* query : {&tqHoses, &tqBreathing, &tqInventory, &tqEquipmentLocation}) {
        // A row still in editing is not in the cache yet, so it is cancelled on its own before the
        // posted changes are dropped.
        if (query->isEditing())
            query->cancel();
        if (query->updatesPending())
            query->cancelUpdates();
    }
}

// On an item dataset the append also runs the onNewRecord handler, which gives the new row its key
// and type code.
void TdmEquipment::AppendTo(Query& dataSet)
{
    if (!dataSet.isOpen())
        dataSet.open();
    dataSet.append();
}

// Applies nothing itself, unlike DeleteItem: in a cached dataset the removal waits for ApplyAll.
// An empty dataset is left as it is.
void TdmEquipment::RemoveCurrent(Query& dataSet)
{
    if (!dataSet.isOpen())
        dataSet.open();
    if (!dataSet.isEmpty())
        dataSet.remove();
}

bool TdmEquipment::LocateId(Query& dataSet, int id)
{
    // Closed first, so that the open runs the query again with the new ID. When no item has that
    // ID, the result is false and the dataset stays open but empty.
    dataSet.close();
    dataSet.paramByName(QStringLiteral("ID")).setValue(id);
    dataSet.open();
    return !dataSet.isEmpty();
}

// The dataset holds only one item, so its neighbour has to come from the database. With IDs 3, 7
// and 12 in the view and 7 current, forward takes the lowest ID above 7, which is 12, and backward
// the highest below it, which is 3.
int TdmEquipment::NeighbourId(Query& dataSet, bool forward)
{
    Query neighbour(fireDatabase,
                    QStringLiteral("SELECT FIRST 1 ID FROM %1 WHERE ID %2 :ID ORDER BY ID %3")
                        .arg(kindOf(dataSet).view->view(),
                             forward ? QStringLiteral(">") : QStringLiteral("<"),
                             forward ? QStringLiteral("ASC") : QStringLiteral("DESC")));
    neighbour.paramByName(QStringLiteral("ID")).setValue(integer(dataSet, "ID"));
    neighbour.open();
    return integer(neighbour, "ID");
}

void TdmEquipment::DeleteItem(Query& dataSet)
{
    if (!onRow(dataSet))
        return;
    // Edits are posted before the transaction begins, so a row that fails its checks stops the
    // deletion before anything is removed.
    PostAll();
    const int id = integer(dataSet, "ID");
    try {
        Transaction transaction(Database::byName(fireDatabase));
        // The details as the window read them with the item, and no other.
        detailsAsRead_.requireReadWith({{QStringLiteral("ID"), id}});
        // The details go before the item, so that none refers to an item that is already gone.
        detailsAsRead_.removeAll();
        dataSet.remove();
        dataSet.applyUpdates();
        transaction.commit();
    } catch (...) {
        // Brings the item back into the dataset after a failure. The database keeps its rows too,
        // since the transaction was not committed, and the caller still gets the exception.
        dataSet.revertDeletedRecords();
        throw;
    }
    // Only this dataset's cache is cleared; changes waiting in the other datasets stay for SaveAll
    // or CancelAll.
    dataSet.commitUpdates();
}

} // namespace fire
