/*
 * Times how long module windows take to open on real incident data. Each timing loads one exposure
 * into the data module, makes and shows the window, stops the clock once pending events are
 * handled, then cancels the window and closes the datasets.
 */
#include "bench/BenchIncidentData.h"

#include "bench/BenchDatabase.h"
#include "bench/Timings.h"
#include "incidents/data/TdmNewFireAdmin.h"

#include <cstdio>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>

namespace fire::bench {

void BenchIncidentData::openExposure(TdmNewFireAdmin& dm, const QString& fdid,
                                     const QString& number, const QString& exposure)
{
    // The key changes while everything is closed; the master then opens on it, and the other
    // datasets follow.
    dm.CloseIncidentDataSets();
    dm.CurrentFDID = fdid;
    dm.CurrentIncidentNo = number;
    dm.CurrentExposure = exposure;
    dm.tqFireIncidentMaster.open();
    dm.OpenIncidentDataSets();
}

double BenchIncidentData::windowOpenMs(TdmNewFireAdmin& dm, const QString& fdid,
                                       const QString& number, const QString& exposure,
                                       const std::function<std::unique_ptr<QDialog>()>& make,
                                       const std::function<void()>& prepare)
{
    // Loading and preparing come before the timer starts and do not count.
    openExposure(dm, fdid, number, exposure);
    if (prepare)
        prepare();
    QElapsedTimer timer;
    timer.start();
    double ms = 0;
    {
        // Destroyed at the end of the block, before the datasets close.
        const std::unique_ptr<QDialog> window = make();
        window->show();
        QApplication::processEvents();
        ms = Timings::elapsedMs(timer);
        // The time is already taken, so closing does not count. The window must have a push button
        // of this name.
        window->findChild<QPushButton*>(QStringLiteral("bbCancel"))->click();
    }
    dm.CloseIncidentDataSets();
    return ms;
}

int BenchIncidentData::printWindowOpenings(const char* window,
                                           const std::vector<Exposure>& exposures,
                                           const std::function<double(const Exposure&)>& open)
{
    if (exposures.empty()) {
        std::fprintf(stderr, "no exposures to open the %s on\n", window);
        return 1;
    }
    open(exposures.front());
    Timings times;
    for (const Exposure& e : exposures)
        times.add(open(e));
    std::printf("%s opened %zu times: median %.1f ms, slowest %.1f ms (target under 150 ms)\n",
                window, times.count(), times.median(), times.worst());
    // The target is printed but not enforced: slow openings still answer 0.
    return 0;
}

} // namespace fire::bench
