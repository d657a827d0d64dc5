#pragma once

#include <functional>
#include <QList>
#include <QString>
#include <vector>

class QWidget;

namespace fire {

// What a command does once its access pairs allowed it: opens its feature over the window.
using Launcher = std::function<void(QWidget* owner)>;

// A (module, item) pair of the access check.
struct AccessPair {
    int moduleId = 0;
    int itemId = 0;
    bool operator==(const AccessPair&) const = default;
};

// A page of the main window whose first visit enables a command, for a user who holds the
// page's module.
struct CommandPage {
    QString page;
    int moduleId = 0;
    bool operator==(const CommandPage&) const = default;
};

// One user command of the main window.
struct Command {
    // The object name of its action, or of its button when it has no action.
    QString name;
    // Where it comes alive; a command may be reached from several pages.
    QList<CommandPage> pages;
    // Asked in order before it runs; every pair must allow. Empty: nothing is asked.
    QList<AccessPair> access;
    // The caption, where the window's action has none of its own.
    QString caption;
    // The text the window's caption shows while the mouse is over its button.
    QString hover;
    // The freedesktop icon name of its button.
    QString icon;
    // False for a button that the start-up pass of the first module leaves alone.
    bool enabledAtStart = true;
    // Empty while the feature is still to come.
    Launcher launcher;
};

// The commands of the main window. The shell lists them; each subsystem gives the launchers
// of its own features through its registration function, so adding a feature touches only
// the subsystem's folder.
class CommandTable {
public:
    // Adds a command; its name must be new to the table.
    void add(Command command);
    // Gives a listed command its launcher. A name the table does not list is a fault of the
    // caller and throws std::logic_error: the feature would otherwise never be reached.
    void setLauncher(const QString& name, Launcher launcher);

    const Command* find(const QString& name) const;
    const std::vector<Command>& commands() const { return commands_; }

    // Asks the command's access pairs for the user, shows the denial on the first refusal,
    // and otherwise runs its launcher, or tells the user that the feature is still to come.
    static void run(const Command& command, int userId, QWidget* owner);

private:
    std::vector<Command> commands_;
};

} // namespace fire
