#pragma once

#include <functional>
#include <memory>
#include <QString>
#include <vector>

class QDialog;

namespace fire {
class TdmNewFireAdmin;
}

namespace fire::bench {

struct Exposure;

// The incident data module as the benchmarks drive it.
class BenchIncidentData {
public:
    // Puts the module on one exposure as the incident window opens it: the master on its key
    // and every dataset of the window, after closing what was open.
    static void openExposure(TdmNewFireAdmin& dm, const QString& fdid, const QString& number,
                             const QString& exposure);
    // Milliseconds from making a module window to its first paint, on the exposure opened
    // as above and then prepared; the window's Cancel closes it, and the module's datasets
    // close after it.
    static double windowOpenMs(TdmNewFireAdmin& dm, const QString& fdid, const QString& number,
                               const QString& exposure,
                               const std::function<std::unique_ptr<QDialog>()>& make,
                               const std::function<void()>& prepare = {});
    // Opens a window once on the first exposure, so that code lists and statements are warm,
    // then times an opening on each and prints the median and slowest against the 150 ms
    // target; answers 1, with a message, when there is no exposure to open it on.
    static int printWindowOpenings(const char* window, const std::vector<Exposure>& exposures,
                                   const std::function<double(const Exposure&)>& open);
};

} // namespace fire::bench
