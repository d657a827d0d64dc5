/*
 * Fills a command table with launchers, each keyed by an action name and run with the owner
 * widget. A launcher builds its form or browser as a local when the command runs, sets its
 * properties and then executes it. The user's department and training preference are therefore
 * read anew at each launch that needs them.
 */
#include "personnel/Commands.h"

#include "core/app/CommandTable.h"
#include "core/app/TrainingFormType.h"
#include "core/app/TUserPref.h"
#include "incidents/data/TFireAdminInstance.h"
#include "personnel/duties/TStationdutyForm.h"
#include "personnel/records/TfmPersonnel.h"
#include "personnel/records/TPersonnelForm.h"
#include "personnel/roster/TRosterBrowser.h"
#include "personnel/training/Ttrainingbrowser.h"
#include "platform/data/Database.h"
#include "platform/ui/UserAction.h"

#include <QDate>

namespace fire {

namespace {

// The training window in the form the installation keeps its training in, for the user's
// own department.
void LaunchTraining(QWidget* owner, bool companyBased)
{
    TUserPref preferences;
    Ttrainingbrowser browser;
    browser.FDID = preferences.DefaultFDID();
    // The form type depends on both the command's own flag and the stored preference, so the two
    // training commands share this function and differ in companyBased alone.
    browser.FormType = TrainingFormType(companyBased, preferences.SeparateTraining());
    browser.Execute(owner);
}

} // namespace

void RegisterPersonnelCommands(CommandTable& table)
{
    table.setLauncher(QStringLiteral("aiPersonnel"), [](QWidget* owner) {
        TPersonnelForm form;
        form.DataBaseName = fireDatabase;
        form.Owner = owner;
        form.Execute();
    });
    table.setLauncher(QStringLiteral("aiBasePersonnel"), [](QWidget* owner) {
        // Declared before the window so that it is destroyed after it: the window is built on what
        // personnel() hands out.
        TFireAdminInstance incidents;
        TfmPersonnel window(incidents.personnel(), owner);
        window.exec();
    });
    table.setLauncher(QStringLiteral("aiTraining"),
                      [](QWidget* owner) { LaunchTraining(owner, false); });
    table.setLauncher(QStringLiteral("aiCompanyTraining"),
                      [](QWidget* owner) { LaunchTraining(owner, true); });
    // The roster of the user's own department; the window starts on today's roster day.
    table.setLauncher(QStringLiteral("aiRostering"), [](QWidget* owner) {
        // Department and day are set before Execute, which takes only the owner.
        TRosterBrowser browser;
        browser.FDID = TUserPref().DefaultFDID();
        browser.Rosterdate = QDate::currentDate();
        browser.Execute(owner);
    });
    table.setLauncher(QStringLiteral("aiStation"),
                      [](QWidget*) { RunUserAction([] { TStationdutyForm().Execute(); }); });
}

} // namespace fire
