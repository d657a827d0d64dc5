#include "incidents/e911/TE911Entry.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/data/TFireAdminInstance.h"
#include "incidents/e911/TdmE911.h"
#include "incidents/handler/TIncidentHandler.h"
#include "platform/ui/Messages.h"

#include <QWidget>

namespace fire {

const QString TE911Entry::LegacySiteText = QStringLiteral("QUELLIN FIRE DEPARTMENT OLDE911");

namespace {

// The E911 data module brackets one run of the maintenance window.
class E911DataModuleRun {
public:
    explicit E911DataModuleRun(QObject* owner) { CreateE911DataModule(owner); }
    ~E911DataModuleRun() { FreeE911DataModule(); }
    E911DataModuleRun(const E911DataModuleRun&) = delete;
    E911DataModuleRun& operator=(const E911DataModuleRun&) = delete;
};

} // namespace

bool TE911Entry::IsLegacyE911Site(TdmNewFireAdmin& dm)
{
    Query& settings = dm.tqSystem;
    settings.close();
    settings.open();
    const bool legacy =
        !settings.isEmpty() &&
        settings.fieldByName(QStringLiteral("SYSTEM_ID")).asString().toUpper() == LegacySiteText;
    settings.close();
    return legacy;
}

bool TE911Entry::RunLegacyE911(QObject* owner, QString& incidentNo, QString& exposure,
                               QString& fdid)
{
    E911DataModuleRun run(owner);
    return ShowE911Maintenance(incidentNo, exposure, fdid) == E911EditResult;
}

bool TE911Entry::FindE911Incident(TdmNewFireAdmin& dm, int id, QString& incidentNo,
                                  QString& exposure, QString& fdid)
{
    Query& link = dm.tqE911ToIncident;
    link.close();
    link.paramByName(QStringLiteral("ID")).setValue(id);
    link.open();
    const bool found = id != 0 && !link.isEmpty();
    if (found) {
        incidentNo = link.fieldByName(QStringLiteral("INCIDENTNO")).asString().trimmed();
        exposure = link.fieldByName(QStringLiteral("EXPOSURE")).asString().trimmed();
        fdid = link.fieldByName(QStringLiteral("FDID")).asString().trimmed();
    }
    link.close();
    return found;
}

void TE911Entry::Execute(QWidget* owner)
{
    TFireAdminInstance incidents;
    // The legacy site takes this road by rule; no E911 library is installed with this
    // program, so every other site takes it as well.
    QString incidentNo, exposure, fdid;
    if (!RunLegacyE911(owner, incidentNo, exposure, fdid))
        return;
    if (!MakeIncidentWindow) {
        Messages::information(QStringLiteral("This feature is not yet available."));
        return;
    }
    std::unique_ptr<IncidentWindowHost> window = MakeIncidentWindow(owner);
    TIncidentHandler handler(incidents.dm(), window.get());
    handler.FormType = QStringLiteral("I");
    handler.Process = QStringLiteral("Z");
    handler.IncidentNo = incidentNo;
    handler.Exposure = exposure;
    handler.FDID = fdid;
    handler.DispatchIncident();
}

} // namespace fire
