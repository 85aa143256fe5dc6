#pragma once
// The clocks of the benches: one run's time, the best of several, and the median ratio of runs
// of ours each set beside a run of the bare counterpart (the speed of a shared machine drifts,
// so each ratio compares neighbours).
#include "bench/support/Goals.h"

#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace benchgoals {

// The wall-clock time of f, in ms.
inline double msOf(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// The thread's processor time (user and system) of f, in ms: on a shared machine the wall clock
// also counts the time other processes held the processor, which says nothing of this code.
inline double cpuMsOf(const std::function<void()>& f)
{
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    const double start = now();
    f();
    return now() - start;
}

using Clock = double (*)(const std::function<void()>&);

// The fastest of `runs` runs of f: the first of a process also pays for growing its heap, and a
// loaded machine for other processes' use of the caches.
inline double bestOf(int runs, const std::function<void()>& f, Clock clock = msOf)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, clock(f));
    return best;
}

// The middle value (of an odd count).
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Which of a pair runs first: with `Alternating` the other one every second pair, since the
// second finds the pages the first read.
enum class PairOrder { OursFirst, Alternating };

// `runs` runs of ours, each right beside a run of `bare` (which returns its own time in ms),
// `before` untimed ahead of each pair: the median of the ratios, and of either's times.
inline Ratio neighbours(int runs, const std::function<void()>& ours, const std::function<double()>& bare,
                        const std::function<void()>& before = {}, PairOrder order = PairOrder::OursFirst)
{
    std::vector<double> mine, bares, ratios;
    for (int i = 0; i < runs; ++i) {
        if (before)
            before();
        if (order == PairOrder::Alternating && i % 2 == 1) {
            bares.push_back(bare());
            mine.push_back(msOf(ours));
        } else {
            mine.push_back(msOf(ours));
            bares.push_back(bare());
        }
        ratios.push_back(mine.back() / bares.back());
    }
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    return {median(ratios), median(mine), median(bares), *lowest, *highest, runs};
}

} // namespace benchgoals
