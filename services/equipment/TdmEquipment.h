#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/RecordAsRead.h"
#include "platform/data/UpdateSql.h"

#include <QList>
#include <QObject>
#include <QString>

namespace fire {

class EquipmentView;

// The equipment windows' data: the item shown of each kind (inventory, hoses, breathing
// apparatus), the detail lists of that item, the locations, the performers and the code lists.
// The launcher of an equipment window creates it and frees it when the window has closed.
class TdmEquipment : public QObject {
    Q_OBJECT

public:
    explicit TdmEquipment(QObject* parent = nullptr);
    ~TdmEquipment() override;

    // The item of each kind whose ID is the parameter ID (LocateId sets it).
    Query tqInventory;
    UpdateSql usqlInventory;
    DataSource dsInventory;
    Query tqHoses;
    UpdateSql usqlHoses;
    DataSource dsHoses;
    Query tqBreathing;
    UpdateSql usqlBreathing;
    DataSource dsBreathing;

    // The current item's details, newest first (the apparatus lists in database order).
    Query tqVInventoryMaintenance;
    Query tqVHoseTest;
    Query tqVHoseTracking;
    Query tqVBreathingTest;
    Query tqVBreathingRebuild;

    // Every location: the location texts of the lookups.
    Query tqEquipmentLocation;
    UpdateSql usqlEquipmentLocation;
    Query tqPersonnel;

    // The code lists.
    Query tqUnitsOfMeasure;
    Query tqHoseType;
    Query tqHoseRating;
    Query tqCouplingType;
    Query tqBreathingApparatusType;
    Query tqHoseTestCodes;
    Query tqHoseTrackingCodes;
    Query tqBreathingTestCodes;
    Query tqBreathingRebuildCodes;
    Query tqInventoryMaintCodes;

    // Opens every closed query; a query that fails to open stops it with the database's
    // message, so no operation goes on over closed datasets.
    void OpenAll();
    void CloseAll();
    // Posts the inventory, hose, breathing-apparatus and location datasets being edited.
    void PostAll();
    // Applies the cached changes of the hose, breathing-apparatus, inventory and location
    // datasets in the caller's transaction.
    void ApplyAll();
    // OpenAll, PostAll and ApplyAll in one transaction. A failure rolls back, keeps every
    // change pending and raises the database's message.
    void SaveAll();
    void CancelAll();
    void AppendTo(Query& dataSet);
    void RemoveCurrent(Query& dataSet);
    // Shows the item of the ID in its dataset; true when there is one.
    bool LocateId(Query& dataSet, int id);
    // The ID of the item of the kind next to the shown one in ID order (forward or back); 0
    // when there is none.
    int NeighbourId(Query& dataSet, bool forward);
    // True when no other item of the dataset's kind has the part number (blanks at either end
    // and letter case ignored).
    bool PartIdFree(const QString& value, Query& dataSet);
    // The shown item, its detail rows and nothing else, in one transaction. Its unit row
    // stays.
    void DeleteItem(Query& dataSet);

    // The TYPE_CODE of an item dataset's kind ("IN", "HS" or "BA").
    QString TypeCodeOf(const Query& dataSet) const;

private:
    struct ItemKind {
        Query* items;
        const EquipmentView* view;
        QString typeCode;
    };

    void defineItem(Query& items, UpdateSql& updates, const char* name, const EquipmentView& view,
                    const QString& typeCode);
    void checkBeforePost(Query& items);
    const ItemKind& kindOf(const Query& dataSet) const;
    QList<Query*> allQueries();

    QList<ItemKind> kinds_;
    // Every detail row of the item shown (its maintenance, tests, moves), read before the
    // item and each of its detail lists: a delete takes them only as read.
    RecordAsRead detailsAsRead_;
};

extern TdmEquipment* dmEquipment;

} // namespace fire
