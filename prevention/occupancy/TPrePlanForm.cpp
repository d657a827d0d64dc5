/*
 * Lets the user edit one occupancy and repeats the window until its changes are saved or dropped.
 * DataBaseName and Occup_Id must be set before Execute.
 */
#include "prevention/occupancy/TPrePlanForm.h"

#include "prevention/occupancy/OccupancyModules.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TfmEditOccupancy.h"

#include <QCoreApplication>
#include <stdexcept>

namespace fire {

bool TPrePlanForm::Execute()
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    if (Occup_Id == 0)
        throw std::runtime_error("Missing Occupancy Identification Number");
    // Made ahead of the window and thus freed after it; dmOccupancy is set from here on.
    OccupancyModules modules(QCoreApplication::instance());
    Query& master = dmOccupancy->tqViewOccupancy;
    dmOccupancy->OccupancyId = Occup_Id;
    if (!master.isOpen())
        master.open();
    TfmEditOccupancy window(Owner);
    window.SetEditMode(QStringLiteral("O"));
    bool saved = false;
    // The window closes on OK only when the save succeeded; a refused save keeps it open.
    while (!saved && window.exec() == QDialog::Accepted) {
        saved = dmOccupancy->SaveAll();
        // After a refused save the record goes back into edit mode, so the reopened window can
        // change it.
        if (!saved && !master.isEditing())
            master.edit();
    }
    // Reached when the window is cancelled, also after refused saves.
    if (!saved)
        dmOccupancy->CancelAllUpdates();
    window.CloseOccupancyDatasets();
    return saved;
}

} // namespace fire
