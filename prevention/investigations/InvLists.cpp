/*
 * Turns query rows into "caption=value" entries, which are added behind whatever the list already
 * holds.
 */
#include "prevention/investigations/InvLists.h"

#include "core/util/TSafeNamedStringList.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"

namespace fire {

void InvLists::Numbered(TSafeNamedStringList& list, Query& rows, const char* key,
                        const QString& caption)
{
    int n = 0;
    // With the caption "Juvenile" and the keys 7 and 9 this adds "Juvenile 1=7" and "Juvenile
    // 2=9".
    for (rows.first(); !rows.eof(); rows.next())
        list.List.append(QStringLiteral("%1 %2=%3").arg(caption).arg(++n).arg(integer(rows, key)));
}

void InvLists::Named(TSafeNamedStringList& list, Query& rows,
                     const std::function<QString(const Query&)>& name,
                     const std::function<QString(const Query&)>& value)
{
    int unnamed = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        QString caption = name(rows);
        if (caption.isEmpty())
            caption = QStringLiteral("Unknown Name %1").arg(++unnamed);
        // Rows named "A", empty, "B", empty get the captions A, Unknown Name 1, B and Unknown Name
        // 2.
        list.List.append(caption + QLatin1Char('=') + value(rows));
    }
}

} // namespace fire
