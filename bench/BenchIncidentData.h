#pragma once

#include <functional>
#include <memory>
#include <QString>

class QDialog;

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
    // Milliseconds from making a module window on the exposure to its first paint; the
    // window then closes through its Cancel and the module's datasets close.
    static double openWindow(TdmNewFireAdmin& dm, const QString& fdid, const QString& number,
                             const QString& exposure,
                             const std::function<std::unique_ptr<QDialog>()>& make);
};

} // namespace fire::bench
