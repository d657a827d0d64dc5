#pragma once

#include <QPalette>

class QWidget;

namespace fire {

// A control a window's rule locks: disabled and painted in the colour of its lock (the
// button face, the menu), and white again when the rule releases it.
class LockedControl {
public:
    static void set(QWidget* control, bool locked, QPalette::ColorRole lockedColour);
};

} // namespace fire
