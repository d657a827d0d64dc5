/*
 * Keeps the times of repeated runs and reduces them to a median and a worst time, which the report
 * functions print as one line.
 */
#include "bench/Timings.h"

#include <algorithm>
#include <cstdio>

namespace fire::bench {

double Timings::elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double Timings::worstProcessorMs() const
{
    // The two lists pair up by index, so a single run added without its processor time makes the
    // answer 0.
    if (ms_.empty() || processorMs_.size() != ms_.size())
        return 0;
    return processorMs_[std::size_t(std::max_element(ms_.begin(), ms_.end()) - ms_.begin())];
}

double Timings::median() const
{
    if (ms_.empty())
        return 0;
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    // With an even count this is the upper middle: 1, 2, 3, 4 gives 3.
    return sorted[sorted.size() / 2];
}

double Timings::worst() const
{
    return ms_.empty() ? 0 : *std::max_element(ms_.begin(), ms_.end());
}

void report(const char* step, const Timings& times)
{
    std::printf("%-40s median %7.1f ms  worst %7.1f ms\n", step, times.median(), times.worst());
}

void report(const char* step, const Timings& times, double targetMs)
{
    std::printf("%-52s median %7.1f ms, worst %7.1f ms (target under %.0f ms)%s\n", step,
                times.median(), times.worst(), targetMs, times.worst() < targetMs ? "" : "  OVER");
}

} // namespace fire::bench
