/*
 * Shared help for the branches of the tree: it turns two commands into a context menu, puts a
 * yes/no question to the user and looks up the selected node at a wanted level.
 */
#include "prevention/investigations/InvBranchHost.h"

#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"

#include <QMenu>
#include <QTreeWidgetItem>

namespace fire {

QMenu* InvBranchHost::Menu(QWidget* owner, const char* name, const Command& create,
                           const Command& remove)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(QLatin1String(name));
    for (const Command* command : {&create, &remove}) {
        QAction* action = menu->addAction(QString::fromLatin1(command->text));
        action->setObjectName(QLatin1String(command->name));
        if (command->hint) {
            action->setStatusTip(QString::fromLatin1(command->hint));
            action->setToolTip(QString::fromLatin1(command->hint));
        }
        // The lambda holds its own copy of run, because the commands may be temporaries of the
        // caller that are gone when the action triggers.
        QObject::connect(action, &QAction::triggered, menu,
                         [run = command->run]() { RunUserAction(run); });
    }
    return menu;
}

bool InvBranchHost::Confirmed(const char* question)
{
    return Messages::confirm(QString::fromLatin1(question)) == QMessageBox::Yes;
}

QTreeWidgetItem* InvTreeBranch::selectedAt(int level) const
{
    QTreeWidgetItem* node = host_.CurrentNode();
    return node && InvTreeNodes::Level(node) == level ? node : nullptr;
}

} // namespace fire
