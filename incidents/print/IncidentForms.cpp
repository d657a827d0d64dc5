/*
 * Holds the two fixed tables the print window works from, and turns an exposure into the
 * conditions one form's report is run with. A form names its record check by key, so two forms may
 * share one check, and each key used in the form table needs an entry in the check table.
 */
#include "incidents/print/IncidentForms.h"

namespace fire {

// Id forms get one condition, on the numeric ID; Key forms get three, on the texts that identify
// the exposure. The column names must exist in the form's view.
ReportSelection IncidentForm::selectionFor(const IncidentKey& key) const
{
    if (selection == Selection::Id)
        return {{QStringLiteral("ID"), key.id}};
    return {{QStringLiteral("FDID"), key.fdid},
            {QStringLiteral("INCIDENTNO"), key.incidentNo},
            {QStringLiteral("EXPOSURE"), key.exposure}};
}

bool IncidentForm::needsArsonRight() const
{
    // Both sides are wrapped so that the characters are compared; a plain == on two const char*
    // would compare addresses.
    return QLatin1String(check) == QLatin1String("9");
}

// The table is built on the first call and handed out by reference. Its order is the print order.
// Rows with the same box and check, such as the two for cbService with key "5", are offered
// together and printed one after the other.
const std::vector<IncidentForm>& IncidentForms::All()
{
    using S = IncidentForm::Selection;
    // clang-format off
    static const std::vector<IncidentForm> forms{
        {"cbBasic", "1", "ViewBaseIncident.rpt", "Basic Fire Incident", S::Key, "VIEWINCIDENT"},
        {"cbFire", "2", "ViewFireIncident.rpt", "Fire Specific Form", S::Key, "VIEWINCIDENT"},
        {"cbStructure", "3", "ViewFireStructure.rpt", "Structure Fire Form", S::Key,
         "VIEWINCIDENT"},
        {"cbCivilian", "4", "ViewCivilianCasualty.rpt", "Civilian Casualty Form", S::Key,
         "VIEWCIVILIANCASUALTY"},
        {"cbService", "5", "ViewFireServiceCasualty.rpt", "Fire Service Casualty Form", S::Key,
         "VIEWSERVICECASUALTY"},
        {"cbService", "5", "ViewFireServiceCasualtyEquipment.rpt",
         "Fire Service Casualty Equipment Form", S::Key, "VIEWSERVICECASUALTYEQUIP"},
        {"cbEMS", "6", "ViewEMS.rpt", "EMS Form", S::Key, "VIEWINCIDENT"},
        {"cbHazMat", "7", "ViewHazMat.rpt", "Hazardous Material Form", S::Key, "VIEWINCIDENT"},
        {"cbWildland", "8", "ViewWildland.rpt", "WildLand Fire Form", S::Key, "VIEWINCIDENT"},
        {"cbArson", "9", "ArsonReport.rpt", "Arson Form", S::Key, "VIEWINCIDENT"},
        {"cbArson", "9", "JuvenileFireSetter.rpt", "Juvenile FireSetter Form", S::Key,
         "VIEWINCIDENT"},
        // Over the rescue rows themselves: the casualty view holds none of them.
        {"cbRescue", "10", "ViewRescue.rpt", "Rescue Information", S::Key, "VIEWRESCUE"},
        {"cbApparatus", "11", "Apparatus.rpt", "Apparatus Response Information", S::Id,
         "VIEWAPPARATUSRESPONSE"},
        {"cbPersonnel", "12", "Personnel.rpt", "Personnel Response Information", S::Id,
         "VIEWAPPARATUSRESPONSE"},
    };
    // clang-format on
    return forms;
}

const std::vector<IncidentForms::Check>& IncidentForms::Checks()
{
    // Keys "11" and "12" read the same dataset, so the apparatus and personnel boxes are enabled
    // or disabled together.
    static const std::vector<Check> checks{
        {"1", "tqincident"},    {"2", "tqfirespecifics"}, {"3", "tqstructure"},
        {"4", "tqcivilian"},    {"5", "tqservice"},       {"6", "tqems"},
        {"7", "tqhazmat"},      {"8", "tqwildland"},      {"9", "tqarson"},
        {"10", "tqrescueview"}, {"11", "tqViewAppInc"},   {"12", "tqViewAppInc"},
    };
    return checks;
}

} // namespace fire
