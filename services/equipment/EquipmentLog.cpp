/*
 * Defines the lcEquipment logging category once for all sources that include the header.
 */
#include "services/equipment/EquipmentLog.h"

namespace fire {

Q_LOGGING_CATEGORY(lcEquipment, "fire.equipment")

} // namespace fire
