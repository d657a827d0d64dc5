#pragma once

#include "core/app/CommandTable.h"

#include <QList>

namespace fire {

// The module panels of an incident. The two fire panels open one module, and so do the two
// structure fire panels.
enum class ModulePanel {
    Fire,
    StructureFire,
    CivilianCasualty,
    ServiceCasualty,
    Apparatus,
    EMS,
    HazMat,
    Wildland,
    Rescue,
    Arson,
    StructureFireOptional,
    FireOptional,
};
constexpr int ModulePanelCount = 12;

// What a module button asks before its module opens, and the module's window. A module
// without its window yet answers "This feature is not yet available." after the location,
// the save and the access check, through the command runner.
struct ModuleButton {
    // Asked for the current user after the save; a denial shows the access-denied text.
    QList<AccessPair> access;
    // Opens the module modally over the panels and returns when it has closed.
    Launcher launcher;
};

// The one list of module buttons, one entry per module. Every button saves the incident
// first.
class ModuleButtons {
public:
    // The module a panel opens: an optional fire panel opens the required one's.
    static ModuleButton& of(ModulePanel panel);
    // Given by each module as it comes: its window, opened for the current incident.
    static void setLauncher(ModulePanel panel, Launcher launcher);
};

} // namespace fire
