#pragma once

#include <optional>
#include <QString>

namespace fire {

// A version text of numbers joined by dots ("1.10.2"), ordered number by number, a missing
// number counting as 0 ("1.1" equals "1.1.0").
class DottedVersion {
public:
    // Negative when a is older than b, 0 when the same, positive when newer; nothing when
    // either is not such a text (empty, letters, blanks inside).
    static std::optional<int> compare(const QString& a, const QString& b);
};

} // namespace fire
