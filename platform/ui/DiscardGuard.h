#pragma once

#include <QObject>

class QWidget;

namespace fire {

// Escape and the close box lose nothing unasked, in every window: when a window holds
// changes not saved (UnsavedChanges), the discard question is put first, and No keeps the
// window open. Watches the whole application, so a new window needs nothing of its own. The
// buttons a window offers (Cancel, Exit, close() from its code) keep their own behaviour;
// a window with a PendingEditsGuard asks its own question instead.
class DiscardGuard : public QObject {
    Q_OBJECT

public:
    // From now on, for every window. Calling it again changes nothing.
    static void install();

    // For a window whose close box saves what is typed: only Escape asks there.
    static void letCloseBoxSave(QWidget* window);
    static bool closeBoxSaves(const QWidget* window);
    // For a window that saves what is typed however it closes: nothing is lost, so neither
    // Escape nor the close box asks (a discard question there would save all the same).
    static void letEveryCloseSave(QWidget* window);
    static bool everyCloseSaves(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DiscardGuard() = default;
};

} // namespace fire
