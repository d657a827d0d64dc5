/*
 * Turns a column name into a heading by splitting it at runs of underscores and white space.
 */
#include "platform/data/ColumnCaption.h"

#include <QRegularExpression>
#include <QStringList>

namespace fire {

QString columnCaption(const QString& columnName)
{
    static const QRegularExpression separators(QStringLiteral("[_\\s]+"));
    QStringList words;
    // Empty parts are skipped, so "_UNIT__NO" gives "Unit No" without stray blanks.
    for (const QString& word : columnName.split(separators, Qt::SkipEmptyParts))
        words << word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(QLatin1Char(' '));
}

} // namespace fire
