#include "prevention/Commands.h"

#include "core/app/CommandTable.h"
#include "platform/data/Database.h"
#include "platform/ui/UserAction.h"
#include "prevention/codebook/TfmSelectViolationCodesForm_Editor.h"
#include "prevention/investigations/TArsonInvestigation.h"
#include "prevention/library/TLibraryManager.h"
#include "prevention/occupancy/TOccupancyBrowser.h"
#include "prevention/permitcodes/TPermitCodeEditor.h"

namespace fire {

namespace {

// The occupancy search in one of its browse types.
auto occupancySearch(const char* browseType)
{
    return [browseType](QWidget* owner) {
        TOccupancyBrowser browser;
        browser.DataBaseName = fireDatabase;
        browser.SetBrowseType(QLatin1String(browseType));
        browser.Owner = owner;
        browser.Execute();
    };
}

} // namespace

void RegisterPreventionCommands(CommandTable& table)
{
    // Each feature of this subsystem adds its launcher here when its window arrives.
    table.setLauncher(QStringLiteral("aiOccupancy"), occupancySearch("O"));
    table.setLauncher(QStringLiteral("aiInspections"), occupancySearch("I"));
    // The editor makes its data module for this opening and frees it when it closes.
    table.setLauncher(QStringLiteral("aiViolationCodes"), [](QWidget* owner) {
        RunUserAction([owner] {
            TfmSelectViolationCodesForm_Editor editor(owner);
            editor.exec();
        });
    });
    table.setLauncher(QStringLiteral("aiPermits"), occupancySearch("P"));
    table.setLauncher(QStringLiteral("aiArson"), [](QWidget* owner) {
        RunUserAction([owner] {
            TArsonInvestigation investigations;
            investigations.DataBaseName = fireDatabase;
            investigations.Execute(owner);
        });
    });
    table.setLauncher(QStringLiteral("aiLibrary"), [](QWidget* owner) {
        RunUserAction([owner] {
            TLibraryManager library;
            library.Execute(owner);
        });
    });
    table.setLauncher(QStringLiteral("aiPermitCodes"), [](QWidget* owner) {
        RunUserAction([owner] {
            TPermitCodeEditor editor;
            editor.DataBaseName = fireDatabase;
            editor.Owner = owner;
            editor.Execute();
        });
    });
}

} // namespace fire
