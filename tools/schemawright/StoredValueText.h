#pragma once

#include "platform/data/firebird/FbTypes.h"

#include <QString>
#include <QVariant>

namespace fire {

// A stored value as the list of cleaned values writes it, as it was stored: an exact number
// with its decimals ("-5.00"), a floating point number in plain digits, the shortest that
// reads back as the same value of its column ("1000000000", never "1e+09"), NULL by name.
class StoredValueText {
public:
    static QString of(const QVariant& value, const fb::Column& column);
};

} // namespace fire
