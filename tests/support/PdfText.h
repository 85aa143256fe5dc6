#pragma once
// The text a report's PDF holds, as pdftotext reads it back: what the printed page shows.
// Header-only: velora_testsupport does not link the report layer, the tests that include this do.
#include "platform/report/Report.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <optional>

namespace testsupport {

// nullopt when pdftotext is not installed.
inline std::optional<QString> pdfText(const report::Report& r)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return std::nullopt;
    TempFolder tmp;
    const QString file = tmp.file(QStringLiteral("afdruk.pdf"));
    r.exportPdf(file);
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace testsupport
