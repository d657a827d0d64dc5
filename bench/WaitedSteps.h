#pragma once

#include "bench/AttachmentFetches.h"
#include "bench/Timings.h"

#include <functional>
#include <QString>
#include <QStringList>
#include <vector>

namespace fire::bench {

// One thing a user waits for, timed over several runs, with the engine's page fetches and
// records read of its last run, and what isql-fb runs for the same rows.
struct WaitedStep {
    QString name;
    double targetMs = 0;
    double medianMs = 0;
    double worstMs = 0;
    AttachmentFetches::Reading fetched;
    // The statements isql-fb times beside it, reading at most engineRows rows each (0: all).
    QStringList engineStatements;
    int engineRows = 0;
    double engineMs = 0;
};

// Times the runs of one step and counts the engine's work of the last.
class StepClock {
public:
    explicit StepClock(AttachmentFetches& fetches) : fetches_(fetches) {}
    // step answers its own milliseconds (a step timed to a moment inside it, like a question
    // asked).
    void add(const std::function<double()>& step);
    // A run timed and counted by the caller (a step that ends inside a modal window).
    void add(double ms, const AttachmentFetches::Reading& fetched);
    std::size_t count() const { return times_.count(); }
    WaitedStep step(const QString& name, double targetMs) const;

private:
    AttachmentFetches& fetches_;
    Timings times_;
    AttachmentFetches::Reading counted_;
};

namespace WaitedSteps {

// isql-fb's time for each step (the sum of its statements' medians) on the file, which no
// attachment of this process may hold.
void timeEngine(const QString& file, std::vector<WaitedStep>& steps);
// One line a step: median beside isql-fb with the ratio, worst against the target, fetches.
void print(const std::vector<WaitedStep>& steps);

} // namespace WaitedSteps

} // namespace fire::bench
