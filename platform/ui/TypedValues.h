#pragma once

class QWidget;

namespace fire {

// The first step of every OK, Apply, Save and Post: each bound control of the window hands
// the text it shows to its field, also a text refused before; a date picker of no field reads
// its typed text into its date, and an open cell editor of its grids hands its text to the
// cell (a cell's text its column cannot hold is refused there, the editor kept open), and a box
// held to a rule of its own checks its text; a new grid row nobody typed into is given up. A
// refusal is told once more (naming the box), the box is brought into view and given the focus with
// its text as typed, selected for retyping, and the window's action stops there, so that nothing
// closes over a value it dropped.
class TypedValues {
public:
    // True when every control's text is in its field.
    static bool take(QWidget* window);
    // Puts the focus on a control, bringing the tab pages that hold it to the front.
    static void focusOn(QWidget* control);
};

} // namespace fire
