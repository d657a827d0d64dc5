#pragma once

#include "core/util/Age.h"

#include <optional>

namespace fire {

class TdmNewFireAdmin;

// The age of a person of the current exposure: on the alarm's day, today when the exposure
// has no alarm date (Age::on).
class IncidentAge {
public:
    static std::optional<Age> Of(const TdmNewFireAdmin& dm, const QDate& birth);
};

} // namespace fire
