#pragma once

#include <QString>

class QLineEdit;

namespace fire {

// A ZIP code is typed as its five digits; a shorter one is refused with one text wherever
// a window takes ZIP codes.
struct ZipCodeRule {
    static constexpr int Digits = 5;
    static QString TooShort();
    // A ZIP code of five digits that no ZIP_CODE row holds, refused by the box labelled so:
    // a window never keeps it as empty.
    static QString Unknown(const QString& zip, const QString& label);
    // The box takes digits only, as many as the column keeps (five; nine where the four
    // digits of the delivery route follow): a letter typed is never offered as a new ZIP.
    static void restrict(QLineEdit* box, int digits = Digits);
};

} // namespace fire
