#pragma once

#include <functional>
#include <QString>
#include <QWidget>

namespace fire::test {

// Acts on the next modal window that opens: the code under test calls exec(), the
// action runs inside that window's event loop (fill controls, press buttons) and the
// code under test continues when the window closes.
class ModalDriver {
public:
    using Action = std::function<void(QWidget* window)>;

    // Arms the driver; the action runs once, on the first modal window other than those
    // open now. Fails the test (QFAIL-style message on stderr) when none opens in time.
    static void onNextModal(Action action, int timeoutMs = 10000);
    // True when an armed action is still waiting for its window.
    static bool pending();

    // Control helpers: look a child up by object name (fails loudly when missing).
    static QWidget* child(QWidget* root, const QString& objectName);
    static void type(QWidget* root, const QString& objectName, const QString& text);
    static void click(QWidget* root, const QString& objectName);
};

} // namespace fire::test
