#include "platform/data/Decimal.h"

#include <cmath>
#include <stdexcept>

namespace fire {

namespace {

std::int64_t power10(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

} // namespace

Decimal Decimal::rescaled(int scale) const
{
    if (scale == scale_)
        return *this;
    if (scale > scale_)
        return Decimal(units_ * power10(scale - scale_), scale);
    const std::int64_t divisor = power10(scale_ - scale);
    std::int64_t q = units_ / divisor;
    const std::int64_t r = units_ % divisor;
    if (2 * (r < 0 ? -r : r) >= divisor)
        q += units_ < 0 ? -1 : 1;
    return Decimal(q, scale);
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
        while (digits.size() <= scale_)
            digits.prepend(QLatin1Char('0'));
        digits.insert(digits.size() - scale_, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

Decimal Decimal::fromString(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    bool valid = false;
    std::int64_t units = 0;
    int scale = 0;
    bool negative = false;
    bool seenPoint = false;
    bool seenDigit = false;
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    valid = i < t.size();
    for (; valid && i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
        } else if (c.isDigit()) {
            seenDigit = true;
            if (units > (INT64_MAX - 9) / 10) {
                valid = false;
                break;
            }
            units = units * 10 + c.digitValue();
            if (seenPoint)
                ++scale;
        } else {
            valid = false;
        }
    }
    valid = valid && seenDigit;
    if (ok)
        *ok = valid;
    if (!valid)
        return Decimal();
    return Decimal(negative ? -units : units, scale);
}

Decimal Decimal::fromDouble(double value, int scale)
{
    return Decimal(static_cast<std::int64_t>(std::llround(value * std::pow(10.0, scale))), scale);
}

Decimal Decimal::fromVariant(const QVariant& value, int scale, bool* ok)
{
    if (ok)
        *ok = true;
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().rescaled(scale);
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return Decimal(value.toLongLong(), 0).rescaled(scale);
    case QMetaType::Bool:
        return Decimal(value.toBool() ? 1 : 0, 0).rescaled(scale);
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble(), scale);
    default: {
        bool parsed = false;
        const Decimal d = fromString(value.toString(), &parsed);
        if (ok)
            *ok = parsed;
        return parsed ? d.rescaled(scale) : Decimal(0, scale);
    }
    }
}

bool operator==(const Decimal& a, const Decimal& b)
{
    const int scale = std::max(a.scale_, b.scale_);
    return a.rescaled(scale).units_ == b.rescaled(scale).units_;
}

bool operator<(const Decimal& a, const Decimal& b)
{
    const int scale = std::max(a.scale_, b.scale_);
    return a.rescaled(scale).units_ < b.rescaled(scale).units_;
}

} // namespace fire
