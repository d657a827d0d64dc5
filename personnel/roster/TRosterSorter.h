#pragma once

#include <QDateTime>
#include <QString>

namespace fire {

// The shift letter of a day under a repeating pattern: the start day gets the pattern's first
// letter, each later day the next, and after the last letter the pattern begins again.
class TRosterSorter {
public:
    // Calendar days count, not the time of day. Empty before the start day and for an empty
    // pattern. The whole pattern rotates, however long.
    static QString ShiftLetter(const QString& pattern, const QDateTime& startDate,
                               const QDateTime& date);
};

} // namespace fire
