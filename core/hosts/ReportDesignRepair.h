#pragma once

#include "core/hosts/ReportDesign.h"
#include "core/hosts/ReportViewCatalogue.h"

#include <QString>

namespace fire {

// A design read from a file, set against the views as they are now: a view that is gone
// takes every part with it, a column the view lacks takes the parts that name it.
class ReportDesignRepair {
public:
    // The message naming what was removed; empty when nothing was missing.
    static QString repair(ReportDesign& design, const ReportViewCatalogue& catalogue);
};

} // namespace fire
