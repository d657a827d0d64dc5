#pragma once

#include <QString>

namespace fire {

// A ZIP code is typed as its five digits; a shorter one is refused with one text wherever
// a window takes ZIP codes.
struct ZipCodeRule {
    static constexpr int Digits = 5;
    static QString TooShort();
};

} // namespace fire
