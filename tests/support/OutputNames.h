#pragma once
// The names every window that writes a file the user names is tried with: the database and
// program files of the folder the file goes to, "..", control characters, and a file that is
// there already (kept on Nee, replaced on Ja). Each window's test types them in and checks
// what stands on disk afterwards.
#include "core/Connections.h"
#include "core/Globals.h"

#include <QFile>
#include <QString>
#include <QVector>

namespace testsupport {

struct OutputNameCase {
    QString name;                           // as typed
    QString refusal;                        // part of the refusal shown; "" when it is written
    enum Existing { New, KeepOnNo, ReplaceOnYes } existing = New;
    QString label() const { return name.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\t'), QStringLiteral("\\t")); }
};

// For a folder that holds a dossier database (or is the data folder).
inline QVector<OutputNameCase> outputNameCases()
{
    const QString db = QStringLiteral("databank- of programmabestand");
    return {
        {core::kDatabaseBaseName + QStringLiteral("mdb"), db},
        {QStringLiteral("velora.MDB"), db},
        {core::g.gstrTemplateDatabase, db},
        {QStringLiteral("BTWaangifte.mdb"), db},
        {QStringLiteral("Intrastat.mdb"), db},
        {QStringLiteral("Velora.mdb-journal"), db},
        {QStringLiteral("../uit.txt"), QStringLiteral("\"..\"")},
        {QStringLiteral("uit..txt"), QStringLiteral("\"..\"")},
        {QStringLiteral("uit\n.txt"), QStringLiteral("stuurteken")},
        {QStringLiteral("uit\t.txt"), QStringLiteral("stuurteken")},
        {QStringLiteral("bestaand.txt"), {}, OutputNameCase::KeepOnNo},
        {QStringLiteral("bestaand.txt"), {}, OutputNameCase::ReplaceOnYes},
        {QStringLiteral("nieuw.txt"), {}},
    };
}

// What a file said before the window ran, to see it was left alone.
inline const QByteArray& outputNameMarker()
{
    static const QByteArray m("al aanwezig\n");
    return m;
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeMarker(const QString& path)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(outputNameMarker());
}

} // namespace testsupport
