// Every data module of the program, made as its callers make it, on the test's database:
// the tests that must reach all of them (the update statements, the edited tables) read
// this one list, which is checked against the classes the sources define.
#pragma once

#include "core/app/TdmMain.h"
#include "core/codes/TdmBrowseCodes.h"
#include "core/codes/TdmFireCodes.h"
#include "core/lookups/TdmAddressPhone.h"
#include "core/organisation/TdmBatallion.h"
#include "core/organisation/TdmDepartments.h"
#include "core/remarks/TdmSystem.h"
#include "core/security/TdmOrvaneSecurity.h"
#include "core/sysdefaults/TdmSystemDefaults.h"
#include "core/userdefined/TdmUserDefComp.h"
#include "incidents/apparatus/TdmApparatusResponse.h"
#include "incidents/arson/TdmArsonInvestigation.h"
#include "incidents/data/TdmCopyIncident.h"
#include "incidents/data/TdmFireMainPersonnel.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/e911/TdmE911.h"
#include "incidents/e911/TdmE911toIncident.h"
#include "incidents/ems/TdmEMSIncident.h"
#include "incidents/exporttemplate/TdmNFIRS50.h"
#include "incidents/hazmat/TdmHazMatIncident.h"
#include "incidents/persresp/TdmPersonnelResponse.h"
#include "incidents/rescue/TdmRescue.h"
#include "incidents/wildland/TdmWildLand.h"
#include "incidents/window/TdmSubFireCodes.h"
#include "personnel/duties/TdmDutyCrew.h"
#include "personnel/duties/TdmDutyPerformed.h"
#include "personnel/duties/TdmStationDuties.h"
#include "personnel/records/TdmFirePersonnel.h"
#include "personnel/roster/TdmRoster.h"
#include "personnel/roster/TdmRosterBuild.h"
#include "personnel/roster/TdmRosterMethod.h"
#include "personnel/training/TdmFireTraining.h"
#include "prevention/codebook/TdmInspectionViolationCodes_Editor.h"
#include "prevention/inspections/TdmInspectionViolationCodes.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvEvidence.h"
#include "prevention/investigations/TdmInvJuvenile.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "prevention/investigations/TdmInvWarrants.h"
#include "prevention/library/TdmLibrary.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "prevention/preplan/TdmOccupancyContacts.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipment/TdmHoseBreathe.h"
#include "services/equipment/TdmInventory.h"
#include "services/equipment/TdmUnitInterface.h"
#include "services/hydrants/TdmHydrant.h"
#include "services/hydrants/TdmHydrantComponents.h"
#include "services/hydranttests/TdmHydrantTest.h"
#include "services/hydrantupkeep/TdmHydrantMaintenance.h"
#include "services/hydrantupkeep/TdmHydrantOutages.h"

#include <functional>
#include <memory>
#include <vector>

namespace fire::test {

// A data module of the program, made with what it needs.
struct ModuleMaker {
    // A bare pointer that the struct does not own, so it has to outlive the maker; the entries
    // below pass string literals, which last for the whole run. The text is typed by hand beside
    // the template argument and nothing ties the two together, so renaming a class means changing
    // both.
    const char* name;
    // Makes a new module on each call. The result is typed as void so that unrelated classes fit
    // in one list, yet it is still destroyed as its real class, because a shared_ptr remembers how
    // its object was made. Modules that the new one was built on are added to `keep`, which
    // belongs to the caller: hold it at least as long as the returned module, and let the module
    // go first.
    std::function<std::shared_ptr<void>(std::vector<std::shared_ptr<void>>& keep)> make;
};

// For a class whose constructor can be called without arguments; any other fails to compile here
// rather than when the maker runs.
template <typename T> ModuleMaker plainModule(const char* name)
{
    // `keep` goes unnamed because nothing has to stay alive beside this module, so the caller's
    // vector comes back unchanged.
    return {name, [](auto&) { return std::static_pointer_cast<void>(std::make_shared<T>()); }};
}

// For a class whose constructor takes another module by reference. The module to make comes first
// and the one it needs second: moduleOver<TdmRescue, TdmNewFireAdmin> makes a TdmNewFireAdmin and
// builds a TdmRescue on it. The needed class must itself be constructible without arguments.
template <typename T, typename Needed> ModuleMaker moduleOver(const char* name)
{
    return {name, [](std::vector<std::shared_ptr<void>>& keep) {
                auto needed = std::make_shared<Needed>();
                // The new module is handed a plain reference, which keeps nothing alive. Without
                // this copy the needed module would be destroyed as the lambda returns, while the
                // module built on it lives on. Each call adds one entry, so two calls with the
                // same vector leave two needed modules in it.
                keep.push_back(needed);
                return std::static_pointer_cast<void>(std::make_shared<T>(*needed));
            }};
}

// The list is built on the first call and shared by every source file that includes this header.
// Building it constructs no data module; that happens only when an entry's `make` is called.
inline const std::vector<ModuleMaker>& dataModules()
{
    // Entries do not share modules: the maker of TdmE911toIncident creates its own TdmE911 and
    // ignores any that the entry before it made. That is why TdmOccupancy can stand ahead of
    // TdmOccupancyCodes, which it needs. Position matters only for the last entry, so add new
    // modules above it.
    static const std::vector<ModuleMaker> modules{
        plainModule<TdmBrowseCodes>("TdmBrowseCodes"),
        plainModule<TdmFireCodes>("TdmFireCodes"),
        plainModule<TdmAddressPhone>("TdmAddressPhone"),
        plainModule<TdmBatallion>("TdmBatallion"),
        plainModule<TdmDepartments>("TdmDepartments"),
        plainModule<TdmSystem>("TdmSystem"),
        plainModule<TdmOrvaneSecurity>("TdmOrvaneSecurity"),
        plainModule<TdmSystemDefaults>("TdmSystemDefaults"),
        plainModule<TdmUserDefComp>("TdmUserDefComp"),
        plainModule<TdmApparatusResponse>("TdmApparatusResponse"),
        plainModule<TdmArsonInvestigation>("TdmArsonInvestigation"),
        plainModule<TdmCopyIncident>("TdmCopyIncident"),
        plainModule<TdmFireMainPersonnel>("TdmFireMainPersonnel"),
        plainModule<TdmNewFireAdmin>("TdmNewFireAdmin"),
        plainModule<TdmE911>("TdmE911"),
        moduleOver<TdmE911toIncident, TdmE911>("TdmE911toIncident"),
        plainModule<TdmEMSIncident>("TdmEMSIncident"),
        plainModule<TdmNFIRS50>("TdmNFIRS50"),
        plainModule<TdmHazMatIncident>("TdmHazMatIncident"),
        plainModule<TdmPersonnelResponse>("TdmPersonnelResponse"),
        moduleOver<TdmRescue, TdmNewFireAdmin>("TdmRescue"),
        moduleOver<TdmWildLand, TdmNewFireAdmin>("TdmWildLand"),
        plainModule<TdmSubFireCodes>("TdmSubFireCodes"),
        plainModule<TdmDutyCrew>("TdmDutyCrew"),
        plainModule<TdmDutyPerformed>("TdmDutyPerformed"),
        plainModule<TdmStationDuties>("TdmStationDuties"),
        plainModule<TdmFirePersonnel>("TdmFirePersonnel"),
        plainModule<TdmRoster>("TdmRoster"),
        plainModule<TdmRosterBuild>("TdmRosterBuild"),
        plainModule<TdmRosterMethod>("TdmRosterMethod"),
        plainModule<TdmFireTraining>("TdmFireTraining"),
        plainModule<TdmInspectionViolationCodes_Editor>("TdmInspectionViolationCodes_Editor"),
        plainModule<TdmInspectionViolationCodes>("TdmInspectionViolationCodes"),
        plainModule<TdmInvestigation>("TdmInvestigation"),
        moduleOver<TdmInvEvidence, TdmInvestigation>("TdmInvEvidence"),
        plainModule<TdmInvJuvenile>("TdmInvJuvenile"),
        plainModule<TdmInvPeople>("TdmInvPeople"),
        plainModule<TdmInvPersonnel>("TdmInvPersonnel"),
        moduleOver<TdmInvWarrants, TdmInvestigation>("TdmInvWarrants"),
        plainModule<TdmLibrary>("TdmLibrary"),
        moduleOver<TdmOccupancy, TdmOccupancyCodes>("TdmOccupancy"),
        plainModule<TdmOccupancyCodes>("TdmOccupancyCodes"),
        moduleOver<TdmOccupancyContacts, TdmOccupancyCodes>("TdmOccupancyContacts"),
        plainModule<TdmEquipment>("TdmEquipment"),
        plainModule<TdmHoseBreathe>("TdmHoseBreathe"),
        plainModule<TdmInventory>("TdmInventory"),
        plainModule<TdmUnitInterface>("TdmUnitInterface"),
        plainModule<TdmHydrant>("TdmHydrant"),
        plainModule<TdmHydrantComponents>("TdmHydrantComponents"),
        plainModule<TdmHydrantTest>("TdmHydrantTest"),
        plainModule<TdmHydrantMaintenance>("TdmHydrantMaintenance"),
        plainModule<TdmHydrantOutages>("TdmHydrantOutages"),
        // Last: its own connection of the program's name stands in for the test's while it
        // lives.
        plainModule<TdmMain>("TdmMain"),
    };
    return modules;
}

} // namespace fire::test
