/*
 * Joins the trimmed name parts; the comma follows even an empty last name, so three blank names
 * give ", ".
 */
#include "prevention/inspections/ContactDisplayName.h"

namespace fire {

QString ContactDisplayName(const QString& last, const QString& first, const QString& middle)
{
    QString name = last.trimmed() + QStringLiteral(", ");
    if (!first.trimmed().isEmpty())
        name += first.trimmed() + QLatin1Char(' ');
    if (!middle.trimmed().isEmpty())
        name += middle.trimmed();
    return name;
}

} // namespace fire
