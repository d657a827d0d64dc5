#pragma once

#include <functional>
#include <QString>

class QWidget;

namespace fire {

// What a window would lose if it went now: a box's text not yet taken, or a row of a dataset
// its bound controls or grids show being edited with changes. The text of a cell being edited
// is written to its row first, so it counts as typed.
class UnsavedChanges {
public:
    static bool heldBy(QWidget* window);

    // "The changes have not been saved.  Do you want to discard them?"
    static QString discardQuestion();
    // True when the window may go: nothing would be lost (`heldInstead` says so where given,
    // else heldBy), or the user chose to discard it. A failure to tell is shown and keeps it.
    static bool mayDiscard(QWidget* window, const QString& caption,
                           const std::function<bool()>& heldInstead = {});
};

} // namespace fire
