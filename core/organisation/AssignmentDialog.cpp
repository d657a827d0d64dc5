/*
 * Drives a dialog of two lists whose subclass supplies the reading and writing. attach() must run
 * before OK can be used, as it creates the lists OK reads.
 */
#include "core/organisation/AssignmentDialog.h"

#include "core/hosts/HelpViewer.h"
#include "core/organisation/PickLists.h"
#include "platform/ui/UserAction.h"

#include <QAbstractButton>
#include <QShowEvent>

namespace fire {

AssignmentDialog::AssignmentDialog(QWidget* parent) : QDialog(parent) {}

void AssignmentDialog::attach(const Controls& c)
{
    lists_ = new PickLists(c.available, c.assigned, c.right, c.allRight, c.left, c.allLeft, this);
    connect(c.ok, &QAbstractButton::clicked, this, [this]() { bbOKClick(); });
    connect(c.cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(c.help, &QAbstractButton::clicked, this,
            [this]() { HelpViewer::showTopic(126, this); });
}

void AssignmentDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Filled on the first show only; filling again would undo the user's moves.
    if (FirstShown(event, shown_))
        RunUserAction([this] { FillLists(); });
}

void AssignmentDialog::bbOKClick()
{
    // The dialog closes only when Assign() did not raise.
    if (RunUserAction([this] { Assign(lists_->assignedKeys()); }))
        accept();
}

} // namespace fire
