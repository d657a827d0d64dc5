#pragma once

#include <QString>

namespace fire {
class TdmNewFireAdmin;
}

namespace fire::bench {

// The incident data module as the benchmarks drive it.
class BenchIncidentData {
public:
    // Puts the module on one exposure as the incident window opens it: the master on its key
    // and every dataset of the window, after closing what was open.
    static void openExposure(TdmNewFireAdmin& dm, const QString& fdid, const QString& number,
                             const QString& exposure);
};

} // namespace fire::bench
