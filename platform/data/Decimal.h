#pragma once

#include <cstdint>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace fire {

// An exact NUMERIC/DECIMAL value: an integer count of 10^-scale units. 19.99 is {1999, 2}.
// A result that does not fit 64 bits of units raises DatabaseError ("Arithmetic overflow"),
// never a wrapped value.
class Decimal {
public:
    Decimal() = default;
    Decimal(std::int64_t units, int scale) : units_(units), scale_(scale) {}

    std::int64_t units() const { return units_; }
    int scale() const { return scale_; }

    // The same value with another number of decimals, rounded half away from zero.
    Decimal rescaled(int scale) const;
    // The units at scale 0 when they lie within [low, high]; raises the overflow otherwise.
    std::int64_t integerIn(std::int64_t low, std::int64_t high) const;
    double toDouble() const;
    // Plain decimal text with exactly scale() decimals: "19.99", "-0.50", "7".
    QString toString() const;

    // Parses "19.99", "-3", "+.5" ("1e2" is refused); ok tells whether the text was a
    // number. Decimals beyond what 64 bits hold are rounded off; too many digits before
    // the point raise the overflow.
    static Decimal fromString(const QString& text, bool* ok = nullptr);
    // Raises the overflow for a value out of range, infinity or NaN.
    static Decimal fromDouble(double value, int scale);
    // Converts a value of any numeric or text kind; ok is false when it is not a number.
    static Decimal fromVariant(const QVariant& value, int scale, bool* ok = nullptr);

    // True for integers, floating point values and Decimals.
    static bool isNumber(const QVariant& value);
    // Equality of two numbers by value: integers and Decimals exactly (a BIGINT never
    // passes through a double), floating point as double.
    static bool sameNumber(const QVariant& a, const QVariant& b);

    friend bool operator==(const Decimal& a, const Decimal& b);
    friend bool operator!=(const Decimal& a, const Decimal& b) { return !(a == b); }
    friend bool operator<(const Decimal& a, const Decimal& b);

private:
    std::int64_t units_ = 0;
    int scale_ = 0;
};

} // namespace fire

Q_DECLARE_METATYPE(fire::Decimal)
