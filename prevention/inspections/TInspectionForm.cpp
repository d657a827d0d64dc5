#include "prevention/inspections/TInspectionForm.h"

#include "prevention/inspections/InspectionCodeBookModule.h"
#include "prevention/inspections/TfmEditInspection.h"
#include "prevention/occupancy/OccupancyModules.h"
#include "prevention/occupancy/TdmOccupancy.h"

#include <QCoreApplication>
#include <stdexcept>

namespace fire {

bool TInspectionForm::Execute()
{
    if (DataBaseName.isEmpty())
        throw std::runtime_error("Missing DatabaseName");
    OccupancyModules modules(QCoreApplication::instance());
    InspectionCodeBookModule book;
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
    return result == QDialog::Accepted;
}

} // namespace fire
