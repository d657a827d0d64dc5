#include "prevention/investigations/InvFrameEntry.h"

#include "platform/ui/UserAction.h"

#include <QApplication>

namespace fire {

namespace {

bool inside(const QWidget* frame, const QWidget* control)
{
    return control && (control == frame || frame->isAncestorOf(control));
}

} // namespace

void InvFrameEntry::connect(QWidget* frame, std::function<void()> entered)
{
    QObject::connect(qApp, &QApplication::focusChanged, frame,
                     [frame, entered = std::move(entered)](QWidget* old, QWidget* now) {
                         if (inside(frame, now) && !inside(frame, old))
                             RunUserAction(entered);
                     });
}

void InvFrameEntry::disconnect(QWidget* frame)
{
    QObject::disconnect(qApp, &QApplication::focusChanged, frame, nullptr);
}

} // namespace fire
