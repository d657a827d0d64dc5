#pragma once

#include <QDate>

namespace fire {

class TdmNewFireAdmin;

// The day a person of the current exposure is aged on: the alarm's, null when the exposure
// has no alarm date (the age helpers then take today).
class IncidentAge {
public:
    static QDate Day(const TdmNewFireAdmin& dm);
};

} // namespace fire
