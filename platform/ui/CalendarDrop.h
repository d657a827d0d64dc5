#pragma once

class QDateTimeEdit;

namespace fire {

// Drops a date picker's calendar as a click on its arrow does: the picker offers no call of
// its own for it, and a click keeps every rule the picker applies to its popup.
class CalendarDrop {
public:
    // Nothing happens for a picker without a calendar popup or one that cannot be changed.
    static void drop(QDateTimeEdit* edit);
};

} // namespace fire
