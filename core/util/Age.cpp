/*
 * Counts completed years, or months below one year, by taking the calendar difference and stepping
 * back one when that anniversary is still ahead.
 */
#include "core/util/Age.h"

namespace fire {

std::optional<Age> Age::on(const QDate& birth, const QDate& day)
{
    const QDate date = day.isValid() ? day : QDate::currentDate();
    if (!birth.isValid() || birth > date)
        return std::nullopt;
    int years = date.year() - birth.year();
    if (birth.addYears(years) > date)
        --years;
    if (years >= 1)
        return Age{years, Unit::Years};
    // Born 20 November 2023, on 5 January 2024: 12 + 1 - 11 = 2, stepped back to 1.
    int months = (date.year() - birth.year()) * 12 + date.month() - birth.month();
    if (birth.addMonths(months) > date)
        --months;
    return Age{months, Unit::Months};
}

} // namespace fire
