/*
 * Runs an action when a frame's LeaveHook signals entry, until the hook's signals are blocked.
 */
#include "prevention/investigations/InvFrameEntry.h"

#include "platform/ui/LeaveHook.h"
#include "platform/ui/UserAction.h"

namespace fire {

void InvFrameEntry::connect(QWidget* frame, std::function<void()> entered)
{
    QObject::connect(LeaveHook::of(frame), &LeaveHook::entered, frame,
                     [entered = std::move(entered)]() { RunUserAction(entered); });
}

void InvFrameEntry::disconnect(QWidget* frame)
{
    // This silences the whole hook, not only its entered signal.
    LeaveHook::of(frame)->blockSignals(true);
}

} // namespace fire
