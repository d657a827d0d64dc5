/*
 * Watches the mouse events of registered widgets and sets the window title from them. addButton
 * stores the hover text as a property on the widget itself, and eventFilter reads it back; a
 * widget without that property restores the base caption.
 */
#include "shell/HoverCaption.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace fire {

namespace {

const char* hoverProperty = "fireHoverCaption";

} // namespace

HoverCaption::HoverCaption(QWidget* window, const QString& baseCaption, const QString& prefix)
    : QObject(window), window_(window), baseCaption_(baseCaption), prefix_(prefix)
{
}

void HoverCaption::addButton(QWidget* button, const QString& hoverText)
{
    button->setProperty(hoverProperty, hoverText);
    button->installEventFilter(this);
}

void HoverCaption::addBackground(QWidget* area)
{
    // Moves over the area itself, not over its children, reach the filter.
    area->setMouseTracking(true);
    area->installEventFilter(this);
}

void HoverCaption::showBase()
{
    window_->setWindowTitle(baseCaption_);
}

bool HoverCaption::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::MouseMove)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QVariant hover = widget->property(hoverProperty);
    if (hover.isValid() && widget->isEnabled())
        window_->setWindowTitle(prefix_ + hover.toString());
    else
        showBase();
    // The event is only observed; returning true would keep it from the widget.
    return false;
}

} // namespace fire
