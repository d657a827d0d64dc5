#pragma once

#include "platform/data/EditedTable.h"

namespace fire {

// INSPECTIONCODES as the code book editor and the permit code window write it: a code of
// any category (violation, permit), keyed by its category, code and code source.
struct InspectionCodeTable {
    static const EditedTable& Edited();
};

} // namespace fire
