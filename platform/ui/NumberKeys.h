#pragma once

class QLineEdit;

namespace fire {

class Field;

// A box of a number column takes at the key only what the column can hold: digits, one
// leading sign, and a decimal point with as many decimals as its scale allows; letters and
// thousands separators are never typed into a whole number.
class NumberKeys {
public:
    // Gives the box the keys of the field's column; a box of no number column, one with an
    // input mask or a validator of its window's own, is left as it is.
    static void fit(QLineEdit* box, const Field* field);
    // The field holds a number (whole, fixed-point or floating).
    static bool isNumber(const Field& field);
};

} // namespace fire
