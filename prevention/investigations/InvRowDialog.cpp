/*
 * Wires a row dialog so that OK saves before it accepts and rejecting the dialog runs the drop
 * step.
 */
#include "prevention/investigations/InvRowDialog.h"

#include "platform/ui/UserAction.h"

#include <QAbstractButton>
#include <QDialog>

namespace fire {

void InvRowDialog::connect(QDialog* dialog, QAbstractButton* ok, QAbstractButton* cancel,
                           std::function<void()> save, std::function<void()> drop)
{
    QObject::connect(ok, &QAbstractButton::clicked, dialog, [dialog, save = std::move(save)]() {
        RunUserAction([&]() {
            save();
            // An exception from save() skips this line, which is what keeps the dialog open.
            dialog->accept();
        });
    });
    QObject::connect(cancel, &QAbstractButton::clicked, dialog, &QDialog::reject);
    // Hooked to rejected and not to the button, because Escape emits no click.
    QObject::connect(dialog, &QDialog::rejected, dialog,
                     [drop = std::move(drop)]() { RunUserAction(drop); });
}

} // namespace fire
