// The equipment searches, the location editor, the unit mirror and an item delete over 20,000
// items of each kind with 10 detail rows each, 500 locations and 10,000 units (made in the
// database file on first use). Targets: each search's first page and each further typed
// character under 100 ms, the location editor open under 150 ms, a mirror under 20 ms, the
// delete of an item with 200 detail rows under 200 ms.
// Run by hand: ninja -C build bench_equipment &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_equipment /tmp/equipment.fdb
#include "bench/BenchDatabase.h"
#include "bench/CommitCounts.h"
#include "bench/EquipmentGenerator.h"
#include "bench/Timings.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/EngineCounters.h"
#include "platform/data/Query.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipment/TfmEquipmentLocation.h"
#include "services/equipment/TfmEquipmentSearch.h"
#include "services/equipment/TUnitInterface.h"

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

using fire::bench::Timings;

namespace {

// Each option's first page, then the prefix typed a character at a time.
void searches(fire::TfmEquipmentSearch& dialog, const char* name, const QString& prefix)
{
    dialog.show();
    // Both widgets are found by object name, so renaming one in the dialog needs the same change
    // here.
    auto* options = dialog.findChild<QComboBox*>(QStringLiteral("cbSearchOptions"));
    auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("edSearch"));
    Timings first;
    Timings typed;
    for (int option = 0; option < options->count(); ++option) {
        options->setCurrentIndex(option);
        // Clears what was typed for the previous option, so that the first page is timed without a
        // search text.
        box->clear();
        first.add(Timings::measure([&] { dialog.Search(); }));
        // An option without a caption has its first page timed but gets no typing.
        if (options->itemText(option).isEmpty())
            continue;
        // The beginning of a value the option holds, typed as a user would.
        const QString shown =
            dialog.CurrentResult().data(dialog.CurrentResult().index(0, 0)).toString().trimmed();
        // Up to six characters of the first row's first column are typed, so the searches have
        // something to find: a value of HS001234 gives HS0012 and six searches. The caller's
        // prefix stands in when that value is blank.
        const QString typedText = shown.isEmpty() ? prefix : shown.left(6);
        // Starts at one character, as the empty text was timed above as the first page. Setting
        // the text stays outside the measurement.
        for (int n = 1; n <= typedText.size(); ++n) {
            box->setText(typedText.left(n));
            typed.add(Timings::measure([&] { dialog.Search(); }));
        }
    }
    // The timings of the different options are pooled, so a slow option shows in the dialog's
    // figures but not by name.
    report(qPrintable(QStringLiteral("%1: first page of each option").arg(QLatin1String(name))),
           first, 100);
    report(qPrintable(QStringLiteral("%1: each further character").arg(QLatin1String(name))), typed,
           100);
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
            {
                // The enclosing block destroys the three dialogs before the location editor is
                // timed.
                fire::TfmHoseSearch hoses;
                searches(hoses, "Hoses Search Dialog", QStringLiteral("HS0012"));
                fire::TfmInventorySearch inventory;
                searches(inventory, "Inventory Search Dialog", QStringLiteral("IN0012"));
                fire::TfmBreathingSearch breathing;
                searches(breathing, "Breathing Search Dialog", QStringLiteral("BA0012"));
            }

            Timings editor;
            for (int i = 0; i < 5; ++i)
                editor.add(Timings::measure([] {
                    // The window is local to the measured function, so a timing covers making it,
                    // showing it and destroying it.
                    fire::TfmEquipmentLocation window;
                    window.show();
                }));
            report("Equipment Location Editor: open", editor, 150);

            fire::TdmEquipment equipment;
            // The global points at a local object and must be cleared before that object goes out
            // of scope, as is done at the end.
            fire::dmEquipment = &equipment;
            equipment.OpenAll();
            Timings mirror;
            Timings removal;
            fire::Database& db = fire::Database::byName(fire::fireDatabase);
            fire::EngineCounters::Reading mirrored;
            // The loop adds up page writes and transactions in this reading. The read-write
            // commits are counted separately on the last item, so they start and stay at zero
            // here.
            mirrored.readWriteCommits = 0;
            // The last item is mirrored under the engine's commit counter.
            double mirrorCommits = 0;
            // Five items are mirrored against the clock and the sixth under the commit counter,
            // hence the divisor items - 1 in the printed line.
            constexpr int items = 6;
            for (int i = 0; i < items; ++i) {
                equipment.AppendTo(equipment.tqInventory);
                // The process number keeps the part numbers of different runs apart in the reused
                // file in most cases: process 12345 gives 345 * 10 + i, so Z3450 to Z3455. The
                // factor 10 leaves room for at most ten items.
                fire::field(equipment.tqInventory, "PART_ID")
                    .setValue(QStringLiteral("Z%1").arg(
                        QCoreApplication::applicationPid() % 1000 * 10 + i));
                fire::field(equipment.tqInventory, "DESCRIPTION")
                    .setValue(QStringLiteral("Bench item"));
                fire::field(equipment.tqInventory, "FDID").setValue(QStringLiteral("10001"));
                fire::field(equipment.tqInventory, "EQUIPMENT_LOCATION_ID").setValue(1);
                // Saved before the mirror is timed, so that storing the item itself is not part of
                // that figure.
                equipment.SaveAll();
                const int id = fire::integer(equipment.tqInventory, "ID");
                fire::TUnitInterface unit;
                unit.SetUnitSource(fire::TUnitInterface::Inventory);
                // Keeps the commit counting out of the mirror timings.
                if (i + 1 < items) {
                    // The readings are taken outside the measured call, and their difference is
                    // what the mirror added to the counters.
                    const fire::EngineCounters::Reading before = fire::EngineCounters::read(db);
                    mirror.add(Timings::measure([&] { unit.MirrorToUnits(); }));
                    const fire::EngineCounters::Reading d =
                        fire::EngineCounters::between(before, fire::EngineCounters::read(db));
                    mirrored.pageWrites += d.pageWrites;
                    mirrored.transactions += d.transactions;
                } else {
                    mirrorCommits = fire::bench::CommitCounts::readWriteCommits(
                        db, 1, [&](int) { unit.MirrorToUnits(); });
                }

                fire::Query history(fire::fireDatabase,
                                    QStringLiteral("INSERT INTO EQUIPMENT_DETAIL (ID, TYPE_CODE, "
                                                   "DETAIL_TYPE_CODE) VALUES (:ID, 'IN', 'INMT')"));
                history.paramByName(QStringLiteral("ID")).setValue(id);
                {
                    // One transaction around the 200 inserts spares a commit per row. It is
                    // committed and closed before the delete is timed, so the delete meets stored
                    // detail rows.
                    fire::Transaction transaction(history.database());
                    for (int d = 0; d < 200; ++d)
                        history.execSql();
                    transaction.commit();
                }
                // DeleteItem is given the dataset and no ID, so the dataset has to stand on this
                // item first. The delete also takes the bench's own item out of the reused file.
                equipment.LocateId(equipment.tqInventory, id);
                removal.add(Timings::measure([&] { equipment.DeleteItem(equipment.tqInventory); }));
            }
            report("MirrorToUnits", mirror, 20);
            // Page writes and transactions are sums over five mirrors and are divided by 5, while
            // mirrorCommits comes from a single mirror.
            std::printf("  %s\n", qPrintable(fire::bench::CommitCounts::perAction(
                                      mirrorCommits, mirrored, items - 1)));
            report("delete of an item with 200 detail rows", removal, 200);
            // Released while dmEquipment still points at a living module; the pointer is cleared
            // next, before equipment is destroyed at the end of this function.
            fire::TUnitInterface().ReleaseDataModule();
            fire::dmEquipment = nullptr;
        });
}
