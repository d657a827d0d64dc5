#pragma once

#include <cstddef>
#include <QElapsedTimer>
#include <vector>

namespace fire::bench {

// The times of repeated runs of one step, in milliseconds.
class Timings {
public:
    // Milliseconds on the timer, to the nanosecond's precision.
    static double elapsedMs(const QElapsedTimer& timer);

    // Runs step once and answers how many milliseconds it took.
    template <class Step> static double measure(Step&& step)
    {
        QElapsedTimer timer;
        timer.start();
        step();
        return elapsedMs(timer);
    }

    void add(double ms) { ms_.push_back(ms); }
    // A run with the processor time it took, so that the longest run's can be told.
    void add(double ms, double processorMs)
    {
        add(ms);
        processorMs_.push_back(processorMs);
    }
    std::size_t count() const { return ms_.size(); }
    // The middle and the longest time; 0 with none.
    double median() const;
    double worst() const;
    // The processor time of the longest run; 0 when none was given.
    double worstProcessorMs() const;

private:
    std::vector<double> ms_;
    std::vector<double> processorMs_;
};

// Prints one line: the step's name, then its median and worst time.
void report(const char* step, const Timings& times);
// The same with the step's target; a worst time over it is marked.
void report(const char* step, const Timings& times, double targetMs);

} // namespace fire::bench
