/*
 * Keeps the main window's commands in a list searched by exact name, and runs one once its access
 * checks pass. A command must be added before its launcher can be set, while run works on the
 * command it is handed and not on the table.
 */
#include "core/app/CommandTable.h"

#include "core/app/Access.h"
#include "platform/ui/Messages.h"

#include <stdexcept>

namespace fire {

void CommandTable::add(Command command)
{
    if (find(command.name))
        throw std::logic_error("command listed twice: " + command.name.toStdString());
    commands_.push_back(std::move(command));
}

void CommandTable::setLauncher(const QString& name, Launcher launcher)
{
    for (Command& command : commands_) {
        if (command.name == name) {
            command.launcher = std::move(launcher);
            return;
        }
    }
    throw std::logic_error("no command named " + name.toStdString());
}

// The pointer aims into the vector, so a later add can leave it dangling.
const Command* CommandTable::find(const QString& name) const
{
    for (const Command& command : commands_)
        if (command.name == name)
            return &command;
    return nullptr;
}

void CommandTable::run(const Command& command, int userId, QWidget* owner)
{
    for (const AccessPair& pair : command.access) {
        if (!CheckAccess(userId, pair.moduleId, pair.itemId)) {
            ShowAccessDenied();
            return;
        }
    }
    // Calling an empty std::function would throw std::bad_function_call.
    if (!command.launcher) {
        Messages::information(QStringLiteral("This feature is not yet available."));
        return;
    }
    command.launcher(owner);
}

} // namespace fire
