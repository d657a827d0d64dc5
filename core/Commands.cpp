#include "core/Commands.h"

#include "core/app/CommandTable.h"
#include "core/codes/TdmFireCodes.h"
#include "core/codes/TfmFireCode.h"
#include "core/hosts/TPDFReport.h"
#include "core/hosts/TPrintReport.h"
#include "core/lookups/TfmZipCode.h"
#include "core/organisation/TOrvUnitBrowser.h"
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
    table.setLauncher(QStringLiteral("aiCodes"), [](QWidget* owner) {
        const TFireCodesInstance codes;
        TfmFireCode window(*dmFireCodes, owner);
        window.exec();
    });
    table.setLauncher(QStringLiteral("aiZipCodes"), [](QWidget* owner) {
        TfmZipCode window(owner);
        window.exec();
    });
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
