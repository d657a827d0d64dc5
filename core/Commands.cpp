/*
 * Fills the command table with one launcher per named command of the core, so that a window opens
 * only when its command is run with an owner widget. Most launchers build their window or
 * component on the stack, set its properties, run it and let it go again, so settings and login
 * are read afresh at each run. Three helpers make launchers: one shows failures to the user, one
 * opens report printing on a category, one starts a companion program. The calendar and the
 * security administration also touch program-wide state, the calendar pointer and the login kept
 * in the main data module.
 */
#include "core/Commands.h"

#include "core/app/CommandTable.h"
#include "core/app/TdmMain.h"
#include "core/app/TUserPref.h"
#include "core/calendar/TfmCalendar.h"
#include "core/codes/TdmFireCodes.h"
#include "core/codes/TfmFireCode.h"
#include "core/hosts/CompanionProgram.h"
#include "core/hosts/TfmReportDesigner.h"
#include "core/hosts/TPDFReport.h"
#include "core/hosts/TPrintReport.h"
#include "core/lookups/TfmZipCode.h"
#include "core/organisation/TBatallionDialog.h"
#include "core/organisation/TDistrictForm.h"
#include "core/organisation/TdmDepartments.h"
#include "core/organisation/TfmFDID.h"
#include "core/organisation/TOrvUnitBrowser.h"
#include "core/security/TSecurityFormComp.h"
#include "core/userdefined/TUserDefinedLabelsEditor.h"
#include "platform/data/Database.h"
#include "platform/os/DatabaseLogin.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"

#include <memory>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QVariant>

namespace fire {

namespace {

void optionUnavailable(QWidget*)
{
    Messages::information(QStringLiteral("This Option is currently Unavailable"));
}

// A launcher whose failure to start (no database, a refused read) is shown, not thrown.
template <typename Run> Launcher shown(Run run)
{
    // The launcher keeps its own copy of run, since it is called long after registration has
    // returned. The inner lambda borrows run and owner by reference, which holds only while
    // RunUserAction calls it before returning.
    return [run](QWidget* owner) { RunUserAction([&] { run(owner); }); };
}

// The report printing host on one category, with the installation's database login; the
// reports use the program's own connection, so no password is handed over.
Launcher printReports(const char* section)
{
    // Only the pointer to the category is captured, so callers must pass a string literal or other
    // text that outlives the command table.
    return shown([section](QWidget* owner) {
        TPrintReport reports;
        reports.ApplicationName = QStringLiteral("Tessaly");
        reports.ServerName = QStringLiteral("FireDataSource");
        // The user name is loaded when the command runs, not when it is registered.
        reports.UserName = DatabaseLogin::load().user();
        reports.Section = QString::fromLatin1(section);
        reports.Execute(owner);
    });
}

// A companion program of the installation, given nothing or the current user's id.
enum class UserArgument { None, MainUserId, ApplicationTag };

Launcher companion(const char* relativePath, UserArgument argument)
{
    // The argument kind is captured and the value is looked up at each start, so the companion
    // gets the user id of that moment. The path is kept as a bare pointer and must be a literal.
    return [relativePath, argument](QWidget*) {
        QStringList arguments;
        // None matches neither branch and leaves the list empty. For ApplicationTag an unset
        // property converts to 0, so the companion is then given "0" and not an empty list.
        if (argument == UserArgument::MainUserId)
            arguments << QString::number(CurrentUserID());
        else if (argument == UserArgument::ApplicationTag)
            arguments << QString::number(qApp->property("Tag").toInt());
        CompanionProgram::Start(QString::fromLatin1(relativePath), arguments);
    };
}

// The security administration for the current login; a change of the login's own password
// is kept for the rest of the run, so the window opens again with the new one.
void securityAdministration(QWidget* owner)
{
    // Without the main data module there is no login to pass on, so the command does nothing.
    if (!dmMain)
        return;
    TSecurityFormComp security;
    security.SetFDID(dmMain->LoginDlg1.FDID);
    security.SetLoginName(dmMain->LoginDlg1.LoginName);
    security.SetPassword(dmMain->LoginDlg1.Password);
    // Only Execute is wrapped, so a failure in it is shown here and the password is still copied
    // back below.
    RunUserAction([&] { security.Execute(owner); });
    // When the password was not changed this writes back the value set above.
    dmMain->LoginDlg1.Password = security.Password;
}

} // namespace

void RegisterCoreCommands(CommandTable& table)
{
    // Entries the main window keeps for options it does not offer; their buttons are hidden.
    table.setLauncher(QStringLiteral("aiRunCards"), optionUnavailable);
    table.setLauncher(QStringLiteral("aiLaptopInterface"), optionUnavailable);
    table.setLauncher(QStringLiteral("aiApparatus"), [](QWidget* owner) {
        TOrvUnitBrowser units;
        units.DatabaseName = fireDatabase;
        units.Execute(owner);
    });
    table.setLauncher(QStringLiteral("aiFDID"), shown([](QWidget* owner) {
                          // The data module is declared before the window that refers to it, so it
                          // is destroyed after the window.
                          TdmDepartments dm;
                          TfmFDID window(dm, owner);
                          window.exec();
                      }));
    table.setLauncher(QStringLiteral("aiDistrict"), shown([](QWidget* owner) {
                          TUserPref preferences;
                          TDistrictForm districts;
                          // The department comes from the user's preferences at each opening, so a
                          // changed default counts from the next one.
                          districts.FDID = preferences.DefaultFDID();
                          districts.Execute(owner);
                      }));
    table.setLauncher(QStringLiteral("aiBattalion"), shown([](QWidget* owner) {
                          TBatallionDialog battalions;
                          battalions.Execute(owner);
                      }));
    table.setLauncher(QStringLiteral("aiCodes"), [](QWidget* owner) {
        // The instance needs a name: a temporary would be gone before the next line dereferences
        // dmFireCodes, and the window uses that module until exec returns.
        const TFireCodesInstance codes;
        TfmFireCode window(*dmFireCodes, owner);
        window.exec();
    });
    table.setLauncher(QStringLiteral("aiZipCodes"), [](QWidget* owner) {
        TfmZipCode window(owner);
        window.exec();
    });
    table.setLauncher(QStringLiteral("aiSecurity"), securityAdministration);
    // The helper runs now and returns the launcher; the reports themselves open only when the
    // command is run.
    table.setLauncher(QStringLiteral("aiNFIRSReports"), printReports("NFIRS"));
    table.setLauncher(QStringLiteral("aiAdministrativeReports"), printReports("Administrative"));
    table.setLauncher(QStringLiteral("aiOperationReports"), printReports("Operation"));
    table.setLauncher(QStringLiteral("aiPreventionReports"), printReports("Prevention"));
    table.setLauncher(QStringLiteral("aiTrainingReports"), printReports("Training"));
    table.setLauncher(QStringLiteral("aiServiceReports"), printReports("Vehicle and Equipment"));
    table.setLauncher(QStringLiteral("aiSystemReports"), printReports("System"));
    table.setLauncher(QStringLiteral("aiUserDefinedLabels"), shown([](QWidget* owner) {
                          TUserDefinedLabelsEditor labels;
                          labels.DataBaseName = fireDatabase;
                          labels.Location.SetApplicationName(QStringLiteral("Tessaly"));
                          labels.User = DatabaseLogin::load().user();
                          labels.Execute(owner);
                      }));
    table.setLauncher(QStringLiteral("aiAdHocReports"), shown([](QWidget* owner) {
                          TfmReportDesigner designer(owner);
                          designer.exec();
                      }));
    table.setLauncher(QStringLiteral("sbtEventsCalendar"), [](QWidget* owner) {
        // Made when none is open; freed, and the global cleared, however it closes.
        std::unique_ptr<TfmCalendar> made;
        // When a calendar already exists, made stays empty and the existing one is run again; this
        // launcher then neither frees it nor clears the global.
        if (!fmCalendar) {
            made = std::make_unique<TfmCalendar>(owner);
            fmCalendar = made.get();
        }
        // Declared after made, so it runs first on the way out: the global is cleared before the
        // calendar is deleted and never points at a freed window, even when exec throws.
        const auto clear = qScopeGuard([&made] {
            if (made)
                fmCalendar = nullptr;
        });
        fmCalendar->exec();
    });
    table.setLauncher(QStringLiteral("aiPellinor"),
                      companion("Export/Pellinor", UserArgument::None));
    table.setLauncher(QStringLiteral("aiGastwyn"), companion("Import/Gastwyn", UserArgument::None));
    table.setLauncher(QStringLiteral("aiBrevik"), companion("DBBackup/Brevik", UserArgument::None));
    table.setLauncher(QStringLiteral("aiTamberlo"),
                      companion("Tamberlo/Tamberlo", UserArgument::None));
    table.setLauncher(QStringLiteral("aiVehicles"),
                      companion("VM/Corrandel", UserArgument::MainUserId));
    table.setLauncher(QStringLiteral("aiMirrowen"),
                      companion("Education/Mirrowen", UserArgument::ApplicationTag));
    table.setLauncher(QStringLiteral("aidisplayforms"), shown([](QWidget* owner) {
                          TPDFReport manuals;
                          manuals.ApplicationName = QStringLiteral("Tessaly");
                          manuals.Section = QStringLiteral("PDF");
                          manuals.Execute(owner);
                      }));
}

} // namespace fire
