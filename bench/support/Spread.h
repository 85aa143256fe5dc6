#pragma once
// Timed figures that hold still on a shared machine: each side's fastest and slowest of several
// timings, each timing long enough that the clock and the scheduler's slices are noise; a ratio
// of two sides timed in pairs is the median of the pairs' ratios.
//
//   const benchgoals::Spread big = benchgoals::spreadOf(5, [&] { work(100000); }, benchgoals::cpuMsOf, 50);
//   const benchgoals::Spread small = benchgoals::spreadOf(5, [&] { work(10000); }, benchgoals::cpuMsOf, 50);
//   benchgoals::ratioOf(goals, "work of all vs 10,000", big, small, 12, "at 10,000");
#include "bench/support/Goals.h"
#include "bench/support/Timing.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace benchgoals {

// The time of one call of the work, in ms: the fastest and the slowest of `runs` timings.
struct Spread {
    double min = 0;
    double max = 0;
    int runs = 0;
    int callsPerTiming = 1;

    // The same times for a part of the work (a call of 10,000 look-ups as one look-up: 1e-4).
    Spread scaled(double factor) const { return {min * factor, max * factor, runs, callsPerTiming}; }
};

// One timing of f, called `s.callsPerTiming` times with `clock`, added to `s`; the time of a call.
inline double addTiming(Spread& s, const std::function<void()>& f, Clock clock)
{
    const int calls = s.callsPerTiming;
    const double t = clock([&] {
        for (int i = 0; i < calls; ++i)
            f();
    }) / calls;
    s.min = std::min(s.min, t);
    s.max = std::max(s.max, t);
    ++s.runs;
    return t;
}

// `runs` timings of f with `clock`, each calling f as often as makes it last at least
// `atLeastMs`. A first untimed call warms the caches and the heap and tells how many calls a
// timing needs; when one call already lasts that long it counts as the first timing.
inline Spread spreadOf(int runs, const std::function<void()>& f, Clock clock = msOf, double atLeastMs = 0)
{
    Spread s;
    s.min = 1e300;
    const double first = clock(f);
    int calls = 1;
    if (first >= atLeastMs && atLeastMs > 0) {
        s.min = s.max = first;
        s.runs = 1;
    } else if (atLeastMs > 0) {
        calls = int(std::ceil(atLeastMs / std::max(first, 1e-4)));
    }
    s.callsPerTiming = calls;
    while (s.runs < runs)
        addTiming(s, f, clock);
    return s;
}

// The two sides of a ratio timed in turn, `runs` pairs of a timing of `ours` and one of `bare`,
// which of the two goes first alternating (the second finds the caches the first filled): a
// shared machine's speed drifts over seconds, and timed one after the other the two sides'
// fastest runs could fall in different moments. Each side first called once untimed (caches,
// heap, and how many calls a timing takes). A timing of either side lasts at least `atLeastMs`
// and about as long as one call of the longer side: a short timing can fall in a quiet moment of
// the machine that a long one cannot, which would favour the short side. The ratio of each pair
// is kept: their median is the figure, as neighbours() gives it, which a load that comes and
// goes moves by a pair, where the fastest of either side is one lucky timing.
struct Beside {
    Spread ours, bare;
    std::vector<double> ratios;     // ours / bare of each pair; none when built from spreads alone

    // The same per part of the work (a timing of 10,000 look-ups as one look-up): the ratios stay.
    Beside scaled(double factor) const { return {ours.scaled(factor), bare.scaled(factor), ratios}; }
};
inline Beside spreadsBeside(int runs, const std::function<void()>& ours, const std::function<void()>& bare, Clock clock = msOf,
                            double atLeastMs = 0)
{
    const double firstOurs = std::max(clock(ours), 1e-4);
    const double firstBare = std::max(clock(bare), 1e-4);
    const double timing = std::max({atLeastMs, firstOurs, firstBare});
    Beside out;
    out.ours.callsPerTiming = std::max(1, int(std::lround(timing / firstOurs)));
    out.bare.callsPerTiming = std::max(1, int(std::lround(timing / firstBare)));
    for (Spread* s : {&out.ours, &out.bare})
        s->min = 1e300;
    for (int r = 0; r < runs; ++r) {
        double o = 0, b = 0;
        if (r % 2 == 0) {
            o = addTiming(out.ours, ours, clock);
            b = addTiming(out.bare, bare, clock);
        } else {
            b = addTiming(out.bare, bare, clock);
            o = addTiming(out.ours, ours, clock);
        }
        out.ratios.push_back(b > 0 ? o / b : 0);
    }
    return out;
}

// A time in a unit that shows three figures: "12.3 ms", "850 us", "41.2 ns".
inline QString duration(double ms)
{
    const double a = std::abs(ms);
    if (a >= 1 || a == 0)
        return QString::number(ms, 'f', a >= 100 ? 0 : 1) + QStringLiteral(" ms");
    if (a >= 1e-3)
        return QString::number(ms * 1e3, 'f', a >= 0.1 ? 0 : 1) + QStringLiteral(" us");
    return QString::number(ms * 1e6, 'f', 1) + QStringLiteral(" ns");
}

// "12.3 ms..14.1 ms of 5": the fastest and slowest timing, and how many there were.
inline QString spreadText(const Spread& s)
{
    return QStringLiteral("%1..%2 of %3").arg(duration(s.min), duration(s.max), QString::number(s.runs));
}

// `ours` at most `limit` times `bare`, fastest against fastest, both spreads printed; the
// ratio's own spread is the slowest of ours against the fastest bare and the other way round.
inline bool ratioOf(Goals& goals, const QByteArray& what, const Spread& ours, const Spread& bare, double limit,
                    const char* bareName = "bare")
{
    const double figure = bare.min > 0 ? ours.min / bare.min : 0;
    const QString range = bare.min > 0 && bare.max > 0
        ? QStringLiteral(", ratio %1-%2x").arg(ours.min / bare.max, 0, 'f', 2).arg(ours.max / bare.min, 0, 'f', 2)
        : QString();
    return goals.atMost(what, figure, limit, "x",
                        spreadText(ours) + QStringLiteral(", %1 ").arg(QLatin1String(bareName)) + spreadText(bare) + range);
}

// Judged by the median of the pairs' ratios, their spread beside it; from spreads alone, fastest
// against fastest.
inline bool ratioOf(Goals& goals, const QByteArray& what, const Beside& b, double limit, const char* bareName = "bare")
{
    if (b.ratios.empty())
        return ratioOf(goals, what, b.ours, b.bare, limit, bareName);
    const auto [lowest, highest] = std::minmax_element(b.ratios.begin(), b.ratios.end());
    return goals.atMost(what, median(b.ratios), limit, "x",
                        spreadText(b.ours) + QStringLiteral(", %1 ").arg(QLatin1String(bareName)) + spreadText(b.bare)
                            + QStringLiteral(", median of %1 paired ratios %2-%3x")
                                  .arg(b.ratios.size())
                                  .arg(*lowest, 0, 'f', 2)
                                  .arg(*highest, 0, 'f', 2));
}

// The other way round: `bare` over `ours`, each pair's ratio inverted.
inline Beside inverted(const Beside& b)
{
    Beside out{b.bare, b.ours, {}};
    for (const double r : b.ratios)
        out.ratios.push_back(r > 0 ? 1 / r : 0);
    return out;
}

// A time per call that must stay below `limitMs`, its spread printed.
inline bool belowMs(Goals& goals, const QByteArray& what, const Spread& s, double limitMs)
{
    return goals.below(what, s.min, limitMs, " ms", spreadText(s));
}

} // namespace benchgoals
