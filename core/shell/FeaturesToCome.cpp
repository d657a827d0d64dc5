/*
 * Keeps a fixed list of command names and answers whether a name is on it. The main window's run()
 * asks after the access pairs have passed; on a hit it shows the message here and stops, so a
 * listed command does not reach its effect.
 */
#include "core/shell/FeaturesToCome.h"

#include "platform/ui/Messages.h"

namespace fire {

// The list is built on the first call and then shared by reference. Each entry must equal the name
// used in the main window's command table. The listed commands have no effect of their own there,
// so taking a name out without adding an effect leaves a click that does nothing and says nothing.
const QStringList& FeaturesToCome::Names()
{
    // Object names of actions, or of buttons that have no action.
    static const QStringList names = {
        // Incidents
        QStringLiteral("AiNFIRS50"),
        QStringLiteral("sbNewIncident"),
        QStringLiteral("aiPellinor"),
        QStringLiteral("aiGastwyn"),
        QStringLiteral("aiNFIRSReports"),
        QStringLiteral("aiAdHocReports"),
        QStringLiteral("aiBasePersonnel"),
        QStringLiteral("aiApparatus"),
        QStringLiteral("aiAuditNFIRS"),
        QStringLiteral("aiBrevik"),
        QStringLiteral("aiTamberlo"),
        // E911
        QStringLiteral("aiE911"),
        // Administration
        QStringLiteral("aiPersonnel"),
        QStringLiteral("aiRostering"),
        QStringLiteral("aiPersonnelResponse"),
        QStringLiteral("aiStation"),
        QStringLiteral("aiAdministrativeReports"),
        QStringLiteral("sbtEventsCalendar"),
        // Operations
        QStringLiteral("aiOccupancy"),
        QStringLiteral("aiArson"),
        QStringLiteral("aiHazMat"),
        QStringLiteral("aiArsonForm"),
        QStringLiteral("aiEMS"),
        QStringLiteral("aiLibrary"),
        QStringLiteral("aiOperationReports"),
        // Prevention
        QStringLiteral("aiInspections"),
        QStringLiteral("aiPermits"),
        QStringLiteral("aiViolationCodes"),
        QStringLiteral("aiPermitCodes"),
        QStringLiteral("aiPreventionReports"),
        // Training
        QStringLiteral("aiTraining"),
        QStringLiteral("aiCompanyTraining"),
        QStringLiteral("aiTrainingReports"),
        QStringLiteral("aiMirrowen"),
        // Equipment
        QStringLiteral("aiEquipment"),
        QStringLiteral("aiHydrants"),
        QStringLiteral("aiHose"),
        QStringLiteral("aiVehicles"),
        QStringLiteral("aiSCBA"),
        QStringLiteral("aiServiceReports"),
        // System
        QStringLiteral("aiSystem"),
        QStringLiteral("aiFDID"),
        QStringLiteral("aiCodes"),
        QStringLiteral("aiZipCodes"),
        QStringLiteral("aiNFIRSTemplate"),
        QStringLiteral("aiDistrict"),
        QStringLiteral("aiSystemReports"),
        QStringLiteral("aidisplayforms"),
        QStringLiteral("aiBattalion"),
        QStringLiteral("aiUserDefinedLabels"),
        QStringLiteral("aiSecurity"),
    };
    return names;
}

bool FeaturesToCome::Contains(const QString& actionName)
{
    // The whole name is compared and case counts: "aiArson" does not match "aiArsonForm", and
    // "AiNFIRS50" needs its capital A.
    return Names().contains(actionName);
}

void FeaturesToCome::ShowNotAvailable()
{
    Messages::information(QStringLiteral("This feature is not yet available."));
}

} // namespace fire
