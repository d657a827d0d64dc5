// The incident window over a database filled by gen_incidents: the handler's dispatch until
// the window is shown (owner check, audit-trail row, every dataset and the page rules), and
// OK after one change in each save group typed into the window (check, narrative, save,
// audit and its verification row), over 50 exposures. Target: the worst of the 50 under
// 50 ms, shown and OK. Beside them, isql-fb reading what the window's datasets read for one
// incident (their statements with the values of each of the 50), and the ratio; the engine's
// own counts of the read-write commits (each waits for the disk with forced writes on), page
// writes and transactions of each open + OK, and isql-fb doing as many one-row commits on
// the same file. The processor time of the worst open and of the worst OK tells their own
// work from what they waited for (the disk, other work of the machine).
// The benchmark writes: run it on a copy.
// Run by hand:
//   ninja -C build gen_incidents bench_newincident
//   build/bench/gen_incidents /tmp/big.fdb 100000 && cp /tmp/big.fdb /tmp/window.fdb
//   QT_QPA_PLATFORM=offscreen build/bench/bench_newincident /tmp/window.fdb
#include "bench/BenchDatabase.h"
#include "bench/CommitCounts.h"
#include "bench/EngineFigures.h"
#include "bench/Timings.h"
#include "core/codes/TdmFireCodes.h"
#include "incidents/data/TdmCopyIncident.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/handler/TIncidentHandler.h"
#include "incidents/window/TfmNewIncident.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/EngineCounters.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <vector>

using namespace fire;

namespace {

using Key = bench::ExposureKey;

namespace figures = bench::EngineFigures;

struct Run {
    double shownMs = 0;
    double okMs = 0;
    // The processor time of this thread in the same spans: the rest was waited.
    double shownProcessorMs = 0;
    double okProcessorMs = 0;
    bool closedByOK = false;
    // What the window's datasets read for the incident, as isql-fb takes it.
    QStringList reads;
};

// The statements of every dataset open when the window is shown, with their values; the
// code lists, which the program keeps from the first opening on, are left out.
QStringList openDataSetReads(const TdmNewFireAdmin& dm)
{
    QStringList reads;
    for (const Query* query : Query::alive()) {
        if (!query->isOpen() || query->parent() == dmFireCodes || query == &dm.tqViewSpecialStudies)
            continue;
        QList<QPair<QString, QVariant>> values;
        const Params& params = const_cast<Query*>(query)->params();
        for (int i = 0; i < params.count(); ++i)
            values.append({params.at(i).name(), params.at(i).value()});
        reads << figures::withLiterals(query->sql(), values);
    }
    return reads;
}

void typeInto(QWidget& window, const char* name, const QString& text)
{
    auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(name));
    edit->setText(text);
    emit edit->textEdited(text);
    emit edit->editingFinished();
}

// One dispatch of an existing exposure: the time until the window runs its modal loop, then
// one change per group and the time OK takes.
Run openAndSave(TdmNewFireAdmin& dm, TfmNewIncident& window, const Key& key, int round)
{
    Run run;
    QElapsedTimer timer;
    double processorAtStart = 0;
    QTimer::singleShot(0, &window, [&] {
        run.shownMs = bench::Timings::elapsedMs(timer);
        run.shownProcessorMs = bench::threadCpuMilliseconds() - processorAtStart;
        run.reads = openDataSetReads(dm);

        typeInto(window, "edShift", round % 2 ? QStringLiteral("A") : QStringLiteral("B"));
        typeInto(window, "edCensus", QStringLiteral("%1.5").arg(round % 1000));
        typeInto(window, "edAlarms", QString::number(round % 5 + 1));
        window.findChild<QCheckBox*>(QStringLiteral("cbCleared"))->click();
        QElapsedTimer ok;
        const double processorAtOK = bench::threadCpuMilliseconds();
        ok.start();
        window.btnOKClick();
        run.okMs = bench::Timings::elapsedMs(ok);
        run.okProcessorMs = bench::threadCpuMilliseconds() - processorAtOK;
        run.closedByOK = !window.isVisible();
        if (window.isVisible())
            window.done(QDialog::Rejected);
    });
    // The creator opens his own incident: no access question.
    dm.CurrentFDID = key.fdid;
    dm.CurrentIncidentNo = key.number;
    dm.CurrentExposure = key.exposure;
    dm.tqFireIncidentMaster.close();
    dm.tqFireIncidentMaster.open();
    const int owner = dm.tqFireIncidentMaster.fieldByName(QStringLiteral("USERID")).asInteger();
    dm.tqFireIncidentMaster.close();
    processorAtStart = bench::threadCpuMilliseconds();
    timer.start();
    TIncidentHandler handler(dm, &window);
    handler.FormType = QStringLiteral("I");
    handler.Process = QStringLiteral("V");
    handler.FDID = key.fdid;
    handler.IncidentNo = key.number;
    handler.Exposure = key.exposure;
    handler.UserID = owner;
    handler.DispatchIncident();
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_newincident <copy of a gen_incidents database>\n");
        return 2;
    }
    QStringList reads;
    std::size_t incidents = 0;
    struct Figures {
        const char* title;
        bench::Timings shown, saved;
        EngineCounters::Reading counted;
    };
    double commitsPerCycle = 0;
    std::vector<Figures> all;
    try {
        auto db = bench::openBenchDatabase(args.at(1));
        // Every question answered with its default: Cancel's Yes, the audit's correction No.
        ScriptedAnswerer answers;
        ScopedAnswerer scoped(answers);
        dmNewFireAdmin = new TdmNewFireAdmin;
        const std::vector<Key> keys = bench::sampleExposures(50);
        if (keys.empty()) {
            std::fprintf(stderr, "no incidents in %s: fill it with gen_incidents first\n",
                         qPrintable(args.at(1)));
            return 1;
        }
        incidents = keys.size();
        {
            TfmNewIncident window;
            const Run first = openAndSave(*dmNewFireAdmin, window, keys.front(), 0);
            std::printf("first incident (prepares every statement, reads the code lists): "
                        "shown %.1f ms, OK %.1f ms\n",
                        first.shownMs, first.okMs);
        }
        // The new-incident button makes a window per incident; the search loop keeps one.
        for (const bool reused : {false, true}) {
            Figures times{reused ? "one window for every incident"
                                 : "a new window for each incident",
                          {},
                          {},
                          {}};
            int closed = 0;
            int round = 1;
            TfmNewIncident kept;
            const EngineCounters::Reading before = EngineCounters::read(*db);
            for (const Key& key : keys) {
                std::unique_ptr<TfmNewIncident> fresh;
                if (!reused)
                    fresh = std::make_unique<TfmNewIncident>();
                const Run run = openAndSave(*dmNewFireAdmin, reused ? kept : *fresh, key, round++);
                times.shown.add(run.shownMs, run.shownProcessorMs);
                times.saved.add(run.okMs, run.okProcessorMs);
                closed += run.closedByOK ? 1 : 0;
                if (reused)
                    reads += run.reads;
            }
            times.counted = EngineCounters::between(before, EngineCounters::read(*db));
            std::printf("%s:\n", times.title);
            report("  dispatch to window shown", times.shown, 50);
            report("  OK with one change per group", times.saved, 50);
            std::printf("  %d of %zu windows closed by OK (the others stopped at a required "
                        "entry)\n",
                        closed, keys.size());
            all.push_back(std::move(times));
        }
        {
            // Counted apart, so that no timed commit carries the counter's own write.
            TfmNewIncident counting;
            commitsPerCycle = bench::CommitCounts::readWriteCommits(*db, 5, [&](int run) {
                openAndSave(*dmNewFireAdmin, counting, keys[std::size_t(run) % keys.size()],
                            1000 + run);
            });
        }
        delete dmNewFireAdmin;
        delete dmCopyIncident;
        // The embedded engine lets isql-fb have the file only once this process let it go.
        db.reset();
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    const double started =
        bench::isqlMilliseconds(args.at(1), {QStringLiteral("SELECT 1 FROM RDB$DATABASE")});
    const double engine =
        (bench::isqlMilliseconds(args.at(1), reads) - started) / double(incidents);
    std::printf("isql-fb reading the window's datasets of one incident (%lld statements each, "
                "%zu incidents): %.2f ms\n",
                static_cast<long long>(reads.size() / qsizetype(incidents)), incidents, engine);
    // The same number of commits as the window's, each a one-row write, by isql-fb.
    const int commits = int(commitsPerCycle * double(incidents) + 0.5);
    QStringList writes;
    for (int i = 0; i < commits; ++i)
        writes << QStringLiteral("UPDATE SYSTEM SET INCIDENTNO = INCIDENTNO")
               << QStringLiteral("COMMIT");
    const double committing = bench::isqlMilliseconds(args.at(1), writes) - started;
    std::printf("isql-fb doing %d one-row commits (%.1f per open + OK): %.1f ms, %.2f ms a "
                "commit\n",
                commits, commitsPerCycle, committing, commits > 0 ? committing / commits : 0.0);
    for (const Figures& times : all) {
        std::printf("%s, beside isql-fb:\n", times.title);
        std::printf("  %s\n", qPrintable(bench::CommitCounts::perAction(
                                  commitsPerCycle, times.counted, int(times.shown.count()))));
        std::printf("  shown, worst of %zu   %s\n", times.shown.count(),
                    qPrintable(figures::beside(times.shown.worst(), engine)));
        std::printf("  shown, processor time of the worst run %.1f ms (the rest waited)\n",
                    times.shown.worstProcessorMs());
        std::printf("  shown, median        %s\n",
                    qPrintable(figures::beside(times.shown.median(), engine)));
        std::printf("  OK, worst of %zu      %s\n", times.saved.count(),
                    qPrintable(figures::beside(times.saved.worst(), engine)));
        std::printf("  OK, processor time of the worst run %.1f ms (the rest waited)\n",
                    times.saved.worstProcessorMs());
        std::printf("  OK, median           %s\n",
                    qPrintable(figures::beside(times.saved.median(), engine)));
    }
    return 0;
}
