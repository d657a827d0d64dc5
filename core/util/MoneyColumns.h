#pragma once

#include <QString>

namespace fire {

class DataSet;

// Amounts of money show, and are typed over, with two decimals whatever the column's scale
// (NUMERIC(18,4) would show 35.5000, DOUBLE PRECISION 75). Every dataset reading a fee, cost
// or price marks its fields here once open, so the rule lives in one place.
class MoneyColumns {
public:
    static const QString format;

    static bool isMoney(const QString& fieldName);
    // Gives each money field of the opened dataset the two-decimal format.
    static void mark(DataSet& dataSet);
};

} // namespace fire
