#include "platform/ui/LeaveHook.h"

#include <QApplication>

namespace fire {

LeaveHook::LeaveHook(QWidget* part) : QObject(part), part_(part)
{
    connect(qApp, &QApplication::focusChanged, this, &LeaveHook::focusMoved);
}

LeaveHook* LeaveHook::of(QWidget* part)
{
    if (auto* hook = part->findChild<LeaveHook*>(QString(), Qt::FindDirectChildrenOnly))
        return hook;
    return new LeaveHook(part);
}

bool LeaveHook::contains(const QWidget* widget) const
{
    return widget && part_ && (widget == part_ || part_->isAncestorOf(widget));
}

void LeaveHook::focusMoved(QWidget* old, QWidget* now)
{
    if (!part_ || signalsBlocked() || part_->signalsBlocked())
        return;
    QWidget* window = part_->window();
    // A window hidden, closing or on its way out.
    if (!window->isVisible() || window->testAttribute(Qt::WA_WState_Hidden))
        return;
    // Only moves between controls of the part's window count.
    if (!old || !now || old->window() != window || now->window() != window)
        return;
    const bool wasInside = contains(old);
    const bool isInside = contains(now);
    if (!wasInside && !isInside)
        return;
    if (!wasInside)
        emit entered();
    else if (!isInside)
        emit left();
    emit moved(old, now);
}

} // namespace fire
