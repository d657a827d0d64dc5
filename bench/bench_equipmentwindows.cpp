// The equipment windows over the equipment benchmark's database (20,000 items of each kind
// with 10 detail rows each, made on first use). Targets: each launcher with an item to its
// window shown under 150 ms, Find from the search's first page to the item shown under
// 150 ms, Prior and Next under 50 ms, Apply with one change and the mirror under 100 ms, a
// detail dialog open under 100 ms.
// Run by hand: ninja -C build bench_equipmentwindows &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_equipmentwindows /tmp/equipment.fdb
#include "bench/BenchDatabase.h"
#include "bench/EquipmentGenerator.h"
#include "bench/Timings.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipment/TfmEquipmentSearch.h"
#include "services/equipmentwindows/TBreathingForm.h"
#include "services/equipmentwindows/TfmEquipment.h"
#include "services/equipmentwindows/THosesform.h"
#include "services/equipmentwindows/TInventoryForm.h"

#include <cstdio>
#include <functional>
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

using fire::bench::Timings;

namespace {

// Runs act in the next modal window once its event loop runs.
void inNextModal(const std::function<void(QWidget*)>& act)
{
    QTimer::singleShot(0, [act]() {
        if (QWidget* modal = QApplication::activeModalWidget())
            act(modal);
    });
}

void click(QWidget* window, const char* name)
{
    window->findChild<QAbstractButton*>(QLatin1String(name))->click();
}

int itemOf(const char* kind, int n)
{
    fire::Query ids(fire::fireDatabase,
                    QStringLiteral("SELECT FIRST 1 SKIP %1 ID FROM EQUIPMENT WHERE TYPE_CODE = "
                                   "'%2' ORDER BY ID")
                        .arg(n)
                        .arg(QLatin1String(kind)));
    ids.open();
    return fire::integer(ids, "ID");
}

// Opens the launcher's window on an item and times the steps inside it.
template <typename Launcher>
void workWindow(const char* name, const char* kind, const char* addDetail, Timings& opened,
                Timings& found, Timings& moved, Timings& applied, Timings& detail)
{
    for (int round = 0; round < 5; ++round) {
        const int id = itemOf(kind, 1000 + round * 997);
        QElapsedTimer clock;
        inNextModal([&](QWidget*) { opened.add(double(clock.nsecsElapsed()) / 1e6); });
        // Reject once measured, in the same turn of the loop.
        QTimer::singleShot(0, []() {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
        });
        clock.start();
        Launcher launcher;
        launcher.ID = id;
        launcher.Execute();
    }

    inNextModal([&](QWidget* w) {
        auto* window = static_cast<fire::TfmEquipment*>(w);
        for (int round = 0; round < 5; ++round) {
            const int id = itemOf(kind, 3000 + round * 611);
            QElapsedTimer clock;
            double picked = 0;
            inNextModal([&](QWidget* search) {
                static_cast<fire::TfmEquipmentSearch*>(search)->SelectedId = id;
                clock.start();
                static_cast<QDialog*>(search)->accept();
            });
            click(window, "bbFind");
            picked = double(clock.nsecsElapsed()) / 1e6;
            found.add(picked);
        }
        for (int round = 0; round < 10; ++round)
            moved.add(Timings::measure([&] { click(window, round % 2 ? "nvPrior" : "nvNext"); }));
        for (int round = 0; round < 5; ++round) {
            fire::setChanged(window->Items(), "BRAND", QStringLiteral("Brand %1").arg(round % 2));
            applied.add(Timings::measure([&] { click(window, "bbApply"); }));
        }
        for (int round = 0; round < 5; ++round) {
            QElapsedTimer clock;
            inNextModal([&](QWidget* dialog) {
                detail.add(double(clock.nsecsElapsed()) / 1e6);
                static_cast<QDialog*>(dialog)->reject();
            });
            clock.start();
            click(window, addDetail);
        }
        static_cast<QDialog*>(w)->reject();
    });
    Launcher launcher;
    launcher.Execute();
    std::printf("%s\n", name);
}

} // namespace

int main(int argc, char** argv)
{
    return fire::bench::runOnBenchDatabase(
        argc, argv,
        [](const QString& file) {
            fire::bench::EquipmentGenerator::fillNewDatabase(fire::bench::benchParams(file));
        },
        [](fire::Database&) {
            Timings opened;
            Timings found;
            Timings moved;
            Timings applied;
            Timings detail;
            workWindow<fire::THosesform>("Hoses Maintenance", "HS", "sbAddTest", opened, found,
                                         moved, applied, detail);
            workWindow<fire::TInventoryForm>("Inventory", "IN", "sbAddMaintenance", opened, found,
                                             moved, applied, detail);
            workWindow<fire::TBreathingForm>("Breathing Apparatus", "BA", "sbAddRebuild", opened,
                                             found, moved, applied, detail);
            report("launcher with an ID, to the window shown", opened, 150);
            report("Find, from the search to the item shown", found, 150);
            report("Prior and Next", moved, 50);
            report("Apply with one change and the mirror", applied, 100);
            report("a detail dialog, to open", detail, 100);
        });
}
