#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace fire {

// Uses a window's caption to describe the button under the mouse: entering a button shows
// the prefix and the button's hover text; moving over one of the background areas (a panel,
// a page, the page tabs) shows the window's own caption again. A disabled button describes
// nothing, as the background under it.
class HoverCaption : public QObject {
    Q_OBJECT

public:
    HoverCaption(QWidget* window, const QString& baseCaption, const QString& prefix);

    void addButton(QWidget* button, const QString& hoverText);
    void addBackground(QWidget* area);
    void showBase();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QString baseCaption_;
    QString prefix_;
};

} // namespace fire
