/*
 * Presents the fire specifics row and its detail data sets as one ModuleRecord and supplies the
 * none codes for what was left empty. The incident id is handed over as a function, so it is read
 * when asked for and not fixed at construction.
 */
#include "incidents/fire/FireRecord.h"

#include "incidents/data/TdmNewFireAdmin.h"

namespace fire {

FireRecord::FireRecord(TdmNewFireAdmin& dm)
    : ModuleRecord(
          dm.tqFireSpecifics, dm.FireDetailDataSets(),
          [&dm]() { return dm.tqIncident.fieldByName(QStringLiteral("ID")).asInteger(); },
          QStringLiteral("This Fire Information has been deleted: OK saves the deletion, "
                         "Cancel brings it back.")),
      dm_(dm)
{
}

void FireRecord::FillNoneCodes()
{
    ModuleRecord::FillNoneCodes(
        {{&dm_.tqOnSiteMat, QStringLiteral("MATERIALCODE"), QStringLiteral("NNN")},
         {&dm_.tqSuppression, QStringLiteral("CODE"), QStringLiteral("NNN")},
         {&dm_.tqHumanFactors, QStringLiteral("CODE"), QStringLiteral("N")},
         {&dm_.tqFactContIgn, QStringLiteral("CODE"), QStringLiteral("NN")}});
    Query& equipment = dm_.tqEquipInv;
    Field& type = equipment.fieldByName(QStringLiteral("EQUIPMENTTYPE"));
    // A field takes a value just while its row is being edited, hence the test; a type of blanks
    // counts as empty.
    if (equipment.isEditing() && type.asString().trimmed().isEmpty())
        type.setAsString(QStringLiteral("NNN"));
}

} // namespace fire
