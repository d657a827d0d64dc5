/*
 * Helpers that set up queries and then read or write columns of the current row by literal name.
 * The setup calls build on one another: defineCodeLists goes through define, and codeLookups
 * through codeLookup to lookup. Names come in as plain C strings and are converted as Latin-1. The
 * readers differ in strictness: field raises on an unknown column, while text and integer fall
 * back to an empty string or 0.
 */
#include "platform/data/DataSetHelpers.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/data/UpdateSql.h"

namespace fire {

void define(Query& query, const QString& database, const char* name, const QString& sql,
            bool cached)
{
    query.setObjectName(QString::fromLatin1(name));
    query.setDatabaseName(database);
    query.setSql(sql);
    query.setCachedUpdates(cached);
}

void defineCodeLists(std::initializer_list<CodeList> lists, const char* orderBy)
{
    // orderBy is dereferenced, so it must not be null. "CODE" gives " ORDER BY CODE", whose
    // leading blank keeps it apart from the view name.
    const QString order =
        *orderBy ? QStringLiteral(" ORDER BY %1").arg(QLatin1String(orderBy)) : QString();
    for (const CodeList& list : lists)
        define(*list.query, fireDatabase, list.name,
               QStringLiteral("SELECT * FROM %1").arg(QLatin1String(list.view)) + order);
}

void editable(Query& query, UpdateSql& updates)
{
    query.setUpdateObject(&updates);
}

void lookup(Query& query, const char* name, const char* key, DataSet& source, const char* sourceKey,
            const char* result)
{
    query.addLookupField(QString::fromLatin1(name), QString::fromLatin1(key), &source,
                         QString::fromLatin1(sourceKey), QString::fromLatin1(result));
}

void codeLookup(Query& query, const char* name, const char* key, DataSet& codes)
{
    lookup(query, name, key, codes, "CODE", "DESCRIPTION");
}

void codeLookups(Query& query, std::initializer_list<CodeLookup> lookups)
{
    for (const CodeLookup& l : lookups)
        codeLookup(query, l.name, l.key, *l.codes);
}

void refuseOutside(Field& field, double minimum, double maximum)
{
    // The bounds are captured by value because the handler runs long after this call has returned.
    // Assigning it replaces a handler the field already had.
    field.onValidate = [minimum, maximum](Field& f, const QVariant& value) {
        // Null passes, so a column can still be cleared whatever the range.
        if (value.isNull())
            return;
        // Both bounds are inclusive: with 0 to 100, 100 passes and 100.5 raises.
        const double number = value.toDouble();
        if (number >= minimum && number <= maximum)
            return;
        const auto shown = [](double v) { return QString::number(v, 'g', 15); };
        throw DatabaseError(
            QStringLiteral(
                "'%1' is not a valid value for field '%2'. The allowed range is %3 to %4.")
                .arg(shown(number), f.label(), shown(minimum), shown(maximum)));
    };
}

int nextKey(const QString& database, const char* procedure)
{
    return StoredProc::nextId(database, QString::fromLatin1(procedure));
}

Field& field(const DataSet& dataSet, const char* name)
{
    return dataSet.fieldByName(QString::fromLatin1(name));
}

void setChanged(DataSet& dataSet, const char* name, const QVariant& value)
{
    Field& f = field(dataSet, name);
    // Nullness is compared first: null against null returns, null against 0 is written.
    if (f.isNull() == value.isNull() && (value.isNull() || f.value() == value))
        return;
    // Several calls in a row share one edit; posting is left to the caller.
    if (!dataSet.isEditing())
        dataSet.edit();
    value.isNull() ? f.clear() : f.setValue(value);
}

bool onRow(const DataSet& dataSet)
{
    return dataSet.isOpen() && !dataSet.isEmpty();
}

QString text(const DataSet& dataSet, const char* name)
{
    const Field* f = dataSet.findField(QString::fromLatin1(name));
    return f ? f->asString() : QString();
}

int integer(const DataSet& dataSet, const char* name)
{
    const Field* f = dataSet.findField(QString::fromLatin1(name));
    return f && !f->isNull() ? f->asInteger() : 0;
}

QString trimmedText(const DataSet& dataSet, const char* name)
{
    // Unlike text, this raises when an open dataset with a row lacks the column.
    return dataSet.isOpen() && !dataSet.isEmpty() ? field(dataSet, name).asString().trimmed()
                                                  : QString();
}

void openIfClosed(DataSet& data)
{
    if (!data.isOpen())
        data.open();
}

void reopen(DataSet& data)
{
    data.close();
    data.open();
}

void dropPendingChanges(Query& query)
{
    if (!query.isOpen())
        return;
    // The row edit ends first, so cancelUpdates runs with no edit in progress.
    if (query.isEditing())
        query.cancel();
    if (query.updatesPending())
        query.cancelUpdates();
}

} // namespace fire
