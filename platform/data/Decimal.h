#pragma once

#include <cstdint>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace fire {

// An exact NUMERIC/DECIMAL value: an integer count of 10^-scale units. 19.99 is {1999, 2}.
class Decimal {
public:
    Decimal() = default;
    Decimal(std::int64_t units, int scale) : units_(units), scale_(scale) {}

    std::int64_t units() const { return units_; }
    int scale() const { return scale_; }

    // The same value with another number of decimals, rounded half away from zero.
    Decimal rescaled(int scale) const;
    double toDouble() const;
    // Plain decimal text with exactly scale() decimals: "19.99", "-0.50", "7".
    QString toString() const;

    // Parses "19.99", "-3", "+.5", "1e2" is refused; ok tells whether the text was a number.
    static Decimal fromString(const QString& text, bool* ok = nullptr);
    static Decimal fromDouble(double value, int scale);
    // Converts a value of any numeric or text kind; ok is false when it is not a number.
    static Decimal fromVariant(const QVariant& value, int scale, bool* ok = nullptr);

    friend bool operator==(const Decimal& a, const Decimal& b);
    friend bool operator!=(const Decimal& a, const Decimal& b) { return !(a == b); }
    friend bool operator<(const Decimal& a, const Decimal& b);

private:
    std::int64_t units_ = 0;
    int scale_ = 0;
};

} // namespace fire

Q_DECLARE_METATYPE(fire::Decimal)
