#pragma once

#include <QString>

namespace fire {

// Whether addresses or locations use a ZIP code, which then keeps its code: renaming or
// deleting it would leave their city and state blank.
class ZipCodeUse {
public:
    // The message refusing the change, naming the code and its users; empty when no
    // address or location uses it.
    static QString Refusal(const QString& databaseName, const QString& zipCode);
};

} // namespace fire
