#pragma once

#include <Qt>

class QAbstractButton;
class QWidget;

namespace fire {

// The one accept path of the data windows: a press of a window's OK, Apply, Save or Post
// button first takes every bound control's text into its field (TypedValues). When a text is
// refused the button's own action does not run: the window stays open with the focus on
// the refused box, however the window connected the button and whatever its action does.
//
// A bound control watches its window; the buttons are known by their names.
class AcceptButtons {
public:
    // Watches the window's accept buttons; once per window, later calls change nothing.
    static void watch(QWidget* window);
    // True for the name of an OK, Apply, Save or Post button.
    static bool isAcceptButton(const QAbstractButton* button);

    // The press going on takes the window's typed text itself, and tells a refusal once: the
    // focus went to one of the window's accept buttons (a click on OK), or Return goes to a
    // default accept button. A box left so leaves its refusal to that press.
    static bool hasFocus(const QWidget* window);
    // A box left by a click onto one of those buttons: that press reads the text and tells
    // a refusal. Tab onto OK is a leaving like any other: no press follows it.
    static bool clickedOnto(Qt::FocusReason reason, const QWidget* window);
    static bool returnPresses(const QWidget* window);
};

} // namespace fire
