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
    const QWidget* part = part_;
    if (!part || signalsBlocked() || part->signalsBlocked())
        return;
    QWidget* window = part->window();
    // A window hidden, closing or on its way out.
    if (!window->isVisible() || window->testAttribute(Qt::WA_WState_Hidden))
        return;
    // Only moves between controls of the part's window count; a move from or to another
    // window does not. The focus coming back from nowhere (the window activated again) is
    // taken as coming from where it was in this window, so only the window's first focus
    // in the part enters it.
    if (!now || now->window() != window || (old && old->window() != window))
        return;
    const QWidget* before = old ? old : lastInWindow_.data();
    lastInWindow_ = now;
    const bool wasInside = contains(before);
    const bool isInside = contains(now);
    if (!wasInside && !isInside)
        return;
    if (!wasInside)
        emit entered();
    else if (!isInside)
        emit left();
    if (old)
        emit moved(old, now);
}

} // namespace fire
