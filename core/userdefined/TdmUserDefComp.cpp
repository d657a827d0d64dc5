/*
 * Keeps two editable queries, one on a type code's labels row and one on a single record's values,
 * pointed at the same database. SetDataBaseName comes first, then OpenType, then OpenRecord with
 * the LABEL_ID of the type's row. A new labels row gets just its key here, so its TYPE_CODE is
 * left to whoever appends it.
 */
#include "core/userdefined/TdmUserDefComp.h"

#include "core/userdefined/UserFieldColumns.h"
#include "core/util/DataHelpers.h"
#include "platform/data/DataSetHelpers.h"

#include <stdexcept>

namespace fire {

namespace {

QStringList valueColumns()
{
    QStringList columns{QStringLiteral("LABEL_ID"), QStringLiteral("TABLE_ID")};
    for (const UserFieldColumn& column : userFieldColumns)
        columns << column.valueColumn();
    return columns;
}

} // namespace

TdmUserDefComp::TdmUserDefComp(QObject* parent)
    : QObject(parent), dsLabels(&tqLabels), dsFields(&tqFields)
{
    setObjectName(QStringLiteral("dmUserDefComp"));
    // Parenting is what lets CloseAllDataSets and SetDataSetsDatabaseName find the queries, as
    // both search this object's children. The members are destroyed before the QObject base, so
    // they have left its child list by the time it deletes children.
    for (QObject* member : std::initializer_list<QObject*>{&tqLabels, &usqlLabels, &dsLabels,
                                                           &tqFields, &usqlFields, &dsFields})
        member->setParent(this);

    define(tqLabels, databaseName_, "tqLabels",
           QStringLiteral("SELECT * FROM USER_DEF_LABELS_VIEW WHERE TYPE_CODE = :TYPE_CODE"), true);
    editable(tqLabels, usqlLabels);
    usqlLabels.describe(
        {QStringLiteral("USER_DEF_LABELS"), {QStringLiteral("LABEL_ID")}, labelsRowColumns()});
    tqLabels.onNewRecord = [this](DataSet& row) {
        field(row, "LABEL_ID").setValue(nextKey(tqLabels.databaseName(), "GET_USER_DEF_ID"));
    };

    // One record's row: a type can hold a row for every record of its kind.
    define(tqFields, databaseName_, "tqFields",
           QStringLiteral("SELECT * FROM USER_DEF_FIELDS_VIEW WHERE LABEL_ID = :LABEL_ID AND "
                          "TABLE_ID = :TABLE_ID"),
           true);
    editable(tqFields, usqlFields);
    usqlFields.describe(
        {QStringLiteral("USER_DEF_FIELDS"), {QStringLiteral("ID")}, valueColumns()});
    // Both ids come from the parameters of the last OpenRecord, so an appended row matches the
    // query's own WHERE: after OpenRecord(7, 42) it gets LABEL_ID 7 and TABLE_ID 42.
    tqFields.onNewRecord = [this](DataSet& row) {
        field(row, "ID").setValue(nextKey(tqFields.databaseName(), "GET_USER_DEF_FIELDS_ID"));
        field(row, "LABEL_ID").setValue(tqFields.paramByName(QStringLiteral("LABEL_ID")).value());
        field(row, "TABLE_ID").setValue(tqFields.paramByName(QStringLiteral("TABLE_ID")).value());
    };
}

void TdmUserDefComp::SetDataBaseName(const QString& name)
{
    try {
        CloseAllDataSets(this);
        SetDataSetsDatabaseName(this, name);
    } catch (const std::exception&) {
        throw std::runtime_error("Failed to Assign the DataBasename");
    }
    // Reached only when the steps above succeeded; after a failure DataBaseName() still gives the
    // former name.
    databaseName_ = name;
}

void TdmUserDefComp::OpenType(const QString& typeCode)
{
    tqLabels.close();
    tqLabels.paramByName(QStringLiteral("TYPE_CODE")).setValue(typeCode);
    tqLabels.open();
}

void TdmUserDefComp::OpenRecord(int labelId, int tableId)
{
    tqFields.close();
    tqFields.paramByName(QStringLiteral("LABEL_ID")).setValue(labelId);
    tqFields.paramByName(QStringLiteral("TABLE_ID")).setValue(tableId);
    tqFields.open();
}

} // namespace fire
