#include "core/Commands.h"

#include "core/app/CommandTable.h"
#include "core/app/TUserPref.h"
#include "core/hosts/TPDFReport.h"
#include "core/hosts/TPrintReport.h"
#include "core/organisation/TBatallionDialog.h"
#include "core/organisation/TDistrictForm.h"
#include "core/organisation/TdmDepartments.h"
#include "core/organisation/TfmFDID.h"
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

// A launcher whose failure to start (no database, a refused read) is shown, not thrown.
template <typename Run> Launcher shown(Run run)
{
    return [run](QWidget* owner) {
        try {
            run(owner);
        } catch (const std::runtime_error& e) {
            Messages::showException(e);
        }
    };
}

// The report printing host on one category, with the installation's database login; the
// reports use the program's own connection, so no password is handed over.
Launcher printReports(const char* section)
{
    return shown([section](QWidget* owner) {
        TPrintReport reports;
        reports.ApplicationName = QStringLiteral("Tessaly");
        reports.ServerName = QStringLiteral("FireDataSource");
        reports.UserName = DatabaseLogin::load().user();
        reports.Section = QString::fromLatin1(section);
        reports.Execute(owner);
    });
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
    table.setLauncher(QStringLiteral("aiFDID"), shown([](QWidget* owner) {
                          TdmDepartments dm;
                          TfmFDID window(dm, owner);
                          window.exec();
                      }));
    table.setLauncher(QStringLiteral("aiDistrict"), shown([](QWidget* owner) {
                          TUserPref preferences;
                          TDistrictForm districts;
                          districts.FDID = preferences.DefaultFDID();
                          districts.Execute(owner);
                      }));
    table.setLauncher(QStringLiteral("aiBattalion"), shown([](QWidget* owner) {
                          TBatallionDialog battalions;
                          battalions.Execute(owner);
                      }));
    table.setLauncher(QStringLiteral("aiNFIRSReports"), printReports("NFIRS"));
    table.setLauncher(QStringLiteral("aiAdministrativeReports"), printReports("Administrative"));
    table.setLauncher(QStringLiteral("aiOperationReports"), printReports("Operation"));
    table.setLauncher(QStringLiteral("aiPreventionReports"), printReports("Prevention"));
    table.setLauncher(QStringLiteral("aiTrainingReports"), printReports("Training"));
    table.setLauncher(QStringLiteral("aiServiceReports"), printReports("Vehicle and Equipment"));
    table.setLauncher(QStringLiteral("aiSystemReports"), printReports("System"));
    table.setLauncher(QStringLiteral("aidisplayforms"), shown([](QWidget* owner) {
                          TPDFReport manuals;
                          manuals.ApplicationName = QStringLiteral("Tessaly");
                          manuals.Section = QStringLiteral("PDF");
                          manuals.Execute(owner);
                      }));
}

} // namespace fire
