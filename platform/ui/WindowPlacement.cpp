#include "platform/ui/WindowPlacement.h"

#include "platform/ui/ApplicationFilter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace fire {

namespace {

WindowPlacement* placementFilter = nullptr;

const QString pendingPlacementName = QStringLiteral("fire.pendingPlacement");

bool placeable(const QWidget* widget)
{
    if (!widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

// Without a display there is no screen to keep a window on (the offscreen platform's is a
// stand-in of its own size).
bool onARealScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The window the user opened this one from.
QWidget* openedFrom(const QWidget* window)
{
    if (QWidget* parent = window->parentWidget())
        return parent->window();
    if (const QWindow* handle = window->windowHandle())
        if (const QWindow* transient = handle->transientParent())
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->windowHandle() == transient)
                    return top;
    QWidget* active = QApplication::activeWindow();
    return active && active != window && active->isVisible() ? active : nullptr;
}

QRect availableAreaFor(const QWidget* window, const QWidget* opener)
{
    QScreen* screen = opener && opener->isVisible() ? opener->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins framedMargins(const QWidget* window)
{
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle ? handle->frameMargins() : QMargins();
}

// Made no larger than the room, and no smaller than its layout allows.
void fitInto(QWidget* window, const QSize& room)
{
    if (window->width() > room.width() || window->height() > room.height()) {
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        window->resize(window->size().boundedTo(room).expandedTo(least));
    }
}

// Where one window's frame goes, and putting it there once the window manager has framed
// the window: checked a few times a second until the frame stays where it belongs, for a
// short while only, so that the user's own moves are the user's.
class PendingPlacement : public QObject {
public:
    // Centred on the opener's frame as it is then, when there is one; else on the anchor, or
    // with its corner there.
    PendingPlacement(QWidget* window, QWidget* opener, QPoint anchor, bool centred)
        : QObject(window), window_(window), opener_(opener), anchor_(anchor), centred_(centred)
    {
        setObjectName(pendingPlacementName);
        timer_.setInterval(50);
        connect(&timer_, &QTimer::timeout, this, [this] { check(); });
        timer_.start();
    }

    // The frame of that size where it belongs.
    QRect target(const QSize& frame, const QRect& area) const
    {
        QRect rect(QPoint(0, 0), frame);
        const QWidget* opener = opener_;
        if (centred_ && opener && opener->isVisible())
            rect.moveCenter(opener->frameGeometry().center());
        else if (centred_)
            rect.moveCenter(anchor_);
        else
            rect.moveTopLeft(anchor_);
        return WindowPlacement::keptInside(rect, area);
    }

private:
    void check()
    {
        // Unframed for long: no window manager frames it; framed, it has had its time.
        if (++ticks_ > 60 || settled_ > 4 || !window_->isVisible()) {
            deleteLater();
            timer_.stop();
            return;
        }
        if (framedMargins(window_).isNull())
            return;
        const QRect area = availableAreaFor(window_, nullptr);
        fitInto(window_, area.size().shrunkBy(framedMargins(window_)));
        const QRect wanted = target(window_->frameGeometry().size(), area);
        if (window_->frameGeometry() == wanted || moves_ >= 3) {
            ++settled_;
            return;
        }
        settled_ = 0;
        ++moves_;
        window_->move(wanted.topLeft());
    }

    QWidget* window_;
    QPointer<QWidget> opener_;
    QPoint anchor_;
    bool centred_;
    QTimer timer_;
    int ticks_ = 0;
    int settled_ = 0;
    int moves_ = 0;
};

} // namespace

void WindowPlacement::install()
{
    installApplicationFilter(placementFilter, [] { return new WindowPlacement; });
}

QRect WindowPlacement::keptInside(const QRect& frame, const QRect& area)
{
    QRect inside = frame;
    if (inside.right() > area.right())
        inside.moveRight(area.right());
    if (inside.bottom() > area.bottom())
        inside.moveBottom(area.bottom());
    // The title bar and the left edge come first: they move and close the window.
    if (inside.left() < area.left())
        inside.moveLeft(area.left());
    if (inside.top() < area.top())
        inside.moveTop(area.top());
    return inside;
}

QRect WindowPlacement::placed(const QSize& frame, const QRect& opener, const QRect& area)
{
    QRect rect(QPoint(0, 0), frame);
    rect.moveCenter(opener.isValid() ? opener.center() : area.center());
    return keptInside(rect, area);
}

void WindowPlacement::place(QWidget* window)
{
    QWidget* opener = openedFrom(window);
    const QRect area = availableAreaFor(window, opener);
    if (area.isEmpty())
        return;
    // Not framed yet: as the window manager framed the opener, or the window framed last.
    QMargins margins = framedMargins(window);
    if (margins.isNull())
        margins = framedMargins(opener);
    if (margins.isNull())
        margins = lastMargins_;
    else
        lastMargins_ = margins;
    fitInto(window, area.size().shrunkBy(margins));
    // Placed by its own code (or shown before): kept there, inside the area. Else centred
    // on the opener's frame, or on the area.
    const bool own = window->testAttribute(Qt::WA_Moved);
    const bool fromOpener = opener && opener->isVisible() && opener != window;
    // A window shown again is placed afresh.
    delete window->findChild<QObject*>(pendingPlacementName, Qt::FindDirectChildrenOnly);
    auto* pending = new PendingPlacement(window, fromOpener && !own ? opener : nullptr,
                                         own ? window->pos() : area.center(), !own);
    // The frame's corner: a window's position includes its frame.
    window->move(pending->target(window->size().grownBy(margins), area).topLeft());
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // Before the window system maps it.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (placeable(window) && onARealScreen())
            place(window);
    }
    return false;
}

} // namespace fire
