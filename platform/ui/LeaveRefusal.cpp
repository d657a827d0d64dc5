/*
 * Runs a box's check when the focus leaves it, and again for a whole window on request. A check
 * answers with the refusal text, or empty text to accept; a refusal is shown before the focus is
 * put back on the box.
 */
#include "platform/ui/LeaveRefusal.h"

#include "platform/ui/CancelButton.h"
#include "platform/ui/LeaveHook.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TypedValues.h"

#include <QWidget>

namespace fire {

LeaveRefusal::LeaveRefusal(QWidget* box, Check check)
    : QObject(box), box_(box), check_(std::move(check))
{
    connect(LeaveHook::of(box), &LeaveHook::left, this, &LeaveRefusal::left);
}

void LeaveRefusal::watch(QWidget* box, Check check)
{
    new LeaveRefusal(box, std::move(check));
}

bool LeaveRefusal::takes(QWidget* box)
{
    // A box without a watcher is accepted like one whose check returns empty text.
    const auto* watcher = box->findChild<LeaveRefusal*>(QString(), Qt::FindDirectChildrenOnly);
    const QString refusal = watcher ? watcher->check_() : QString();
    if (refusal.isEmpty())
        return true;
    Messages::error(refusal);
    TypedValues::focusOn(box);
    return false;
}

bool LeaveRefusal::takesAll(QWidget* window)
{
    // Stops at the first refusal, so the user gets one message at a time; disabled and hidden
    // boxes are not checked.
    for (const LeaveRefusal* watcher : window->findChildren<LeaveRefusal*>()) {
        QWidget* box = watcher->box_;
        if (box && box->isEnabled() && box->isVisibleTo(window) && !takes(box))
            return false;
    }
    return true;
}

void LeaveRefusal::left()
{
    if (box_ && !CancelButton::hasFocus())
        takes(box_);
}

} // namespace fire
