/*
 * Turns repeated runs of a step into one printed row. StepClock gathers the times and the engine's
 * counts, step() copies them into a WaitedStep, timeEngine() adds isql-fb's time and print()
 * writes the result. step() leaves engineStatements empty, so they must be set before timeEngine()
 * for a step to get an engine time.
 */
#include "bench/WaitedSteps.h"

#include "bench/EngineFigures.h"

#include <cstdio>

namespace fire::bench {

void StepClock::add(const std::function<double()>& step)
{
    const AttachmentFetches::Reading before = fetches_.read();
    times_.add(step());
    // Replaced, not summed: after three runs only the third's counts remain, while times_ holds
    // all three.
    counted_ = fetches_.between(before, fetches_.read());
}

void StepClock::add(double ms, const AttachmentFetches::Reading& fetched)
{
    times_.add(ms);
    counted_ = fetched;
}

WaitedStep StepClock::step(const QString& name, double targetMs) const
{
    WaitedStep done;
    done.name = name;
    done.targetMs = targetMs;
    done.medianMs = times_.median();
    done.worstMs = times_.worst();
    done.fetched = counted_;
    return done;
}

namespace WaitedSteps {

void timeEngine(const QString& file, std::vector<WaitedStep>& steps)
{
    for (WaitedStep& step : steps) {
        // Starting from 0 keeps a second call from adding to the first; statements with medians of
        // 2 and 3 ms give 5.
        step.engineMs = 0;
        if (step.engineStatements.isEmpty())
            continue;
        for (const double ms :
             EngineFigures::isqlMedians(file, step.engineStatements, step.engineRows, 5))
            step.engineMs += ms;
    }
}

void print(const std::vector<WaitedStep>& steps)
{
    for (const WaitedStep& step : steps) {
        // A step without statements has no engine time to stand beside, so its median is printed
        // alone.
        std::printf("  %-46s %s  worst %7.1f ms%s  %7lld fetches %7lld records\n",
                    qPrintable(step.name),
                    qPrintable(step.engineStatements.isEmpty()
                                   ? QStringLiteral("%1 ms").arg(step.medianMs, 7, 'f', 1)
                                   : EngineFigures::beside(step.medianMs, step.engineMs)),
                    step.worstMs, step.worstMs > step.targetMs ? " OVER" : "     ",
                    step.fetched.pageFetches, step.fetched.recordReads);
        // Where a step reads more than a record's rows, the tables it read most.
        if (step.fetched.recordReads > 1000)
            std::printf("      records read most: %s\n",
                        qPrintable(AttachmentFetches::mostRead(step.fetched)));
    }
}

} // namespace WaitedSteps

} // namespace fire::bench
