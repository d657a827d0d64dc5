#pragma once

#include <functional>
#include <QString>

class QWidget;

namespace fire {

// What a window would lose if it went now: whatever differs from what it showed when it was
// shown or last saved. A box's text not yet taken counts, and so does a dataset its bound
// controls or grids show that is being edited with changes or holds rows posted to its cache
// and not yet applied; rows and values the window made by itself while opening do not. The
// text of a cell being edited is written to its row first, so it counts as typed.
class UnsavedChanges {
public:
    static bool heldBy(QWidget* window);

    // What the window shows now is what it opened with: later changes count, these do not.
    // The guards call it once the window has been shown (after its own show handling).
    static void noteShown(QWidget* window);

    // What else the window would lose, beyond its datasets' rows (work stored only until the
    // window confirms it); heldBy counts it.
    static void alsoHeld(QWidget* window, std::function<bool()> held);

    // "The changes have not been saved.  Do you want to discard them?"
    static QString discardQuestion();
    // True when the window may go: nothing would be lost (`heldInstead` says so where given,
    // else heldBy), or the user chose to discard it. A failure to tell is shown and keeps it.
    static bool mayDiscard(QWidget* window, const QString& caption,
                           const std::function<bool()>& heldInstead = {});
};

} // namespace fire
