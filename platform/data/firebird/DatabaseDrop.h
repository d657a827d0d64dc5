#pragma once

#include "platform/data/firebird/FbTypes.h"

namespace fire::fb {

// Attaches to the database of params and removes it, file and all; raises when it cannot
// be attached or another attachment holds it.
void dropDatabase(const ConnectionParams& params);

} // namespace fire::fb
