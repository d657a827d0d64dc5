#include "core/codes/CodeColumns.h"

#include "platform/data/ColumnLength.h"

#include <QHash>

namespace fire {

namespace {

const QHash<QString, QStringList>& columnsByTitle()
{
    static const QHash<QString, QStringList> columns{
        {QStringLiteral("TRAINING SHIFT"), {QStringLiteral("TRAINING.SHIFT")}},
        {QStringLiteral("TRAINING TYPE"), {QStringLiteral("TRAINING.TRAININGTYPECDE")}},
        {QStringLiteral("TRAINING CATEGORY"), {QStringLiteral("TRAINING.TRAININGCATEGORYCDE")}},
        {QStringLiteral("TRAINING LOCATION"), {QStringLiteral("TRAINING.LOCATIONCDE")}},
    };
    return columns;
}

} // namespace

QStringList CodeColumns::of(const QString& title)
{
    return columnsByTitle().value(title.trimmed().toUpper());
}

int CodeColumns::longestCode(const QString& title, const QString& databaseName)
{
    int longest = 0;
    for (const QString& column : of(title)) {
        const int dot = int(column.indexOf(QLatin1Char('.')));
        const int length = ColumnLength::of(databaseName, column.left(dot), column.mid(dot + 1));
        if (length > 0 && (longest == 0 || length < longest))
            longest = length;
    }
    return longest;
}

} // namespace fire
