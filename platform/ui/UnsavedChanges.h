#pragma once

class QWidget;

namespace fire {

// What a window would lose if it went now: a box's text not yet taken, or a row of a dataset
// its bound controls or grids show being edited with changes. The text of a cell being edited
// is written to its row first, so it counts as typed.
class UnsavedChanges {
public:
    static bool heldBy(QWidget* window);
};

} // namespace fire
