/*
 * Turns a kind's column list into the select and the three update statements of its datasets. The
 * constructor splits each entry into a view name and a base column, writeThrough builds insert,
 * modify and delete from those pairs, and defineQuery attaches them to a query over the view. Rows
 * are read through the view but written straight to the base table, so the SQL names base columns
 * while its parameters carry view names. The static functions at the end each hold one shared
 * constant instance. Kinds that write to the same table also share its key column and key
 * procedure.
 */
#include "services/equipment/EquipmentView.h"

#include "core/util/MoneyColumns.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

namespace fire {

namespace {

const QString equipmentTable = QStringLiteral("EQUIPMENT");
const QString detailTable = QStringLiteral("EQUIPMENT_DETAIL");

const char* const itemKey = "GET_EQUIPMENT_ID";
const char* const detailKey = "GET_EQUIPMENT_DETAIL_ID";

// What every item kind writes.
QStringList itemColumns()
{
    // The key has to be in the list: the insert writes only listed columns, so a drawn ID left out
    // here would not reach the table.
    return {"ID", "TYPE_CODE", "FDID", "EQUIPMENT_LOCATION_ID", "PART_ID", "DESCRIPTION"};
}

// Counted, costed and issued stock: inventory items and hoses.
QStringList stockColumns()
{
    return {"QUANTITY",    "ITEM_UNIT",        "UNIT_COST",   "TOTAL_COST",
            "COMPARTMENT", "COMPARTMENT_ITEM", "DATE_ISSUED", "DATE_RETURNED"};
}

// Service dates, type, make and measures of inventory items and hoses.
QStringList serviceColumns()
{
    return {"DATE_PURCHASED",
            "DATE_IN_SERVICE",
            "DATE_OUT_OF_SERVICE",
            "RETIREMENT_DATE",
            "EQUIPMENT_TYPE_CODE",
            "BRAND",
            "ITEM_LENGTH",
            "UNIT_OF_LENGTH",
            "ITEM_SIZE",
            "SIZE_UNIT",
            "MANUFACTURERS_PART_NUMBER",
            "MANUFACTURER_NAME",
            "MANUFACTURE_DATE"};
}

// The columns every detail kind writes before its own.
QStringList detailColumns(const QStringList& own)
{
    // DETAIL_ID is the row's own key, while ID is the item it belongs to. Only the entries in own
    // may rename a column; the five around them keep their base names.
    return QStringList{QStringLiteral("DETAIL_ID"), QStringLiteral("ID"),
                       QStringLiteral("TYPE_CODE"), QStringLiteral("DETAIL_TYPE_CODE")} +
           own + QStringList{QStringLiteral("COMMENTS")};
}

} // namespace

EquipmentView::EquipmentView(QString view, QString table, QString key, const char* keyProcedure,
                             const QStringList& columns)
    : view_(std::move(view)), table_(std::move(table)), key_(std::move(key)),
      keyProcedure_(keyProcedure)
{
    for (const QString& column : columns) {
        // "TEST_DATE=DATE_OCCURRED" has its equals sign at index 9 and splits into view TEST_DATE
        // and base DATE_OCCURRED. A plain "BRAND" gives -1 and serves as both names.
        const qsizetype equals = column.indexOf(QLatin1Char('='));
        if (equals < 0)
            columns_.append({column, column});
        else
            columns_.append({column.left(equals), column.mid(equals + 1)});
    }
}

// One pass over columns_ fills the lists, so the nth base column and the nth value belong to the
// same pair. The insert relies on that order.
void EquipmentView::writeThrough(UpdateSql& updates) const
{
    QStringList bases;
    QStringList values;
    QStringList assignments;
    // The key's name is used for the base column and for the parameter alike, and defineQuery
    // looks the field up by it too, so a key column cannot be renamed by its view.
    QStringList unchanged{QStringLiteral("%1 = :OLD_%1").arg(key_)};
    for (const Column& c : columns_) {
        bases << c.base;
        values << QLatin1Char(':') + c.view;
        // For "ID_NUMBER=MODEL_NUMBER" this gives "MODEL_NUMBER = :ID_NUMBER", and the check below
        // gives "MODEL_NUMBER IS NOT DISTINCT FROM :OLD_ID_NUMBER".
        assignments << QStringLiteral("%1 = :%2").arg(c.base, c.view);
        // IS NOT DISTINCT FROM also matches null with null. With a plain equals sign, a row read
        // with an empty BRAND would match nothing and could not be saved or deleted.
        if (c.base != key_)
            unchanged << QStringLiteral("%1 IS NOT DISTINCT FROM :OLD_%2").arg(c.base, c.view);
    }
    const QString where = unchanged.join(QStringLiteral(" AND "));
    updates.insertSql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table_, bases.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    updates.modifySql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(table_, assignments.join(QStringLiteral(", ")), where);
    updates.deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table_, where);
}

void EquipmentView::defineQuery(Query& query, UpdateSql& updates, const char* name,
                                const QString& clause) const
{
    // The clause follows the view name directly, so it has to bring its own leading space, as in "
    // WHERE ID = :ID".
    define(query, fireDatabase, name, QStringLiteral("SELECT * FROM %1%2").arg(view_, clause),
           true);
    writeThrough(updates);
    editable(query, updates);
    query.afterOpen = [](DataSet& rows) { MoneyColumns::mark(rows); };
    // The handler copies the key name and the procedure pointer, so it does not depend on this
    // object. The procedure's text itself must outlive the query, as the string literals used here
    // do.
    query.onNewRecord = [key = key_, procedure = keyProcedure_](DataSet& rows) {
        rows.fieldByName(key).setValue(nextKey(fireDatabase, procedure));
    };
}

const EquipmentView& EquipmentView::inventory()
{
    // Built on the first call and kept until the program ends, so callers may store its address,
    // as TdmEquipment does in its list of item kinds.
    static const EquipmentView view(
        QStringLiteral("INVENTORY_VIEW"), equipmentTable, QStringLiteral("ID"), itemKey,
        itemColumns() + stockColumns() + QStringList{"DATE_EXPIRED"} + serviceColumns() +
            QStringList{"MAKE_NAME", "MODEL_NUMBER", "ASSET_NUMBER"});
    return view;
}

const EquipmentView& EquipmentView::hoses()
{
    // A hose's ID_NUMBER lands in MODEL_NUMBER, the column that inventory and breathing apparatus
    // write under its own name.
    static const EquipmentView view(
        QStringLiteral("HOSES_VIEW"), equipmentTable, QStringLiteral("ID"), itemKey,
        itemColumns() + stockColumns() + serviceColumns() +
            QStringList{"ID_NUMBER=MODEL_NUMBER", "ASSET_NUMBER", "RATING_CODE",
                        "COUPLING_TYPE_CODE", "DATE_RECOUPLED", "EQUIPMENT_COMMENTS"});
    return view;
}

const EquipmentView& EquipmentView::breathing()
{
    // Takes no stockColumns: there is no quantity or unit cost here, and TOTAL_COST is written as
    // a value of its own. COMMENTS lands in EQUIPMENT_COMMENTS, the column hoses write without
    // renaming.
    static const EquipmentView view(
        QStringLiteral("BREATHING_APPARATUS_VIEW"), equipmentTable, QStringLiteral("ID"), itemKey,
        itemColumns() + QStringList{"TOTAL_COST", "DATE_PURCHASED", "DATE_IN_SERVICE",
                                    "DATE_OUT_OF_SERVICE", "RETIREMENT_DATE",
                                    "APPARATUS_TYPE_CODE=EQUIPMENT_TYPE_CODE", "BRAND",
                                    "SERIAL_NUMBER=MANUFACTURERS_PART_NUMBER", "MANUFACTURER_NAME",
                                    "MAKE_NAME", "MODEL_NUMBER", "ASSET_NUMBER", "REGULATOR_NUMBER",
                                    "REBUILD_INTERVAL", "COMMENTS=EQUIPMENT_COMMENTS"});
    return view;
}

const EquipmentView& EquipmentView::hoseTests()
{
    // PRESSURE is kept in DESCRIPTION_1, where a breathing rebuild keeps its PART_NUMBER, so that
    // column can only be read together with the kind of the detail.
    static const EquipmentView view(QStringLiteral("HOSE_TESTING_VIEW"), detailTable,
                                    QStringLiteral("DETAIL_ID"), detailKey,
                                    detailColumns({"TEST_DATE=DATE_OCCURRED", "ACTION_TAKEN_CODE",
                                                   "PERFORMED_BY_ID", "PRESSURE=DESCRIPTION_1"}));
    return view;
}

const EquipmentView& EquipmentView::hoseMoves()
{
    static const EquipmentView view(
        QStringLiteral("HOSE_TRACKING_VIEW"), detailTable, QStringLiteral("DETAIL_ID"), detailKey,
        detailColumns({"DATE_OCCURRED", "REASON_CODE=ACTION_TAKEN_CODE", "PERFORMED_BY_ID",
                       "LOCATION_MOVED_FROM", "LOCATION_MOVED_TO"}));
    return view;
}

const EquipmentView& EquipmentView::breathingTests()
{
    static const EquipmentView view(
        QStringLiteral("BREATHING_TEST_VIEW"), detailTable, QStringLiteral("DETAIL_ID"), detailKey,
        detailColumns({"TEST_DATE=DATE_OCCURRED", "TEST_CODE=ACTION_TAKEN_CODE",
                       "TESTED_BY_ID=PERFORMED_BY_ID"}));
    return view;
}

const EquipmentView& EquipmentView::breathingRebuilds()
{
    static const EquipmentView view(
        QStringLiteral("BREATHING_REBUILD_VIEW"), detailTable, QStringLiteral("DETAIL_ID"),
        detailKey,
        detailColumns({"REBUILD_DATE=DATE_OCCURRED", "REBUILD_CODE=ACTION_TAKEN_CODE",
                       "PERFORMED_BY_ID", "COST", "PART_NUMBER=DESCRIPTION_1"}));
    return view;
}

const EquipmentView& EquipmentView::inventoryMaintenance()
{
    static const EquipmentView view(
        QStringLiteral("INVENTORY_MAINTENANCE_VIEW"), detailTable, QStringLiteral("DETAIL_ID"),
        detailKey,
        detailColumns({"DATE_OCCURRED", "ACTION_TAKEN_CODE", "PERFORMED_BY_ID", "COST"}));
    return view;
}

const EquipmentView& EquipmentView::locations()
{
    // Locations have a table, key and key procedure of their own and take neither the item nor the
    // detail columns.
    static const EquipmentView view(
        QStringLiteral("EQUIPMENT_LOCATION_VIEW"), QStringLiteral("EQUIPMENT_LOCATION"),
        QStringLiteral("EQUIPMENT_LOCATION_ID"), "GET_EQUIPMENT_LOCATION_ID",
        {"EQUIPMENT_LOCATION_ID", "LOCATION_TYPE_CODE", "LOCATION_DESCRIPTION"});
    return view;
}

} // namespace fire
