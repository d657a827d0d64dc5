#pragma once

class QWidget;

namespace fire {

// The button that closes a window dropping what was typed ("Cancel"). A box that refuses
// its text when it is left lets the focus go to it without a word: the click on it must
// close the window, not meet the refusal.
class CancelButton {
public:
    static bool is(const QWidget* widget);
    // The focus has just gone to a window's Cancel button (a box being left sees it there).
    static bool hasFocus();
};

} // namespace fire
