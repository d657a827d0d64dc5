// The hydrant register over 50,000 hydrants in 200 districts: the search's first page for
// each option and each further typed character (target under 100 ms), "Hydrants" through the
// launcher with a hydrant until the window is shown (150 ms), OK with one field changed
// (100 ms) and the delete of one hydrant with its rows (200 ms).
// Run by hand: ninja -C build bench_hydrants &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_hydrants /tmp/hydrants.fdb
#include "bench/BenchDatabase.h"
#include "bench/HydrantGenerator.h"
#include "bench/Timings.h"
#include "db/DatabaseBuilder.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"
#include "services/hydrants/TdmHydrant.h"
#include "services/hydrants/TfmHydrantsSearch.h"
#include "services/hydrants/THydrantform.h"

#include <cstdio>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

using namespace fire;
using fire::bench::Timings;

namespace {

constexpr int hydrants = 50000;
constexpr int districts = 200;

// A stored hydrant at or after the key, so that a database used before (its picks deleted)
// still gives one.
int storedFrom(int id)
{
    Query next(fireDatabase, QStringLiteral("SELECT MIN(HYDRANT_ID) FROM HYDRANTS WHERE "
                                            "HYDRANT_ID >= :ID"));
    next.paramByName(QStringLiteral("ID")).setValue(id);
    next.open();
    return next.field(0).asInteger();
}

void searches()
{
    struct Typing {
        const char* option;
        QStringList steps;
    };
    const Typing typings[] = {
        {"search by number", {"H", "H1", "H12", "H123", "H1234"}},
        {"search by location", {"S", "ST", "STREET 1", "STREET 12", "STREET 123"}},
        {"search by district", {"1", "12", "123"}},
    };
    TfmHydrantsSearch dialog;
    dialog.show();
    auto* options = dialog.findChild<QComboBox*>(QStringLiteral("cbSearchOptions"));
    auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("edSearchDescription"));
    for (int option = 0; option < 3; ++option) {
        Timings timings;
        for (int run = 0; run < 3; ++run) {
            timings.add(Timings::measure([&] {
                options->setCurrentIndex(option);
                emit options->activated(option);
            }));
            for (const QString& step : typings[option].steps)
                timings.add(Timings::measure([&] { text->setText(step); }));
        }
        report(typings[option].option, timings, 100);
    }
}

// The launcher with a hydrant until its window is shown; then OK with the make changed.
void openAndSave()
{
    Timings opening;
    Timings saving;
    for (int run = 0; run < 10; ++run) {
        const int id = storedFrom(1 + run * (hydrants / 10));
        QElapsedTimer clock;
        QTimer::singleShot(0, [&]() {
            opening.add(Timings::elapsedMs(clock));
            QWidget* window = QApplication::activeModalWidget();
            // A make it does not hold yet, however often the database was used.
            setChanged(dmHydrant->tqHydrants, "MAKE",
                       QStringLiteral("MAKE %1").arg(QDateTime::currentMSecsSinceEpoch() % 100000));
            auto* ok = window->findChild<QAbstractButton*>(QStringLiteral("bbOK"));
            saving.add(Timings::measure([&] { ok->click(); }));
            if (window->isVisible())
                window->close();
        });
        THydrantform launcher;
        launcher.ID = id;
        clock.start();
        launcher.Execute();
    }
    report("\"Hydrants\" with an ID, to window shown", opening, 150);
    report("OK with one field changed", saving, 100);
}

void deletes()
{
    ScriptedAnswerer answerer;
    const ScopedAnswerer scoped(answerer);
    TdmHydrant dm;
    Timings timings;
    for (int run = 0; run < 10; ++run) {
        dm.LoadHydrant(storedFrom(5 + run * (hydrants / 10)));
        dm.OpenAll();
        answerer.queue(QMessageBox::Yes);
        timings.add(Timings::measure([&] { dm.DeleteHydrant(); }));
        dm.CloseAll();
    }
    report("Delete of one hydrant", timings, 200);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runOnBenchDatabase(
        argc, argv,
        [](const QString& file) {
            DatabaseBuilder::create(bench::benchParams(file));
            bench::HydrantGenerator::fill(*bench::openBenchDatabase(file), hydrants, districts);
            std::printf("%d hydrants in %d districts\n", hydrants, districts);
        },
        [](Database&) {
            searches();
            openAndSave();
            deletes();
        });
}
