#pragma once

#include <QObject>

class QStatusBar;
class QWidget;

namespace fire {

// Shows in a window's status bar the hint (status tip) of the control under the mouse, as
// long as the window lives: of a "short|long" hint its long part.
class StatusHints : public QObject {
    Q_OBJECT

public:
    static void showIn(QWidget* window, QStatusBar* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StatusHints(QWidget* window, QStatusBar* bar);

    QStatusBar* bar_;
};

} // namespace fire
