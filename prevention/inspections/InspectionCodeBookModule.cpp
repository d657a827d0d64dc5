/*
 * Fills the global code book only when it is empty; releasing made_ runs the book's own
 * destructor, which sets the global back to null.
 */
#include "prevention/inspections/InspectionCodeBookModule.h"

#include "prevention/inspections/TdmInspectionViolationCodes.h"

#include <QCoreApplication>

namespace fire {

InspectionCodeBookModule::InspectionCodeBookModule()
{
    if (!dmInspectionViolationCodes) {
        made_ = std::make_unique<TdmInspectionViolationCodes>(QCoreApplication::instance());
        dmInspectionViolationCodes = made_.get();
    }
}

InspectionCodeBookModule::~InspectionCodeBookModule() = default;

} // namespace fire
