#pragma once

#include "platform/data/Decimal.h"

#include <QString>
#include <QVariant>

namespace fire {

class DataSet;

// What a permit rolls up from its lines: how many there are, the sum of their fees in exact
// currency (4 decimals) and the issue date of the first line, the one with the lowest key.
struct PermitTotals {
    int count = 0;
    Decimal fee{0, 4};
    // Null without lines or when the first line has no date.
    QVariant firstDate;

    // Over the rows read of a lines dataset (PERMIT_LIST_ID, PERMITFEE, PERMITDATE), leaving
    // out the line keyed skipLineId; the cursor does not move.
    static PermitTotals Of(const DataSet& lines, int skipLineId = 0);
    // A line's permit number from its permit's: a number of digits loses its leading zeros
    // ("007" is "7"), any other number is kept as typed.
    static QString BlanketPermitNo(const QString& permitNo);
};

} // namespace fire
