#pragma once

#include <QStringList>

namespace fire {

// A holder of one string list (the user's module ids, lists of the security windows).
class TSafeNamedStringList {
public:
    QStringList List;
};

} // namespace fire
