#pragma once
// The goals of a bench: each figure printed beside its goal, ok or MISSED, and the exit code
// that says whether all held. Every bench ends with `return goals.exit();`.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <cstdio>

namespace benchgoals {

// Benches run without a display: the offscreen platform unless the caller chose one. Call
// before the application object is made.
inline void runOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// "12.3 ms, bare 4.5 ms": the times a ratio came from.
inline QString times(double ours, double bare, const char* bareName = "bare")
{
    return QStringLiteral("%1 ms, %2 %3 ms").arg(ours, 0, 'f', 1).arg(QLatin1String(bareName)).arg(bare, 0, 'f', 1);
}

// A ratio and the times it came from, where it is no quotient of those (the median of several
// runs' ratios beside the medians of their times).
struct Ratio {
    double ratio, ours, bare;
    double lowest = 0, highest = 0;    // the runs' ratios' spread (runs 0: not known)
    int runs = 0;
};

// A goal written in a bench's source beside the reason for it: never computed from the run.
struct FixedGoal {
    const char* what;
    double limit;
    const char* why;
};

// The limit of `what` in `table`; 0 (which every figure misses) when it has none.
template <size_t N>
double fixedGoal(const FixedGoal (&table)[N], const QByteArray& what)
{
    for (const FixedGoal& g : table)
        if (what == g.what)
            return g.limit;
    std::fprintf(stderr, "no goal for %s\n", what.constData());
    return 0;
}

class Goals {
public:
    // `figure` must stay at or below `limit`; `detail` is printed after the verdict (the times
    // the figure came from, for instance).
    bool atMost(const QByteArray& what, double figure, double limit, const char* unit = "x", const QString& detail = {})
    {
        return judge(what, figure, "<=", limit, unit, figure <= limit, detail);
    }
    // `ours` at most `limit` times `bare` (0 when `bare` took no time), both times and `extra`
    // printed after the verdict.
    bool ratio(const QByteArray& what, double ours, double bare, double limit, const char* bareName = "bare",
               const QString& extra = {})
    {
        return atMost(what, bare > 0 ? ours / bare : 0, limit, "x", times(ours, bare, bareName) + extra);
    }
    // A ratio measured otherwise, at most `limit`.
    bool ratio(const QByteArray& what, const Ratio& r, double limit, const char* bareName = "bare")
    {
        const QString spread = r.runs > 0
            ? QStringLiteral(", ratios %1-%2x of %3").arg(r.lowest, 0, 'f', 2).arg(r.highest, 0, 'f', 2).arg(r.runs)
            : QString();
        return atMost(what, r.ratio, limit, "x", times(r.ours, r.bare, bareName) + spread);
    }
    // `figure` must stay below `limit`.
    bool below(const QByteArray& what, double figure, double limit, const char* unit, const QString& detail = {})
    {
        return judge(what, figure, "<", limit, unit, figure < limit, detail);
    }
    // A condition that is no figure: equal sums, nothing refused.
    bool holds(const QByteArray& what, bool ok, const QString& detail = {})
    {
        ++count_;
        missed_ += ok ? 0 : 1;
        std::printf("%-44s %-30s %s%s%s\n", what.constData(), "", ok ? "ok" : "MISSED", detail.isEmpty() ? "" : "   ",
                    detail.toUtf8().constData());
        std::fflush(stdout);
        return ok;
    }
    bool allHeld() const { return missed_ == 0; }
    // The summary line; 0 when every goal held, 1 otherwise.
    int exit() const
    {
        if (missed_ == 0)
            std::printf("all %d goals met\n", count_);
        else
            std::printf("GOAL MISSED: %d of %d goals\n", missed_, count_);
        return missed_ == 0 ? 0 : 1;
    }

private:
    bool judge(const QByteArray& what, double figure, const char* op, double limit, const char* unit, bool ok, const QString& detail)
    {
        ++count_;
        missed_ += ok ? 0 : 1;
        const QByteArray shown = QByteArray::number(figure, 'f', 2) + unit;
        const QByteArray goal = QByteArray("goal ") + op + ' ' + QByteArray::number(limit, 'g', 6) + unit;
        std::printf("%-44s %12s  %-16s %s%s%s\n", what.constData(), shown.constData(), goal.constData(), ok ? "ok" : "MISSED",
                    detail.isEmpty() ? "" : "   ", detail.toUtf8().constData());
        std::fflush(stdout);
        return ok;
    }
    int count_ = 0;
    int missed_ = 0;
};

} // namespace benchgoals
