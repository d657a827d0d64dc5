/*
 * Sets up a numbered list below a parent query, tied to it by one or more key columns. The
 * parent's keys are copied by the same helper into the parameters before each open and into each
 * new row, so the rows read and the rows added belong to the same parent.
 */
#include "incidents/data/ModuleList.h"

#include "incidents/data/IncidentTable.h"
#include "incidents/data/ModuleTables.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"

#include <functional>

namespace fire {

void ModuleList::define(Query& parent) const
{
    const ModuleTable& described = ModuleTables::Get(QLatin1String(table));
    const QStringList keys = described.parentKeyColumns();
    const QStringList parentKeys = described.parentSourceKeyColumns();
    QStringList conditions;
    // Keys A and B give "( A = :A ) AND ( B = :B )"; at least one key is needed, or the WHERE
    // would stand empty.
    for (const QString& key : keys)
        conditions << QStringLiteral("( %1 = :%1 )").arg(key);
    fire::define(*query, parent.databaseName(), name,
                 QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3")
                     .arg(QLatin1String(table), conditions.join(QStringLiteral(" AND ")),
                          QLatin1String(described.number)),
                 true);
    const IncidentTable written{QString::fromLatin1(table), described.keyColumns(),
                                IncidentTable::Names(column)};
    written.attach(*query, *updates);
    // keys[i] pairs with parentKeys[i], so both lists need the same length and order. With no
    // parent row the keys are null, and as no row equals null the list opens empty. The parent is
    // held by reference and must outlive the handlers.
    const auto copyKeys = [keys, parentKeys, &parent](
                              const std::function<void(const QString&, const QVariant&)>& set) {
        const bool onParent = parent.isOpen() && !parent.isEmpty();
        for (qsizetype i = 0; i < keys.size(); ++i)
            set(keys[i], onParent ? parent.fieldByName(parentKeys[i]).value() : QVariant());
    };
    // The handlers hold the query's pointer and not this object, which may be gone when they run.
    Query* list = query;
    list->beforeOpen = [list, copyKeys](DataSet&) {
        copyKeys([list](const QString& key, const QVariant& value) {
            list->paramByName(key).setValue(value);
        });
    };
    list->onNewRecord = [list, copyKeys, number = described.number,
                         procedure = described.procedure](DataSet& row) {
        field(row, number).setValue(nextKey(list->databaseName(), procedure));
        copyKeys([&row](const QString& key, const QVariant& value) {
            row.fieldByName(key).setValue(value);
        });
    };
    if (codes)
        codeLookup(*query, "CODEDESC", column, *codes);
}

} // namespace fire
