#pragma once

#include <functional>
#include <QApplication>

namespace fire {

// The application object of every program of the suite. An exception escaping an event
// handler ends the user's action with the error box instead of ending the program.
class FireApplication : public QApplication {
    Q_OBJECT
public:
    FireApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The program's title, which names it in message captions. Kept apart from Qt's display
    // name: on X11 that is appended to every window caption, and captions must read exactly
    // as the windows give them. Without a title, the display name stands in.
    static void setTitle(const QString& title);
    static QString title();

    // Opens the help topic of a context number over a window.
    using HelpHandler = std::function<void(int context, QWidget* window)>;

    // F1 in any window of the running application: the widget with the keyboard focus, or
    // the nearest of its parents that declares a "helpContext" property, names the topic,
    // and the handler opens it. A window that declares none ignores the key. Works with any
    // QApplication, so tests get the same key as the program.
    static void setHelpHandler(HelpHandler handler);

    // Every modal window that opens without an owning window is given the window it was
    // opened from (the active window, else the topmost modal one) as its owner, and is
    // brought to the front: the window manager then keeps it above its opener instead of
    // leaving it behind. The application object does this from its start; any QApplication
    // (a test's) gets it from this call. Calling it again changes nothing.
    static void keepModalWindowsAboveTheirOpener();
};

} // namespace fire
