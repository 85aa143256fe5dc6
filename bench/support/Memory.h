#pragma once
// Peak memory of one piece of work, each in a process of its own: the bench's program started
// again with arguments that name the work, which does it, prints "<count> <peak KiB>" and ends.
#include "bench/support/Goals.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace benchgoals {

// This process's peak resident memory (VmHWM) in KiB; -1 when unknown.
inline qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& l : status.readAll().split('\n'))
            if (l.startsWith("VmHWM:"))
                return l.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The child's answer: `count` (rows read, pages laid out) and its peak; its exit code.
inline int answerPeak(qint64 count)
{
    const qint64 kib = peakKiB();
    std::printf("%lld %lld\n", static_cast<long long>(count), static_cast<long long>(kib));
    return kib > 0 ? 0 : 1;
}

// The lowest and highest peak of a few runs of the same work.
struct Peak {
    qint64 count = 0;
    qint64 kib = -1, highest = -1;
    bool ok() const { return kib > 0; }
    double mib() const { return kib / 1024.0; }
    QString text() const
    {
        return QStringLiteral("%1 MiB (to %2)").arg(mib(), 0, 'f', 1).arg(highest / 1024.0, 0, 'f', 1);
    }
};

// Runs this program with `args` `runs` times and reads its answers.
inline Peak peakOf(const QStringList& args, int runs = 2)
{
    Peak p;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), args);
        child.waitForFinished(-1);
        const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        const qint64 kib = child.exitCode() == 0 ? out.value(1).toLongLong() : -1;
        if (kib <= 0) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(args.join(' ')), child.readAllStandardError().constData());
            return Peak{};
        }
        p.count = out.value(0).toLongLong();
        p.kib = p.kib < 0 ? kib : std::min(p.kib, kib);
        p.highest = std::max(p.highest, kib);
    }
    return p;
}

// One run of this program with each of `args`, up to `jobs` of them side by side (a peak is the
// child's own, whatever runs beside it), their peaks in the order of `args`.
inline QVector<Peak> peaksOf(const QVector<QStringList>& args, int jobs)
{
    QVector<Peak> peaks(args.size());
    std::vector<std::pair<int, std::unique_ptr<QProcess>>> running;
    int next = 0;
    while (next < args.size() || !running.empty()) {
        while (next < args.size() && int(running.size()) < std::max(1, jobs)) {
            auto child = std::make_unique<QProcess>();
            child->start(QCoreApplication::applicationFilePath(), args[next]);
            running.emplace_back(next++, std::move(child));
        }
        for (auto it = running.begin(); it != running.end();) {
            QProcess& child = *it->second;
            if (child.state() != QProcess::NotRunning && !child.waitForFinished(50)) {
                ++it;
                continue;
            }
            const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
            const qint64 kib = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 ? out.value(1).toLongLong() : -1;
            if (kib > 0)
                peaks[it->first] = Peak{out.value(0).toLongLong(), kib, kib};
            else
                std::fprintf(stderr, "%s: %s\n", qPrintable(args[it->first].join(' ')), child.readAllStandardError().constData());
            it = running.erase(it);
        }
    }
    return peaks;
}

// `ours` at most `limit` times `floor` (the lowest peaks of their runs), both printed with their
// spread; a run that gave no figure misses the goal.
inline bool peakAtMost(Goals& goals, const QByteArray& what, const Peak& ours, const Peak& floor, double limit,
                       const char* floorName)
{
    if (!ours.ok() || !floor.ok())
        return goals.holds(what + " measured", false);
    return goals.atMost(what, ours.mib() / floor.mib(), limit, "x",
                        QStringLiteral("%1 for %2, %3 %4").arg(ours.text()).arg(ours.count).arg(QLatin1String(floorName), floor.text()));
}

// What a printout holds beyond `floor` (the same statement's rows read and dropped, in a process of
// the same kind) at most `limitMiB`: a printout keeps 2 MiB of its rows, one page laid out and at
// most 4,096 page marks, the rest waits in a file, and lays out with its fonts and objects. Judged
// on the difference, not on a multiple of a process of some 35 MiB, which would leave room for
// some 70 MiB held. A peak varies by a few tenths of a MiB from run to run: each limit is about
// 1.2x its figure, so that the kept rows held twice (2 MiB more where a printout fills them)
// miss it, as every row held does.
inline bool heldAtMost(Goals& goals, const QByteArray& what, const Peak& ours, const Peak& floor, double limitMiB,
                       const char* floorName)
{
    if (!ours.ok() || !floor.ok())
        return goals.holds(what + " measured", false);
    return goals.atMost(what, ours.mib() - floor.mib(), limitMiB, " MiB",
                        QStringLiteral("%1 for %2, %3 %4").arg(ours.text()).arg(ours.count).arg(QLatin1String(floorName), floor.text()));
}


} // namespace benchgoals
