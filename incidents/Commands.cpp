/*
 * Connects the incident features to the command table and deletes an incident number with all its
 * exposures. The deletion lists the exposures first, then points the incident data module at one
 * after another and has IncidentSave delete it. The module's current keys are shared state, so
 * they are put back whether the deletion succeeds or fails. The system defaults launcher passes
 * this same deletion to its form.
 */
#include "incidents/Commands.h"

#include "core/app/CommandTable.h"
#include "core/sysdefaults/TUserPrefForm.h"
#include "incidents/batchaudit/TfmIncidentAuditDlg.h"
#include "incidents/data/IncidentSave.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/data/TFireAdminInstance.h"
#include "incidents/e911/TE911Entry.h"
#include "incidents/exporttemplate/TNFIRS50Template.h"
#include "incidents/search/IncidentSearchLauncher.h"
#include "incidents/window/NewIncidentLauncher.h"
#include "incidents/window/TfmNewIncident.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <QList>
#include <QPair>

namespace fire {

// Every exposure goes as the incident delete takes it away: master, base row and every row
// of its modules.
int DeleteIncidentNumber(const QString& incidentNo)
{
    // The keys are read in full and the query closed before anything is deleted. One number may
    // occur in several departments: exposures 000 and 001 in one and 000 in another give three
    // keys, and the result is 3.
    Query exposures(fireDatabase,
                    QStringLiteral("SELECT FDID, EXPOSURE FROM FIRE_INCIDENT_MASTER WHERE "
                                   "INCIDENTNO = :INCIDENTNO ORDER BY FDID, EXPOSURE"));
    exposures.paramByName(QStringLiteral("INCIDENTNO")).setAsString(incidentNo);
    exposures.open();
    QList<QPair<QString, QString>> keys;
    for (exposures.first(); !exposures.eof(); exposures.next())
        keys << qMakePair(exposures.fieldByName(QStringLiteral("FDID")).asString(),
                          exposures.fieldByName(QStringLiteral("EXPOSURE")).asString());
    exposures.close();
    if (keys.isEmpty())
        return 0;

    TFireAdminInstance incidents;
    TdmNewFireAdmin& dm = incidents.dm();
    // Copies, not references: the loop overwrites these three fields for each exposure.
    const QString fdid = dm.CurrentFDID;
    const QString number = dm.CurrentIncidentNo;
    const QString exposure = dm.CurrentExposure;
    const auto restore = [&]() {
        dm.tqFireIncidentMaster.close();
        dm.CurrentFDID = fdid;
        dm.CurrentIncidentNo = number;
        dm.CurrentExposure = exposure;
    };
    try {
        // The commit is reached only after every exposure is deleted; an exception at any of them
        // skips it. The transaction object is gone by the time the handler below restores the
        // keys.
        Transaction transaction(dm.tqFireIncidentMaster.database());
        for (const auto& [department, exposureNo] : keys) {
            // Closed before the keys change and opened after, so that the master is opened with
            // the keys of the exposure about to be deleted.
            dm.tqFireIncidentMaster.close();
            dm.CurrentFDID = department;
            dm.CurrentIncidentNo = incidentNo;
            dm.CurrentExposure = exposureNo;
            dm.tqFireIncidentMaster.open();
            IncidentSave::DeleteIncident(dm);
        }
        transaction.commit();
    } catch (...) {
        restore();
        throw;
    }
    // The master query stays closed on both ways out; only the keys return to what they were.
    restore();
    return static_cast<int>(keys.size());
}

// The names are the keys under which the table holds each launcher. The lambdas capture nothing,
// so they depend on no local of this call when they run later; dialogs and forms built in them
// last for one launch.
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
    // Administration's response records: each picked incident's apparatus list, from which
    // every apparatus opens its crew.
    table.setLauncher(QStringLiteral("aiPersonnelResponse"),
                      [](QWidget* owner) { LaunchIncidentSearch(owner, QStringLiteral("AP")); });
    table.setLauncher(QStringLiteral("aiHazMat"),
                      [](QWidget* owner) { LaunchIncidentSearch(owner, QStringLiteral("H")); });
    table.setLauncher(QStringLiteral("aiEMS"),
                      [](QWidget* owner) { LaunchIncidentSearch(owner, QStringLiteral("E")); });
    table.setLauncher(QStringLiteral("aiArsonForm"),
                      [](QWidget* owner) { LaunchIncidentSearch(owner, QStringLiteral("A")); });
    table.setLauncher(QStringLiteral("aiNFIRSTemplate"), [](QWidget* owner) {
        TNFIRS50Template editor;
        editor.DataBaseName = fireDatabase;
        editor.Owner = owner;
        editor.Execute();
    });
    table.setLauncher(QStringLiteral("aiE911"), [](QWidget* owner) {
        TE911Entry entry;
        // The entry gets a factory instead of a window, and whoever calls it owns the window it
        // returns.
        entry.MakeIncidentWindow = [](QWidget* parent) -> std::unique_ptr<IncidentWindowHost> {
            return std::make_unique<TfmNewIncident>(parent);
        };
        entry.Execute(owner);
    });
    table.setLauncher(QStringLiteral("aiSystem"), [](QWidget* owner) {
        TUserPrefForm defaults;
        defaults.DeleteIncidentNumber = DeleteIncidentNumber;
        defaults.Execute(owner);
    });
}

} // namespace fire
