/*
 * Reads and edits the tree kept in NFIRSCONTROL, where PARENTID places a row under its parent and
 * TYPEID gives its type. The node queries share one column list and differ in their WHERE clause;
 * the open methods set that clause where a query serves two purposes, then bind :ID and reopen. A
 * row added to the items takes its parent and type from the nodes open at that moment, so the
 * parent and current item must be opened before anything is appended.
 */
#include "incidents/exporttemplate/TdmNFIRS50.h"

#include "platform/data/StoredProc.h"

namespace fire {

TdmNFIRS50* dmNFIRS50 = nullptr;

namespace {

// The space at the end separates the table name from the WHERE clause joined on by setUp and the
// open methods.
const QString columns = QStringLiteral("SELECT ID, PARENTID, TYPEID, KEYNAME, KEYVALUE FROM "
                                       "NFIRSCONTROL ");

void setUp(Query& query, const char* name, const QString& databaseName, const QString& where)
{
    query.setObjectName(QLatin1String(name));
    query.setDatabaseName(databaseName);
    query.setSql(columns + where);
}

} // namespace

TdmNFIRS50::TdmNFIRS50(const QString& databaseName, QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmNFIRS50"));
    setUp(tqParent, "tqParent", databaseName, QStringLiteral("WHERE ID = :ID"));
    setUp(tqParentList, "tqParentList", databaseName,
          QStringLiteral("WHERE PARENTID = :ID ORDER BY PARENTID, ID"));
    setUp(tqCurrentItem, "tqCurrentItem", databaseName, QStringLiteral("WHERE ID = :ID"));
    setUp(tqCurrentItemList, "tqCurrentItemList", databaseName,
          QStringLiteral("WHERE TYPEID = :ID ORDER BY TYPEID, ID"));
    setUp(tqItems, "tqItems", databaseName,
          QStringLiteral("WHERE PARENTID = :ID ORDER BY PARENTID, ID"));
    tqElementTypes.setObjectName(QStringLiteral("tqElementTypes"));
    tqElementTypes.setDatabaseName(databaseName);
    tqElementTypes.setSql(
        QStringLiteral("SELECT DISTINCT ID, KEYNAME FROM NFIRSCONTROL WHERE TYPEID = 1 AND "
                       "KEYNAME IN ('ELEMENT', 'RECORDPARAMETER') ORDER BY ID"));
    usqlItems.describe({QStringLiteral("NFIRSCONTROL"),
                        {QStringLiteral("ID")},
                        {QStringLiteral("PARENTID"), QStringLiteral("TYPEID"),
                         QStringLiteral("KEYNAME"), QStringLiteral("KEYVALUE")}});
    tqItems.setUpdateObject(&usqlItems);
    tqItems.setDisplayLabels({{"KEYNAME", "Name"}, {"KEYVALUE", "Value"}});
    // Fills the key and the tree columns of a new row, so whoever appends one sets just its name
    // and value.
    tqItems.onNewRecord = [this](DataSet& items) { itemsNewRecord(items); };
}

TdmNFIRS50::~TdmNFIRS50()
{
    // Another module may have been registered meanwhile; its pointer must survive the end of this
    // one.
    if (dmNFIRS50 == this)
        dmNFIRS50 = nullptr;
}

void TdmNFIRS50::openOn(Query& query, int id)
{
    // Closed first so that open() runs the query again for the new id. The SQL must contain :ID.
    query.close();
    query.paramByName(QStringLiteral("ID")).setAsInteger(id);
    query.open();
}

void TdmNFIRS50::openParent(int id)
{
    openOn(tqParent, id);
}
void TdmNFIRS50::openCurrentItem(int id)
{
    openOn(tqCurrentItem, id);
}

void TdmNFIRS50::openParentList(int parentId)
{
    // Set on each call because openParentListRow leaves this query with a clause on ID instead.
    tqParentList.setSql(columns + QStringLiteral("WHERE PARENTID = :ID ORDER BY PARENTID, ID"));
    openOn(tqParentList, parentId);
}

void TdmNFIRS50::openCurrentItemList(int typeId)
{
    tqCurrentItemList.setSql(columns + QStringLiteral("WHERE TYPEID = :ID ORDER BY TYPEID, ID"));
    openOn(tqCurrentItemList, typeId);
}

void TdmNFIRS50::openParentListRow(int id)
{
    tqParentList.setSql(columns + QStringLiteral("WHERE ID = :ID"));
    openOn(tqParentList, id);
}

void TdmNFIRS50::openCurrentItemListRow(int id)
{
    // Narrows the list to one row until openCurrentItemList puts the clause on TYPEID back.
    tqCurrentItemList.setSql(columns + QStringLiteral("WHERE ID = :ID"));
    openOn(tqCurrentItemList, id);
}

void TdmNFIRS50::openItems(int parentId)
{
    tqItems.setSql(columns + QStringLiteral("WHERE PARENTID = :ID ORDER BY PARENTID, ID"));
    openOn(tqItems, parentId);
}

void TdmNFIRS50::openTypedItems(int parentId, int typeId)
{
    tqItems.setSql(columns + QStringLiteral("WHERE PARENTID = :ID AND TYPEID = :TYPEID "
                                            "ORDER BY ID"));
    // The parameter comes with the SQL just set, and openOn binds :ID alone, so TYPEID is bound
    // between the two.
    tqItems.paramByName(QStringLiteral("TYPEID")).setAsInteger(typeId);
    openOn(tqItems, parentId);
}

QStringList TdmNFIRS50::elementTypeNames()
{
    // Closing first makes the names come fresh from the table; elementTypeId then searches the
    // same rows.
    tqElementTypes.close();
    tqElementTypes.open();
    QStringList names;
    for (tqElementTypes.first(); !tqElementTypes.eof(); tqElementTypes.next())
        names << tqElementTypes.fieldByName(QStringLiteral("KEYNAME")).asString();
    return names;
}

int TdmNFIRS50::elementTypeId(const QString& name)
{
    if (!tqElementTypes.isOpen())
        tqElementTypes.open();
    // The first match wins: of two rows with the same name the lower ID is returned, as the query
    // sorts by ID. Case counts in the comparison.
    for (tqElementTypes.first(); !tqElementTypes.eof(); tqElementTypes.next())
        if (tqElementTypes.fieldByName(QStringLiteral("KEYNAME")).asString() == name)
            return tqElementTypes.fieldByName(QStringLiteral("ID")).asInteger();
    return 0;
}

int TdmNFIRS50::ParentId() const
{
    // 0 stands for no node, whether the query is closed or found no row.
    return tqParent.isOpen() && !tqParent.isEmpty()
               ? tqParent.fieldByName(QStringLiteral("ID")).asInteger()
               : 0;
}

int TdmNFIRS50::CurrentItemId() const
{
    return tqCurrentItem.isOpen() && !tqCurrentItem.isEmpty()
               ? tqCurrentItem.fieldByName(QStringLiteral("ID")).asInteger()
               : 0;
}

void TdmNFIRS50::itemsNewRecord(DataSet& items)
{
    const int parent = ParentId();
    const int current = CurrentItemId();
    // Under parent 4 the type is the element type chosen last, elsewhere the parent itself. With
    // parent 4, chosen type 7 and current item 20 the new row gets TYPEID 7 and PARENTID 20; with
    // parent 9 it gets TYPEID 9.
    int type = parent == ElementParent ? ElementTypeId : parent;
    // Tested last because it overrides both cases: under current item 2 a new row gets TYPEID 2
    // whatever the parent is.
    if (isTypeNode(current))
        type = current;
    items.fieldByName(QStringLiteral("ID"))
        .setAsInteger(
            StoredProc::nextId(tqItems.databaseName(), QStringLiteral("GET_NFIRSCONTROLID")));
    items.fieldByName(QStringLiteral("TYPEID")).setAsInteger(type);
    items.fieldByName(QStringLiteral("PARENTID")).setAsInteger(current);
}

} // namespace fire
