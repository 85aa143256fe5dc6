#pragma once
// The run of a bench on the generated ledger of bench/ledger/Generator.h: its arguments (the
// journal lines, default 1M, and --file-only), the file dossier of that many lines (made once and
// kept, Generator.h), then the measures on it and on a server copy of it.
#include "bench/ledger/Generator.h"
#include "bench/support/Goals.h"
#include "bench/support/ServerCopy.h"
#include "core/Globals.h"
#include "tests/support/DossierFixture.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <functional>

namespace benchgoals {

// `prepare` adds what the bench reads to the generated file; `onFile` measures the file,
// `onServer` a copy of its `tables` (all, when empty) on server dossier `database`, unless the
// bench runs on the file only. Returns the exit code of the goals.
inline int ledgerBenchMain(int argc, char** argv, const QString& database, const QStringList& tables,
                           const std::function<void(const QString& file)>& prepare,
                           const std::function<void(Goals& goals, const QString& file, qint64 lines)>& onFile,
                           const std::function<void(Goals& goals, const QString& server, qint64 lines)>& onServer)
{
    QCoreApplication app(argc, argv);
    const auto [lines, fileOnly] = benchArgs(argc, argv, 1000000);
    core::resetGlobals();
    Goals goals;
    testsupport::FileDossier d;
    const QString file = d.file(QStringLiteral("Velora.mdb"));
    ledgerbench::generateOrReuse(file, lines, testsupport::templatePath());
    prepare(file);
    std::printf("%lld journal lines\n", static_cast<long long>(lines));
    onFile(goals, file, lines);
    if (!fileOnly)
        onServerCopy(file, database, tables, [&](const QString& server) { onServer(goals, server, lines); });
    return goals.exit();
}

} // namespace benchgoals
