#pragma once

#include "incidents/ems/TEMSForm.h"
#include "incidents/modules/ModuleFormLaunch.h"

namespace fire {

// The two ways into the EMS patient list.
using EMSLaunchers = ModuleFormLaunch<TEMSForm>;

} // namespace fire
