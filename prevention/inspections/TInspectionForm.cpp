/*
 * Runs the inspection window for one occupancy on top of the shared data modules. Execute first
 * makes sure the modules exist, then points them at the occupancy and inspection, reloads the
 * inspections, and appends a row for action "I" before the window is shown. The caller stores the
 * result, except when the occupancy module was made just for this run.
 */
#include "prevention/inspections/TInspectionForm.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "prevention/inspections/InspectionCodeBookModule.h"
#include "prevention/inspections/TfmEditInspection.h"
#include "prevention/occupancy/OccupancyModules.h"
#include "prevention/occupancy/TdmOccupancy.h"

#include <QCoreApplication>
#include <stdexcept>

namespace fire {

namespace {

constexpr int inspectionEditRight[] = {4, 9};

} // namespace

bool TInspectionForm::Execute()
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    // The modules are declared before the window, so they are destroyed after it and outlive
    // everything that uses their data.
    OccupancyModules modules(QCoreApplication::instance());
    InspectionCodeBookModule book;
    // Runs on every way out, including an exception. OccupancyInspectionsPage::Insert sets no
    // InspectionNo and relies on this reset, or the number of an earlier View would carry over.
    struct Reset {
        TInspectionForm& form;
        ~Reset()
        {
            form.InspectionNo = 0;
            if (dmOccupancy)
                dmOccupancy->InspectionNoToLocate = 0;
        }
    } reset{*this};

    TfmEditInspection window(Owner);
    dmOccupancy->OccupancyId = OccupancyId;
    if (!dmOccupancy->tqViewOccupancy.isOpen())
        dmOccupancy->tqViewOccupancy.open();
    dmOccupancy->SaveAll();
    dmOccupancy->InspectionNoToLocate = InspectionNo;
    Query& inspections = dmOccupancy->tqInspections;
    inspections.close();
    inspections.open();
    if (ActionCode == QLatin1String("I"))
        inspections.append();
    const int result = runWindow ? runWindow(window) : window.exec();
    // With no occupancy window around to store it, a confirmed inspection is stored here,
    // under the right to edit inspections.
    if (result == QDialog::Accepted && modules.MadeOccupancyModule() &&
        CheckAccess(CurrentUserID(), inspectionEditRight[0], inspectionEditRight[1]))
        return dmOccupancy->SaveAll();
    return result == QDialog::Accepted;
}

} // namespace fire
