/*
 * Keeps the table that says which window each module panel opens and which rights it asks for. The
 * table is built at its first use and lives as long as the program, and lookups hand out
 * references into it, so a launcher set later serves every following click. Panels are first
 * mapped to the module they share, so the optional fire panels lead to the entries of the required
 * ones.
 */
#include "incidents/window/panels/ModuleButtons.h"

#include "incidents/apparatus/ApparatusLaunchers.h"
#include "incidents/arson/ArsonLaunchers.h"
#include "incidents/civiliancasualty/TfrmCivCasualtySelect.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/data/TFireAdminInstance.h"
#include "incidents/ems/EMSLaunchers.h"
#include "incidents/fire/TfmFire.h"
#include "incidents/hazmat/HazMatLaunchers.h"
#include "incidents/rescue/TdmRescue.h"
#include "incidents/rescue/TfmSelectRescue.h"
#include "incidents/servicecasualty/TfmServiceCasualtyGrid.h"
#include "incidents/structure/TfmStructureFire.h"
#include "incidents/wildland/TfmWildLand.h"

#include <array>

namespace fire {

namespace {

// By the panel of each module, in the order of ModulePanel; the optional fire panels have
// no entry of their own.
std::array<ModuleButton, ModulePanelCount>& buttons()
{
    // The lambda runs once, when the function is first called; every later call gets the same
    // array.
    static std::array<ModuleButton, ModulePanelCount> list = [] {
        std::array<ModuleButton, ModulePanelCount> made;
        // Arson investigation is an item of its own in the user's rights.
        made[static_cast<size_t>(ModulePanel::Arson)].access = {{0, 9}};
        // The launchers capture nothing and read the global data module when they are run, so the
        // table can be built before that module exists. The module must exist by the time a button
        // is clicked.
        made[static_cast<size_t>(ModulePanel::Arson)].launcher = [](QWidget* owner) {
            ArsonLaunchers::FromIncidentWindow(*dmNewFireAdmin, owner);
        };
        made[static_cast<size_t>(ModulePanel::Fire)].launcher = [](QWidget* owner) {
            TfmFire::Show(*dmNewFireAdmin, owner);
        };
        made[static_cast<size_t>(ModulePanel::ServiceCasualty)].launcher = [](QWidget* owner) {
            TfmServiceCasualtyGrid::Show(*dmNewFireAdmin, owner);
        };
        made[static_cast<size_t>(ModulePanel::StructureFire)].launcher = [](QWidget* owner) {
            TfmStructureFire::Show(*dmNewFireAdmin, owner);
        };
        made[static_cast<size_t>(ModulePanel::CivilianCasualty)].launcher = [](QWidget* owner) {
            TfrmCivCasualtySelect::Show(*dmNewFireAdmin, owner);
        };
        made[static_cast<size_t>(ModulePanel::HazMat)].launcher = [](QWidget* owner) {
            HazMatLaunchers::FromIncidentWindow(*dmNewFireAdmin, owner);
        };
        made[static_cast<size_t>(ModulePanel::EMS)].launcher = [](QWidget* owner) {
            EMSLaunchers::FromIncidentWindow(*dmNewFireAdmin, owner);
        };
        // The instance is a local that has to stay alive while the window uses its wildland
        // module, which holds because Show returns only after the window has closed.
        made[static_cast<size_t>(ModulePanel::Wildland)].launcher = [](QWidget* owner) {
            // The session's wildland module, or one made for the call.
            const TFireAdminInstance modules;
            TfmWildLand::Show(modules.wildland(), owner);
        };
        made[static_cast<size_t>(ModulePanel::Apparatus)].launcher = [](QWidget* owner) {
            ApparatusLaunchers::FromIncidentWindow(*dmNewFireAdmin, owner);
        };
        // Rescue is the one launcher here that hands over a data module of its own, so dmRescue
        // must exist as well.
        made[static_cast<size_t>(ModulePanel::Rescue)].launcher = [](QWidget* owner) {
            TfmSelectRescue::Show(*dmRescue, owner);
        };
        return made;
    }();
    return list;
}

ModulePanel modulePanel(ModulePanel panel)
{
    // FireOptional ends at the Fire entry and StructureFireOptional at StructureFire; their own
    // slots in the array stay empty and are not reached through here.
    switch (panel) {
    case ModulePanel::FireOptional:
        return ModulePanel::Fire;
    case ModulePanel::StructureFireOptional:
        return ModulePanel::StructureFire;
    default:
        return panel;
    }
}

} // namespace

ModuleButton& ModuleButtons::of(ModulePanel panel)
{
    // The checked access throws std::out_of_range for a value outside the enum instead of touching
    // foreign memory.
    return buttons().at(static_cast<size_t>(modulePanel(panel)));
}

void ModuleButtons::setLauncher(ModulePanel panel, Launcher launcher)
{
    // Replaces the launcher but leaves the access pairs as they are. Setting it for an optional
    // fire panel changes the required one too.
    of(panel).launcher = std::move(launcher);
}

} // namespace fire
