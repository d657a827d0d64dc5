/*
 * Turns a birth date into a row's age columns; both early returns come before the first write, so
 * without a usable date the row stays unchanged.
 */
#include "incidents/modules/BirthDateAge.h"

#include "core/util/Age.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetHelpers.h"

namespace fire {

bool BirthDateAge::Apply(DataSet& row, const char* birth, const char* age, const char* months,
                         const QDate& day)
{
    const Field& dob = field(row, birth);
    if (dob.isNull())
        return false;
    const std::optional<Age> given = Age::on(dob.asDateTime().date(), day);
    if (!given)
        return false;
    const bool inMonths = given->unit == Age::Unit::Months;
    // A child of 7 months gives 0 and false here, but 7, flag 1 and true below.
    if (!months) {
        const int years = inMonths ? 0 : given->value;
        setChanged(row, age, years);
        return years > 0;
    }
    setChanged(row, age, given->value);
    setChanged(row, months, inMonths ? 1 : 0);
    return given->value > 0;
}

} // namespace fire
