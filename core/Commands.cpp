#include "core/Commands.h"

#include "core/app/CommandTable.h"
#include "core/app/TdmMain.h"
#include "core/hosts/TPDFReport.h"
#include "core/hosts/TPrintReport.h"
#include "core/organisation/TOrvUnitBrowser.h"
#include "core/security/TSecurityFormComp.h"
#include "platform/os/DatabaseLogin.h"
#include "platform/ui/Messages.h"

#include <stdexcept>

namespace fire {

namespace {

void optionUnavailable(QWidget*)
{
    Messages::information(QStringLiteral("This Option is currently Unavailable"));
}

// The report printing host on one category, with the installation's database login; the
// reports use the program's own connection, so no password is handed over.
Launcher printReports(const char* section)
{
    return [section](QWidget* owner) {
        TPrintReport reports;
        reports.ApplicationName = QStringLiteral("Tessaly");
        reports.ServerName = QStringLiteral("FireDataSource");
        reports.UserName = DatabaseLogin::load().user();
        reports.Section = QString::fromLatin1(section);
        try {
            reports.Execute(owner);
        } catch (const std::runtime_error& e) {
            Messages::showException(e);
        }
    };
}

// The security administration for the current login; a change of the login's own password
// is kept for the rest of the run, so the window opens again with the new one.
void securityAdministration(QWidget* owner)
{
    if (!dmMain)
        return;
    TSecurityFormComp security;
    security.SetFDID(dmMain->LoginDlg1.FDID);
    security.SetLoginName(dmMain->LoginDlg1.LoginName);
    security.SetPassword(dmMain->LoginDlg1.Password);
    try {
        security.Execute(owner);
    } catch (const std::runtime_error& e) {
        Messages::showException(e);
    }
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
        units.DatabaseName = QStringLiteral("FIRE");
        units.Execute(owner);
    });
    table.setLauncher(QStringLiteral("aiSecurity"), securityAdministration);
    table.setLauncher(QStringLiteral("aiNFIRSReports"), printReports("NFIRS"));
    table.setLauncher(QStringLiteral("aiAdministrativeReports"), printReports("Administrative"));
    table.setLauncher(QStringLiteral("aiOperationReports"), printReports("Operation"));
    table.setLauncher(QStringLiteral("aiPreventionReports"), printReports("Prevention"));
    table.setLauncher(QStringLiteral("aiTrainingReports"), printReports("Training"));
    table.setLauncher(QStringLiteral("aiServiceReports"), printReports("Vehicle and Equipment"));
    table.setLauncher(QStringLiteral("aiSystemReports"), printReports("System"));
    table.setLauncher(QStringLiteral("aidisplayforms"), [](QWidget* owner) {
        TPDFReport manuals;
        manuals.ApplicationName = QStringLiteral("Tessaly");
        manuals.Section = QStringLiteral("PDF");
        try {
            manuals.Execute(owner);
        } catch (const std::runtime_error& e) {
            Messages::showException(e);
        }
    });
}

} // namespace fire
