#include "bench/BenchIncidentData.h"

#include "bench/Timings.h"
#include "incidents/data/TdmNewFireAdmin.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>

namespace fire::bench {

void BenchIncidentData::openExposure(TdmNewFireAdmin& dm, const QString& fdid,
                                     const QString& number, const QString& exposure)
{
    dm.CloseIncidentDataSets();
    dm.CurrentFDID = fdid;
    dm.CurrentIncidentNo = number;
    dm.CurrentExposure = exposure;
    dm.tqFireIncidentMaster.open();
    dm.OpenIncidentDataSets();
}

double BenchIncidentData::openWindowMs(TdmNewFireAdmin& dm, const QString& fdid,
                                       const QString& number, const QString& exposure,
                                       const std::function<std::unique_ptr<QDialog>()>& make)
{
    openExposure(dm, fdid, number, exposure);
    QElapsedTimer timer;
    timer.start();
    double ms = 0;
    {
        const std::unique_ptr<QDialog> window = make();
        window->show();
        QApplication::processEvents();
        ms = Timings::elapsedMs(timer);
        window->findChild<QPushButton*>(QStringLiteral("bbCancel"))->click();
    }
    dm.CloseIncidentDataSets();
    return ms;
}

} // namespace fire::bench
