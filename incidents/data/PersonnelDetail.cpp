/*
 * Builds the list and edit queries of one kind of personnel record from its table description. The
 * list is bound to the member as it opens, and the edit query follows the list's current row
 * through dsList.
 */
#include "incidents/data/PersonnelDetail.h"

#include "platform/data/DataSetHelpers.h"

#include <QStringList>

namespace fire {

void PersonnelDetail::setUp(const QString& database, const Kind& kind,
                            std::function<QVariant()> memberId)
{
    kind_ = kind;
    const PersonnelTable& definition = *kind.table;
    const QString table = QString::fromLatin1(definition.table);
    const QString key = QString::fromLatin1(definition.key);
    const QString order =
        *kind.order ? QStringLiteral(" ORDER BY ") + QLatin1String(kind.order) : QString();

    const QByteArray listName = QByteArray(kind.name) + "List";
    define(tqList, database, listName.constData(),
           QStringLiteral("SELECT * FROM %1 WHERE PERSONNELNO = :ID").arg(table) + order);
    tqList.beforeOpen = [this, memberId](DataSet&) {
        tqList.paramByName(QStringLiteral("ID")).setValue(kind_.table->memberValue(memberId()));
    };
    dsList.setDataSet(&tqList);

    QString edit = QStringLiteral("SELECT * FROM %1 WHERE PERSONNELNO = :PERSONNELNO").arg(table);
    // For skills this adds AND SKILLSID = :SKILLSID, narrowing the edit set to the row chosen in
    // the list.
    if (kind.rows == Rows::ChosenInList)
        edit += QStringLiteral(" AND %1 = :%1").arg(key);
    define(tqEdit, database, kind.name, edit + order, true);
    tqEdit.setMasterSource(&dsList);
    definition.writeStatements(usqlEdit);
    editable(tqEdit, usqlEdit);
    // The captured reference is to the table description, not to the kind argument, so that
    // description has to outlive this object.
    tqEdit.onNewRecord = [database, &definition, memberId](DataSet& ds) {
        field(ds, definition.memberColumn).setValue(definition.memberValue(memberId()));
        field(ds, definition.key).setValue(nextKey(database, definition.procedure));
    };
    dsEdit.setDataSet(&tqEdit);
}

} // namespace fire
