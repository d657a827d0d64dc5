/*
 * Adds up permit lines in one pass over the rows already read, and derives a line's permit number
 * from its permit's.
 */
#include "prevention/permits/PermitTotals.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <limits>
#include <stdexcept>

namespace fire {

PermitTotals PermitTotals::Of(const DataSet& lines, int skipLineId)
{
    PermitTotals totals;
    if (!lines.isOpen())
        return totals;
    const int key = lines.fieldByName(QStringLiteral("PERMIT_LIST_ID")).index();
    const int fee = lines.fieldByName(QStringLiteral("PERMITFEE")).index();
    const int date = lines.fieldByName(QStringLiteral("PERMITDATE")).index();
    // The sum is kept as whole ten-thousandths, so no rounding creeps in: a fee of 12.50 adds
    // 125000.
    std::int64_t units = 0;
    int firstKey = std::numeric_limits<int>::max();
    for (int row = 0; row < lines.recordCount(); ++row) {
        const int id = lines.valueAt(row, key).toInt();
        if (skipLineId != 0 && id == skipLineId)
            continue;
        ++totals.count;
        const QVariant value = lines.valueAt(row, fee);
        // A line without a fee still counts but adds nothing; a sum beyond 64 bits raises an error
        // instead of wrapping.
        if (!value.isNull() &&
            __builtin_add_overflow(units, Decimal::fromVariant(value, 4).rescaled(4).units(),
                                   &units))
            throw std::overflow_error("Arithmetic overflow");
        // Rows may come in any order: with keys 9, 4, 7 the date is that of 4.
        if (id < firstKey) {
            firstKey = id;
            totals.firstDate = lines.valueAt(row, date);
        }
    }
    totals.fee = Decimal(units, 4);
    return totals;
}

QString PermitTotals::BlanketPermitNo(const QString& permitNo)
{
    const QString number = permitNo.trimmed();
    if (number.isEmpty())
        return number;
    for (const QChar c : number)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return permitNo;
    qsizetype zeros = 0;
    // The last digit always stays, so "000" gives "0".
    while (zeros < number.size() - 1 && number.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return number.mid(zeros);
}

} // namespace fire
