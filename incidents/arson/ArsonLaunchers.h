#pragma once

#include "incidents/arson/TArsonForm.h"
#include "incidents/modules/ModuleFormLaunch.h"

namespace fire {

// The two ways into the arson window.
using ArsonLaunchers = ModuleFormLaunch<TArsonForm>;

} // namespace fire
