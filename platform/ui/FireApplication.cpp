#include "platform/ui/FireApplication.h"

#include "platform/ui/ApplicationFilter.h"
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ReadOnlyBoxes.h"
#include "platform/ui/SelectOnEntry.h"
#include "platform/ui/WindowPlacement.h"

#include <exception>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace fire {

namespace {

const char* helpContextProperty = "helpContext";

// Watches every key press of the application for F1.
class HelpKey : public QObject {
public:
    FireApplication::HelpHandler handler;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !handler || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        for (auto* widget = static_cast<QWidget*>(watched); widget;
             widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
            const QVariant context = widget->property(helpContextProperty);
            if (context.isValid()) {
                handler(context.toInt(), widget->window());
                return true;
            }
        }
        return false;
    }
};

HelpKey* helpKey = nullptr;

// The window a modal window was opened from: the one the user was working in, or, when the
// activation has not reached it yet, the modal window that blocks all others.
QWidget* openerOf(const QWidget* shown)
{
    QWidget* active = QApplication::activeWindow();
    if (active && active != shown && active->isVisible())
        return active;
    QWidget* modal = QApplication::activeModalWidget();
    return modal != shown ? modal : nullptr;
}

// Watches every window of the application as it is shown: a modal one without an owner gets
// its opener, before the window system maps it, so it is placed above that window.
class ModalOwner : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !window->isModal() || !window->windowHandle())
            return false;
        QWindow* handle = window->windowHandle();
        if (!handle->transientParent()) {
            QWidget* opener = openerOf(window);
            if (opener && opener->windowHandle())
                handle->setTransientParent(opener->windowHandle());
        }
        // Once shown: the activation of a window not yet mapped would be lost.
        QTimer::singleShot(0, window, [window]() {
            if (!window->isVisible() || QApplication::activeWindow() == window)
                return;
            window->raise();
            window->activateWindow();
        });
        return false;
    }
};

ModalOwner* modalOwner = nullptr;

QString& programTitle()
{
    static QString title;
    return title;
}

} // namespace

FireApplication::FireApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    keepModalWindowsAboveTheirOpener();
    WindowPlacement::install();
    DiscardGuard::install();
    SelectOnEntry::install();
    ReadOnlyBoxes::install();
}

bool FireApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& exception) {
        Messages::showException(exception);
        return false;
    }
}

void FireApplication::setTitle(const QString& title)
{
    programTitle() = title;
}

QString FireApplication::title()
{
    return programTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : programTitle();
}

void FireApplication::setHelpHandler(HelpHandler handler)
{
    installApplicationFilter(helpKey, [] { return new HelpKey; })->handler = std::move(handler);
}

void FireApplication::keepModalWindowsAboveTheirOpener()
{
    installApplicationFilter(modalOwner, [] { return new ModalOwner; });
}

} // namespace fire
