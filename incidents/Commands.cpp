#include "incidents/Commands.h"

#include "core/app/CommandTable.h"
#include "incidents/batchaudit/TfmIncidentAuditDlg.h"
#include "incidents/e911/TE911Entry.h"
#include "incidents/exporttemplate/TNFIRS50Template.h"
#include "incidents/search/IncidentSearchLauncher.h"
#include "incidents/window/NewIncidentLauncher.h"
#include "incidents/window/TfmNewIncident.h"

namespace fire {

void RegisterIncidentCommands(CommandTable& table)
{
    // Each feature of this subsystem adds its launcher here when its window arrives.
    table.setLauncher(QStringLiteral("aiAuditNFIRS"), [](QWidget* owner) {
        TfmIncidentAuditDlg dialog(owner);
        dialog.exec();
    });
    table.setLauncher(QStringLiteral("sbNewIncident"), LaunchNewIncident);
    table.setLauncher(QStringLiteral("AiNFIRS50"),
                      [](QWidget* owner) { LaunchIncidentSearch(owner, QStringLiteral("I")); });
    table.setLauncher(QStringLiteral("aiHazMat"),
                      [](QWidget* owner) { LaunchIncidentSearch(owner, QStringLiteral("H")); });
    table.setLauncher(QStringLiteral("aiEMS"),
                      [](QWidget* owner) { LaunchIncidentSearch(owner, QStringLiteral("E")); });
    table.setLauncher(QStringLiteral("aiArsonForm"),
                      [](QWidget* owner) { LaunchIncidentSearch(owner, QStringLiteral("A")); });
    table.setLauncher(QStringLiteral("aiNFIRSTemplate"), [](QWidget* owner) {
        TNFIRS50Template editor;
        editor.DataBaseName = QStringLiteral("FIRE");
        editor.Owner = owner;
        editor.Execute();
    });
    table.setLauncher(QStringLiteral("aiE911"), [](QWidget* owner) {
        TE911Entry entry;
        entry.MakeIncidentWindow = [](QWidget* parent) -> std::unique_ptr<IncidentWindowHost> {
            return std::make_unique<TfmNewIncident>(parent);
        };
        entry.Execute(owner);
    });
}

} // namespace fire
