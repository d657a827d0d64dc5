#pragma once

#include "incidents/hazmat/THazMatForm.h"
#include "incidents/modules/ModuleFormLaunch.h"

namespace fire {

// The two ways into the chemical list.
using HazMatLaunchers = ModuleFormLaunch<THazMatForm>;

} // namespace fire
