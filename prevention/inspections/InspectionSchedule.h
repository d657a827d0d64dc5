#pragma once

#include "platform/data/Decimal.h"

#include <optional>
#include <QDateTime>
#include <QString>

namespace fire {

// The two numbers the inspection window works out: the next inspection date from the
// scheduling code, and the hours worked from the start and the finish.
class InspectionSchedule {
public:
    // The inspection date plus the code's number of months (0 when it is no number), at
    // midnight; a day past the month's end carries into the next month. None without an
    // inspection date.
    static std::optional<QDateTime> NextInspectionDate(const QDateTime& inspection,
                                                       const QString& schedulingCode);

    enum class HoursResult { Unchanged, Computed, FinishBeforeStart };
    struct Hours {
        HoursResult result = HoursResult::Unchanged;
        // Decimal hours to two places, seconds dropped: 2 h 30 min is 2.50.
        Decimal hours;
    };
    // Nothing to compute when either time is missing or lies exactly at midnight. The full
    // date-times count, so a finish on the next morning is later than an afternoon start;
    // a time kept without its date counts as a time of the start's day.
    static Hours HoursWorked(const QDateTime& start, const QDateTime& finish);
};

} // namespace fire
