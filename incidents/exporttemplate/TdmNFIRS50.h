#pragma once

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QObject>
#include <QStringList>

namespace fire {

// The export template tree in NFIRSCONTROL: each query reads the rows around one node, whose
// id is bound as :ID. The items are written at once, each change as it is posted.
class TdmNFIRS50 : public QObject {
    Q_OBJECT

public:
    explicit TdmNFIRS50(const QString& databaseName = fireDatabase, QObject* parent = nullptr);
    ~TdmNFIRS50() override;

    // The start node, the type nodes and the parent under which children are typed by
    // element type.
    static constexpr int StartNode = 1;
    static constexpr int ElementParent = 4;
    static bool isTypeNode(int id) { return id >= 1 && id <= 4; }

    Query tqParent;
    Query tqParentList;
    Query tqCurrentItem;
    Query tqCurrentItemList;
    Query tqItems;
    Query tqElementTypes;
    UpdateSql usqlItems;
    // The element type chosen last; 0 before any.
    int ElementTypeId = 0;

    // Reopens a query on the node id.
    static void openOn(Query& query, int id);
    void openParent(int id);
    // The rows under that parent.
    void openParentList(int parentId);
    void openCurrentItem(int id);
    // The rows of that type.
    void openCurrentItemList(int typeId);
    // The lists holding one row each.
    void openParentListRow(int id);
    void openCurrentItemListRow(int id);
    // Children of the node: all of them, or those of one type.
    void openItems(int parentId);
    void openTypedItems(int parentId, int typeId);
    QStringList elementTypeNames();
    // The id of the element type of that name; 0 when none.
    int elementTypeId(const QString& name);

    int ParentId() const;
    int CurrentItemId() const;

private:
    void itemsNewRecord(DataSet& items);
};

extern TdmNFIRS50* dmNFIRS50;

} // namespace fire
