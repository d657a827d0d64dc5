#include "incidents/data/PersonnelDetail.h"

#include "platform/data/DataSetHelpers.h"

#include <QStringList>

namespace fire {

namespace {

QString memberText(const QVariant& id)
{
    return id.isNull() ? QString() : QString::number(id.toLongLong());
}

} // namespace

void PersonnelDetail::setUp(const QString& database, const Kind& kind,
                            std::function<QVariant()> memberId)
{
    kind_ = kind;
    const QString table = QString::fromLatin1(kind.table);
    const QString key = QString::fromLatin1(kind.key);
    const QString order =
        *kind.order ? QStringLiteral(" ORDER BY ") + QLatin1String(kind.order) : QString();

    const QByteArray listName = QByteArray(kind.name) + "List";
    define(tqList, database, listName.constData(),
           QStringLiteral("SELECT * FROM %1 WHERE PERSONNELNO = :ID").arg(table) + order);
    tqList.beforeOpen = [this, memberId](DataSet&) {
        const QString id = memberText(memberId());
        tqList.paramByName(QStringLiteral("ID")).setValue(id.isEmpty() ? QVariant() : QVariant(id));
    };
    dsList.setDataSet(&tqList);

    QString edit = QStringLiteral("SELECT * FROM %1 WHERE PERSONNELNO = :PERSONNELNO").arg(table);
    if (kind.rows == Rows::ChosenInList)
        edit += QStringLiteral(" AND %1 = :%1").arg(key);
    define(tqEdit, database, kind.name, edit + order, true);
    tqEdit.setMasterSource(&dsList);
    QStringList columns =
        QString::fromLatin1(kind.columns).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    columns.prepend(QStringLiteral("PERSONNELNO"));
    usqlEdit.forTable(table, {key}, columns);
    editable(tqEdit, usqlEdit);
    tqEdit.onNewRecord = [database, kind, memberId](DataSet& ds) {
        field(ds, "PERSONNELNO").setValue(memberText(memberId()));
        field(ds, kind.key).setValue(nextKey(database, kind.procedure));
    };
    dsEdit.setDataSet(&tqEdit);
}

} // namespace fire
