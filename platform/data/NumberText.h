#pragma once

#include <QString>

namespace fire {

// The one form a number is typed and read in, whatever the user's locale: an optional minus sign,
// digits and a decimal point with no more decimals than the column keeps; never a group
// separator or a decimal comma ("1,000" and "12,5" are no numbers here, so neither becomes
// 1000 nor 125). A floating-point column also takes an exponent ("1.5e3").
class NumberText {
public:
    // The most decimals of any floating-point column; 0 for a whole number.
    static constexpr int AnyDecimals = -1;

    // The text (trimmed, not empty) is a number in that form with at most `decimals` decimals.
    static bool fits(const QString& text, int decimals);
};

} // namespace fire
