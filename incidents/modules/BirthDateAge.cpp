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
    setChanged(row, age, given->value);
    setChanged(row, months, given->unit == Age::Unit::Months ? 1 : 0);
    return given->value > 0;
}

} // namespace fire
