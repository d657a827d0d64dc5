/*
 * Does exact decimal arithmetic on a 64-bit count of units and a scale, with 128-bit intermediates
 * so that a result is checked before it is narrowed. Text, doubles and variants are turned into
 * units here. Variants other than floating point ones are first read at their own scale and then
 * brought to the wanted one by rescaled(), which holds the rounding rule. A number out of range
 * raises the overflow error, while text that is no number is reported through the ok flag.
 * Comparisons bring both sides to the larger scale first, so 1.50 equals 1.5.
 */
#include "platform/data/Decimal.h"

#include "platform/data/DatabaseError.h"

#include <cmath>
#include <limits>

namespace fire {

namespace {

using Wide = __int128;

constexpr int maxScale = 38;     // 10^38 still fits the 128-bit intermediate
constexpr int maxTextScale = 18; // the most decimals a NUMERIC column has

// Holds for n up to maxScale; a greater power would overflow the 128 bits. A negative n gives 1.
Wide power10(int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// A QVariant holding a Decimal reads as its plain text, as every other number does: a value
// passed on as text never loses its digits.
[[maybe_unused]] const bool convertsToText = [] {
    // Runs once while the program's static objects are set up; the constant exists only to make
    // that happen.
    QMetaType::registerConverter<Decimal, QString>(&Decimal::toString);
    return true;
}();

bool fitsInt64(Wide v)
{
    return v >= std::numeric_limits<std::int64_t>::min() &&
           v <= std::numeric_limits<std::int64_t>::max();
}

[[noreturn]] void overflow(const QString& value)
{
    throw DatabaseError::arithmeticOverflow(
        QStringLiteral("the value %1 does not fit a 64-bit number").arg(value));
}

// The value in units of 10^-scale, exactly; both scales are small (at most maxScale).
Wide unitsAt(const Decimal& d, int scale)
{
    // Needs a scale no smaller than the value's own: a smaller one would return the units
    // unchanged. 1.5 at scale 3 is 15 * 10^2 = 1500.
    return static_cast<Wide>(d.units()) * power10(scale - d.scale());
}

// ULongLong is left out on purpose: its upper half does not fit a signed 64-bit number, so callers
// treat it separately.
bool isInteger(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

} // namespace

Decimal Decimal::rescaled(int scale) const
{
    if (scale == scale_)
        return *this;
    if (scale < 0 || scale > maxScale || scale_ < 0 || scale_ > maxScale)
        overflow(toString());
    if (scale > scale_) {
        const Wide units = unitsAt(*this, scale);
        if (!fitsInt64(units))
            overflow(toString());
        return Decimal(static_cast<std::int64_t>(units), scale);
    }
    // Fewer decimals mean a division by at least 10, so the result always fits and needs no check.
    const Wide divisor = power10(scale_ - scale);
    Wide q = units_ / divisor;
    const Wide r = units_ % divisor;
    // Division truncates toward zero and the remainder keeps the sign of the units, hence its
    // magnitude is tested and the step follows the sign. 19.95 at scale 1: 1995 / 10 is 199
    // remainder 5, and 2 * 5 >= 10 makes it 200, which is 20.0. -19.95 becomes -20.0.
    if (2 * (r < 0 ? -r : r) >= divisor)
        q += units_ < 0 ? -1 : 1;
    return Decimal(static_cast<std::int64_t>(q), scale);
}

std::int64_t Decimal::integerIn(std::int64_t low, std::int64_t high) const
{
    // Rounding comes before the range test, so 32767.5 becomes 32768 and is refused when high is
    // 32767.
    const std::int64_t units = rescaled(0).units();
    if (units < low || units > high)
        throw DatabaseError::arithmeticOverflow(
            QStringLiteral("the value %1 is out of range").arg(toString()));
    return units;
}

double Decimal::toDouble() const
{
    return static_cast<double>(units_) / static_cast<double>(power10(scale_));
}

QString Decimal::toString() const
{
    const bool negative = units_ < 0;
    // Work on the unsigned magnitude so that the smallest int64 prints too.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units_) : static_cast<std::uint64_t>(units_);
    QString digits = QString::number(magnitude);
    if (scale_ > 0) {
        // Leaves at least one digit before the point: 5 units at scale 2 grow from "5" to "005"
        // and print as "0.05".
        while (digits.size() <= scale_)
            digits.prepend(QLatin1Char('0'));
        digits.insert(digits.size() - scale_, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

Decimal Decimal::fromString(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    // Every early return below leaves ok false and gives zero. Too many whole digits raise the
    // error instead, whether or not ok was passed.
    if (ok)
        *ok = false;
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    // The magnitude may reach 2^63 for the smallest int64.
    const Wide limit = static_cast<Wide>(std::numeric_limits<std::int64_t>::max()) + negative;
    Wide units = 0;
    int scale = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    bool dropping = false; // decimals past what fits are rounded off
    bool roundUp = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (!c.isDigit() || c.digitValue() < 0)
            return Decimal();
        seenDigit = true;
        const int digit = c.digitValue();
        // Only the first digit dropped decides the rounding. Later ones are still checked above,
        // so a stray letter after them refuses the text.
        if (dropping)
            continue;
        const Wide next = units * 10 + digit;
        // Whole digits cannot be given up, so running out of room before the point is an overflow.
        // After the point it only ends the precision.
        if (next > limit || (seenPoint && scale == maxTextScale)) {
            if (!seenPoint)
                overflow(text.trimmed());
            dropping = true;
            roundUp = digit >= 5;
            continue;
        }
        units = next;
        if (seenPoint)
            ++scale;
    }
    // Refuses empty text, a lone sign and a lone point; "5." passes as 5.
    if (!seenDigit)
        return Decimal();
    if (roundUp) {
        ++units;
        // Rounding up can step just past the limit, and one more decimal is then given up.
        // "922337203685477580.78" stops at 9223372036854775807 with scale 1, the 8 raises it to
        // ...808, and the division leaves 922337203685477581 with scale 0. Without a decimal to
        // give up, as in "9223372036854775807.5", it overflows.
        if (units > limit) {
            if (scale == 0)
                overflow(text.trimmed());
            units = (units + 5) / 10;
            --scale;
        }
    }
    if (negative)
        units = -units;
    if (!fitsInt64(units))
        overflow(text.trimmed());
    if (ok)
        *ok = true;
    return Decimal(static_cast<std::int64_t>(units), scale);
}

Decimal Decimal::fromDouble(double value, int scale)
{
    // The product may fall a hair beside the whole number of units, and rounding settles it. The
    // range must be tested before the cast below, which is undefined for a double that does not
    // fit.
    const double scaled = std::round(value * std::pow(10.0, scale));
    // 2^63 is exact as a double; anything from it up does not fit.
    if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0 ||
        scaled < -9223372036854775808.0)
        overflow(QString::number(value, 'g', 17));
    return Decimal(static_cast<std::int64_t>(scaled), scale);
}

Decimal Decimal::fromVariant(const QVariant& value, int scale, bool* ok)
{
    // Holds for the numeric branches, which either convert or raise; only the text branch can set
    // it to false.
    if (ok)
        *ok = true;
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().rescaled(scale);
    if (isInteger(value))
        return Decimal(value.toLongLong(), 0).rescaled(scale);
    switch (value.metaType().id()) {
    case QMetaType::ULongLong: {
        const qulonglong u = value.toULongLong();
        if (u > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max()))
            overflow(QString::number(u));
        return Decimal(static_cast<std::int64_t>(u), 0).rescaled(scale);
    }
    case QMetaType::Bool:
        return Decimal(value.toBool() ? 1 : 0, 0).rescaled(scale);
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble(), scale);
    // Every other type is read through its text, so an empty variant is not a number and gives
    // zero at the wanted scale. "2.345" at scale 2 parses to 2345 units with scale 3 and rounds to
    // 2.35.
    default: {
        bool parsed = false;
        const Decimal d = fromString(value.toString(), &parsed);
        if (ok)
            *ok = parsed;
        return parsed ? d.rescaled(scale) : Decimal(0, scale);
    }
    }
}

// A Bool is not counted as a number here, although fromVariant() converts it to 0 or 1.
bool Decimal::isNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return isInteger(v) || v.metaType() == QMetaType::fromType<Decimal>();
    }
}

bool Decimal::sameNumber(const QVariant& a, const QVariant& b)
{
    auto isFloating = [](const QVariant& v) {
        return v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float;
    };
    if (isFloating(a) || isFloating(b)) {
        auto asDouble = [](const QVariant& v) {
            return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toDouble()
                                                                  : v.toDouble();
        };
        return asDouble(a) == asDouble(b);
    }
    auto beyondInt64 = [](const QVariant& v) {
        return v.metaType().id() == QMetaType::ULongLong &&
               v.toULongLong() > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max());
    };
    // Such a value exceeds whatever a signed 64-bit number or a Decimal's units can hold, so it
    // can equal only another of its kind. It must not reach toLongLong() below.
    if (beyondInt64(a) || beyondInt64(b))
        return beyondInt64(a) && beyondInt64(b) && a.toULongLong() == b.toULongLong();
    auto exact = [](const QVariant& v) {
        return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>()
                                                              : Decimal(v.toLongLong(), 0);
    };
    return exact(a) == exact(b);
}

bool operator==(const Decimal& a, const Decimal& b)
{
    const int scale = std::max(a.scale_, b.scale_);
    return unitsAt(a, scale) == unitsAt(b, scale);
}

bool operator<(const Decimal& a, const Decimal& b)
{
    const int scale = std::max(a.scale_, b.scale_);
    return unitsAt(a, scale) < unitsAt(b, scale);
}

} // namespace fire
