#pragma once

#include <QDate>
#include <QVariant>

namespace fire {

// Whether a duty code's schedule (its start day and its frequency in days) falls on a day.
// Frequency 1 is every day whatever the start; no start day, or a frequency below 1, is no
// schedule at all. Otherwise the start day and every whole multiple of the frequency after
// it are due.
bool DutyFallsDue(const QVariant& startDay, const QVariant& frequency, QDate day);

} // namespace fire
