#pragma once

#include <QLoggingCategory>

namespace fire {

// fire.equipment: equipment data and the apparatus unit mirror.
Q_DECLARE_LOGGING_CATEGORY(lcEquipment)

} // namespace fire
