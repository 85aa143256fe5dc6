#pragma once
// Peak memory of one piece of work, each in a process of its own: the bench's program started
// again with arguments that name the work, which does it, prints "<count> <peak KiB>" and ends.
#include "bench/support/Goals.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cstdio>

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

} // namespace benchgoals
