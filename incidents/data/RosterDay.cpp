/*
 * Reads when a department's duty day starts and assigns moments to duty days by that time.
 */
#include "incidents/data/RosterDay.h"

#include "platform/data/Query.h"

namespace fire {

QTime RosterDay::ShiftStart(const QString& databaseName, const QString& fdid)
{
    // The incident's own department first; the table holds one row per department.
    Query shiftStart(databaseName,
                     QStringLiteral("SELECT SHIFT_START_DATE FROM ROSTER_METHOD "
                                    "ORDER BY CASE WHEN FDID = :FDID THEN 0 ELSE 1 END, "
                                    "FDID ROWS 1"));
    shiftStart.paramByName(QStringLiteral("FDID")).setValue(fdid.trimmed());
    shiftStart.open();
    if (shiftStart.isEmpty() || shiftStart.field(0).isNull())
        return QTime(0, 0);
    return shiftStart.field(0).asDateTime().time();
}

QDate RosterDay::Of(const QDateTime& moment, const QTime& shiftStart)
{
    const QDate day = moment.date();
    // Tested first, since 00:00 lies before a 07:00 start and would be moved back.
    if (moment.time() == QTime(0, 0))
        return day;
    // With a 07:00 start, 06:59 on the 5th belongs to the 4th, 07:00 to the 5th.
    return moment.time() < shiftStart ? day.addDays(-1) : day;
}

} // namespace fire
