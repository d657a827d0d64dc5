#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace fire {

// Every window and dialog of the application opens with its frame (title bar and borders as
// the window manager draws them) inside the available area of its screen: centred on the
// window it was opened from where it fits there, else moved into the area; a window larger
// than the area is made as small as its layout allows, down to the area (its long pages
// scroll). A window its own code has placed keeps its place, moved into the area where it
// overlaps an edge. The window manager frames a window only once it is mapped, around the
// place asked for or a place of its own: the frame it reports then is put where it belongs.
// The user's own moves later are left alone.
class WindowPlacement : public QObject {
    Q_OBJECT

public:
    // From now on, for every window shown. Calling it again changes nothing.
    static void install();

    // The frame rectangle of a window whose frame is of the given size: centred on the
    // opener's frame (on the area without one), then moved into the area, its top-left
    // corner kept inside when it is larger.
    static QRect placed(const QSize& frame, const QRect& opener, const QRect& area);
    // The frame moved into the area with as little movement as possible.
    static QRect keptInside(const QRect& frame, const QRect& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowPlacement() = default;
    void place(QWidget* window);

    QMargins lastMargins_; // as the window manager framed a window last
};

} // namespace fire
