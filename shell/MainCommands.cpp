/*
 * Builds the table from which the main window takes its icons, hover texts, enabling rules and
 * click handlers. addCommands first describes the commands with their pages and access pairs, and
 * MainCommands then hands the filled table to each subsystem's Register function. Names and page
 * strings must match object names in the window's form, because the window finds its widgets by
 * them.
 */
#include "shell/MainCommands.h"

#include "core/Commands.h"
#include "incidents/Commands.h"
#include "personnel/Commands.h"
#include "prevention/Commands.h"
#include "services/Commands.h"

namespace fire {

namespace {

// The pages of the main window, with the module each one serves.
const CommandPage incidents{QStringLiteral("tsIncidents"), 0};
// The number is the module id that the main window checks before it enables a command on the page.
// It is also the first half of the access pairs below, and does not follow the order of this list.
const CommandPage e911{QStringLiteral("tsE911"), 6};
const CommandPage administration{QStringLiteral("tsAdministration"), 1};
const CommandPage operations{QStringLiteral("tsOperations"), 4};
const CommandPage prevention{QStringLiteral("tsPrevention"), 5};
const CommandPage training{QStringLiteral("tsTraining"), 3};
// The string is compared with the object name of the current tab page, so it must stay tsServices
// although the constant is called equipment.
const CommandPage equipment{QStringLiteral("tsServices"), 7};
const CommandPage systemPage{QStringLiteral("tsSystem"), 2};
// The System page also offers Prevention's two code editors to users of that module.
const CommandPage systemForPrevention{QStringLiteral("tsSystem"), 5};

// Fills in the descriptive fields only; the others, such as caption and enabledAtStart, keep the
// defaults of Command. Texts are read as Latin-1, so other characters would come out wrong.
Command command(const char* name, QList<CommandPage> pages, QList<AccessPair> access,
                const char* hover, const char* icon)
{
    Command c;
    c.name = QString::fromLatin1(name);
    c.pages = std::move(pages);
    c.access = std::move(access);
    c.hover = QString::fromLatin1(hover);
    c.icon = QString::fromLatin1(icon);
    return c;
}

// The name is looked up with findChild, first as an action and then as a button, and case counts:
// AiNFIRS50 and aidisplayforms must keep their spelling. A command with an empty page list is not
// enabled by any page change.
void addCommands(CommandTable& t)
{
    // Incidents
    t.add(
        command("AiNFIRS50", {incidents}, {{0, 1}}, "View/Edit Incident Reports", "system-search"));
    // Has no page, so page changes leave it alone. The main window copies the enabled state of
    // AiNFIRS50 to it at each activation, and both carry the access pair {0, 1}.
    t.add(command("sbNewIncident", {}, {{0, 1}}, "Insert New Incident Report", "document-new"));
    t.add(command("aiPellinor", {incidents}, {{0, 3}}, "Export Incident Reports", "mail-send"));
    t.add(command("aiGastwyn", {incidents}, {{0, 4}}, "Import Incident Reports", "mail-receive"));
    t.add(
        command("aiNFIRSReports", {incidents}, {{0, 2}}, "Print NFIRS Reports", "document-print"));
    t.add(command("aiAdHocReports", {incidents}, {{0, 5}}, "Ad Hoc Report Generator",
                  "office-chart-bar"));
    t.add(command("aiBasePersonnel", {incidents}, {{0, 6}}, "Edit Basic Personnel Information",
                  "system-users"));
    t.add(command("aiApparatus", {incidents}, {{0, 7}}, "Edit Apparatus Records",
                  "applications-engineering"));
    t.add(command("aiAuditNFIRS", {incidents}, {{0, 8}}, "Report on NFIRS Errors",
                  "tools-check-spelling"));
    t.add(command("aiBrevik", {incidents}, {{0, 14}}, "Database Backup", "document-save-all"));
    t.add(command("aiTamberlo", {incidents}, {{0, 15}}, "Archive Incidents", "folder-tar"));
    // E911
    t.add(command("aiE911", {e911}, {{6, 1}}, "E911 Interface", "phone"));
    // Administration
    t.add(command("aiPersonnel", {administration}, {{1, 1}}, "Access Personnel Records",
                  "user-group-properties"));
    t.add(command("aiRostering", {administration}, {{1, 2}},
                  "View/Edit Personnel Rostering for Each Shift", "view-time-schedule"));
    t.add(command("aiPersonnelResponse", {administration}, {{1, 3}},
                  "View/Edit Personnel and Apparatus Response Records", "meeting-participant"));
    t.add(
        command("aiStation", {administration}, {{1, 4}}, "View/Edit Station Duties", "view-task"));
    t.add(command("aiAdministrativeReports", {administration}, {{1, 5}},
                  "Print Administrative Reports", "document-print"));
    // Held in a variable because enabledAtStart has to be changed before the command is added. If
    // module 1 is the first one found at start, aiPersonnel is enabled at once, while the calendar
    // waits until the user opens tsAdministration.
    Command calendar = command("sbtEventsCalendar", {administration}, {{1, 17}},
                               "View/Edit Calendar", "view-calendar-month");
    calendar.enabledAtStart = false;
    t.add(calendar);
    // Operations
    t.add(command("aiFireIncident", {operations}, {}, "Fire Incident Toolbar", "go-previous"));
    t.add(command("aiOccupancy", {operations}, {{4, 1}},
                  "View/Edit Occupancy (Premise) Information", "user-home"));
    t.add(command("aiArson", {operations}, {{4, 2}},
                  "Access Current and Previous Arson Investigations", "edit-find"));
    t.add(command("aiHazMat", {operations}, {{4, 3}},
                  "View/Edit Hazardous Materials Incident Information", "dialog-warning"));
    t.add(command("aiArsonForm", {operations}, {{4, 4}}, "Access Previously Filed Arson Forms",
                  "document-open-folder"));
    t.add(command("aiEMS", {operations}, {{4, 5}}, "View/Edit EMS Records", "user-properties"));
    // With an empty hover text the button is not registered for captions, unless the button has a
    // hoverText property of its own.
    t.add(command("aiRunCards", {operations}, {}, "", "view-catalog"));
    t.add(command("aiLibrary", {operations}, {{4, 7}}, "View/Edit Library Information",
                  "accessories-dictionary"));
    t.add(command("aiOperationReports", {operations}, {{4, 8}}, "Print Operations Reports",
                  "document-print"));
    // Prevention
    t.add(command("aiInspections", {prevention}, {{5, 1}}, "View/Edit Inspection Records",
                  "task-complete"));
    t.add(command("aiPermits", {prevention}, {{5, 2}}, "View/Edit Permit Records",
                  "view-certificate"));
    // Listed for two pages. On tsSystem, a user who holds module 5 but not module 2 gets this
    // command through {tsSystem, 5}, while the entries that list only systemPage stay as they
    // were.
    t.add(command("aiViolationCodes", {prevention, systemForPrevention}, {{5, 3}},
                  "View/Edit Violation Codes", "flag-red"));
    t.add(command("aiPermitCodes", {prevention, systemForPrevention}, {{5, 4}},
                  "View/Edit Permit Codes", "view-list-details"));
    // As with aiRunCards, there is neither an access pair nor a hover text.
    t.add(command("aiLaptopInterface", {prevention}, {}, "", "computer-laptop"));
    t.add(command("aiPreventionReports", {prevention}, {{5, 6}}, "Print Prevention Reports",
                  "document-print"));
    // Training
    t.add(command("aiTraining", {training}, {{3, 1}}, "View/Edit Center Based Training Records",
                  "applications-education-university"));
    t.add(command("aiCompanyTraining", {training}, {{3, 2}},
                  "View/Edit Company Based Training Records", "resource-group"));
    t.add(command("aiTrainingReports", {training}, {{3, 3}}, "Print Fire Training Reports",
                  "document-print"));
    t.add(command("aiMirrowen", {training}, {{3, 4}}, "View/Edit Fire Education Records",
                  "applications-education"));
    // Equipment
    t.add(command("aiEquipment", {equipment}, {{7, 1}}, "View/Edit Equipment Records",
                  "package-x-generic"));
    t.add(command("aiHydrants", {equipment}, {{7, 2}}, "View/Edit Hydrant Records",
                  "weather-showers"));
    t.add(command("aiHose", {equipment}, {{7, 3}}, "View/Edit Hose Records", "network-wired"));
    t.add(command("aiVehicles", {equipment}, {{7, 4}}, "View/Edit Vehicle Records", "configure"));
    t.add(command("aiSCBA", {equipment}, {{7, 5}}, "View/Edit Breathing Apparatus Records",
                  "security-high"));
    t.add(command("aiServiceReports", {equipment}, {{7, 6}},
                  "Print Vehicle and Equipment Related Reports", "document-print"));
    // System
    t.add(command("aiSystem", {systemPage}, {{2, 1}}, "View/Edit System Information",
                  "preferences-system"));
    t.add(command("aiFDID", {systemPage}, {{2, 2}}, "View/Edit Fire Department Setup Information",
                  "go-home"));
    // The only entry here with two access pairs, both of module 2.
    t.add(command("aiCodes", {systemPage}, {{2, 3}, {2, 13}}, "View/Edit System Wide Fire Codes",
                  "view-list-text"));
    t.add(command("aiZipCodes", {systemPage}, {{2, 4}}, "View/Edit City and State Zip Codes",
                  "mail-message"));
    t.add(command("aiNFIRSTemplate", {systemPage}, {{2, 5}},
                  "View/Edit NFIRS 5.0 Template Definitions", "text-plain"));
    t.add(command("aiDistrict", {systemPage}, {{2, 6}}, "View/Edit District Information",
                  "network-workgroup"));
    t.add(command("aiSystemReports", {systemPage}, {{2, 10}}, "Print System Reports",
                  "document-print"));
    t.add(command("aidisplayforms", {systemPage}, {{2, 11}}, "Display and Print Training Manuals",
                  "application-pdf"));
    // The second number of a pair is independent of the position in the list: 7 follows 11 here.
    // Moving an entry must not renumber it.
    t.add(command("aiBattalion", {systemPage}, {{2, 7}}, "View/Edit Battalion Information",
                  "view-group"));
    t.add(command("aiUserDefinedLabels", {systemPage}, {{2, 8}},
                  "View/Edit User Defined Field Labels", "edit-rename"));
    t.add(
        command("aiSecurity", {systemPage}, {{2, 9}}, "Security Administration", "object-locked"));
}

} // namespace

// Each call builds a new table and returns it by value, so a window can set launchers in its own
// copy. The page constants above are built during static initialisation, so this must not be
// called from another file's static initialiser.
CommandTable MainCommands()
{
    CommandTable table;
    addCommands(table);
    // The descriptions are in place before the subsystems receive the table.
    RegisterCoreCommands(table);
    RegisterIncidentCommands(table);
    RegisterPersonnelCommands(table);
    RegisterPreventionCommands(table);
    RegisterServicesCommands(table);
    return table;
}

} // namespace fire
