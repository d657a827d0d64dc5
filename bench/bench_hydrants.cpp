// The hydrant register over 50,000 hydrants in 200 districts: the search's first page for
// each option and each further typed character (target under 100 ms), "Hydrants" through the
// launcher with a hydrant until the window is shown (150 ms), OK with one field changed
// (100 ms) and the delete of one hydrant with its rows (200 ms). The window's open and the
// delete print the engine's page fetches and records read beside their times, and isql-fb
// reading the same hydrant with every row that refers to it, by their keys (and, for the
// window, the lists it shows), with the ratio.
// Everything runs on a copy of the file (the saves and deletes write), which goes at the end;
// the file itself is made on first use (gen_hydrants makes the same) and kept for isql-fb and
// the next run.
// Run by hand: ninja -C build bench_hydrants &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_hydrants /tmp/hydrants.fdb
#include "bench/AttachmentFetches.h"
#include "bench/BenchDatabase.h"
#include "bench/HydrantGenerator.h"
#include "bench/KeyedReads.h"
#include "bench/Timings.h"
#include "bench/WaitedSteps.h"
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
#include <QFileInfo>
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

// What isql-fb reads for one hydrant: its row and every row that refers to it, by keys.
QStringList hydrantReads(const bench::KeyedReads& keyed, int id)
{
    return keyed.batched(QStringLiteral("HYDRANTS"), {{QStringLiteral("HYDRANT_ID"), id}});
}

// The launcher with a hydrant until its window is shown; then OK with the make changed.
std::vector<bench::WaitedStep> openAndSave(bench::AttachmentFetches& fetches,
                                           const bench::KeyedReads& keyed)
{
    bench::StepClock opening(fetches);
    bench::StepClock saving(fetches);
    int id = 0;
    // The code and district lists the window shows beside the hydrant: isql-fb reads them too.
    QStringList shownLists;
    for (int run = 0; run < 10; ++run) {
        id = storedFrom(1 + run * (hydrants / 10));
        QElapsedTimer clock;
        bench::AttachmentFetches::Reading before;
        QTimer::singleShot(0, [&]() {
            const double ms = Timings::elapsedMs(clock);
            opening.add(ms, fetches.between(before, fetches.read()));
            shownLists.clear();
            for (const Query* list : {&dmHydrant->tqUnits, &dmHydrant->tqOutageProblem,
                                      &dmHydrant->tqMaintenanceCode, &dmHydrant->tqThreadType,
                                      &dmHydrant->tqDistrict, &dmHydrant->tqHydrantOutletTypes})
                if (list->isOpen())
                    shownLists << list->sql();
            QWidget* window = QApplication::activeModalWidget();
            // A make it does not hold yet, however often the database was used.
            setChanged(dmHydrant->tqHydrants, "MAKE",
                       QStringLiteral("MAKE %1").arg(QDateTime::currentMSecsSinceEpoch() % 100000));
            auto* ok = window->findChild<QAbstractButton*>(QStringLiteral("bbOK"));
            saving.add([&] { return Timings::measure([&] { ok->click(); }); });
            if (window->isVisible())
                window->close();
        });
        THydrantform launcher;
        launcher.ID = id;
        before = fetches.read();
        clock.start();
        launcher.Execute();
    }
    bench::WaitedStep opened = opening.step(QStringLiteral("\"Hydrants\" with an ID, shown"), 150);
    opened.engineStatements = shownLists + hydrantReads(keyed, id);
    return {opened, saving.step(QStringLiteral("OK with one field changed"), 100)};
}

bench::WaitedStep deletes(bench::AttachmentFetches& fetches, const bench::KeyedReads& keyed)
{
    ScriptedAnswerer answerer;
    const ScopedAnswerer scoped(answerer);
    TdmHydrant dm;
    bench::StepClock deleting(fetches);
    int id = 0;
    for (int run = 0; run < 10; ++run) {
        id = storedFrom(5 + run * (hydrants / 10));
        dm.LoadHydrant(id);
        dm.OpenAll();
        answerer.queue(QMessageBox::Yes);
        deleting.add([&] { return Timings::measure([&] { dm.DeleteHydrant(); }); });
        dm.CloseAll();
    }
    bench::WaitedStep deleted = deleting.step(QStringLiteral("Delete of one hydrant"), 200);
    deleted.engineStatements = hydrantReads(keyed, id);
    return deleted;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_hydrants <database file>\n");
        return 2;
    }
    const QString file = args.at(1);
    const QString copy = file + QStringLiteral(".run");
    try {
        if (!QFile::exists(file)) {
            QElapsedTimer making;
            making.start();
            bench::HydrantGenerator::fillNewDatabase(file, hydrants, districts);
            std::printf("%d hydrants in %d districts made in %.1f s\n", hydrants, districts,
                        double(making.elapsed()) / 1000);
        }
        QFile::remove(copy);
        if (!QFile::copy(file, copy)) {
            std::fprintf(stderr, "%s cannot be copied to %s\n", qPrintable(file), qPrintable(copy));
            return 1;
        }
        std::vector<bench::WaitedStep> steps;
        {
            const auto db = bench::openBenchDatabase(copy);
            bench::AttachmentFetches fetches(*db);
            const bench::KeyedReads keyed(*db, bench::KeyedReads::Follow::Every);
            searches();
            steps = openAndSave(fetches, keyed);
            steps.push_back(deletes(fetches, keyed));
        }
        QFile::remove(copy);
        bench::WaitedSteps::timeEngine(file, steps);
        std::printf("\n%s, beside isql-fb reading the same hydrant with its rows by their keys:\n",
                    qPrintable(QFileInfo(file).fileName()));
        bench::WaitedSteps::print(steps);
    } catch (const DatabaseError& e) {
        QFile::remove(copy);
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        QFile::remove(copy);
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
