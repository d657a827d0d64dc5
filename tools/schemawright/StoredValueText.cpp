/*
 * Turns a value read from the database into the text kept as a record of it, choosing the format
 * by the column's type.
 */
#include "tools/schemawright/StoredValueText.h"

#include <array>
#include <charconv>

namespace fire {

namespace {

template <typename Number> QString plainDigits(Number value)
{
    // The longest finite double takes fewer than 330 characters in fixed notation, so 400 always
    // suffices.
    std::array<char, 400> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                       std::chars_format::fixed);
    return QString::fromLatin1(digits.data(), written.ptr - digits.data());
}

} // namespace

QString StoredValueText::of(const QVariant& value, const fb::Column& column)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    // Narrowing first keeps the digits those of a float: 0.1 gives "0.1", not
    // "0.10000000149011612".
    if (column.type == fb::ColumnType::Float)
        return plainDigits(static_cast<float>(value.toDouble()));
    if (column.type == fb::ColumnType::Double)
        return plainDigits(value.toDouble());
    return value.toString();
}

} // namespace fire
