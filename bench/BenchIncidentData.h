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
    // Milliseconds from making a module window to its first paint, on the exposure opened
    // as above; the window is made by make and closed with its Cancel button.
    static double openWindowMs(TdmNewFireAdmin& dm, const QString& fdid, const QString& number,
                               const QString& exposure,
                               const std::function<std::unique_ptr<QDialog>()>& make);
};

} // namespace fire::bench
