#include "platform/ui/FireApplication.h"

#include "platform/ui/Messages.h"

#include <exception>
#include <QKeyEvent>
#include <QWidget>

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

QString& programTitle()
{
    static QString title;
    return title;
}

} // namespace

FireApplication::FireApplication(int& argc, char** argv) : QApplication(argc, argv) {}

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
    if (!helpKey) {
        // Owned by the application object, so it goes when the application does.
        helpKey = new HelpKey;
        helpKey->setParent(QCoreApplication::instance());
        QObject::connect(helpKey, &QObject::destroyed, []() { helpKey = nullptr; });
        QCoreApplication::instance()->installEventFilter(helpKey);
    }
    helpKey->handler = std::move(handler);
}

} // namespace fire
