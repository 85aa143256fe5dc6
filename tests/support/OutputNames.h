#pragma once
// The names every window that writes a file the user names is tried with: the database and
// program files of the folder the file goes to, a name that is a symbolic link to the folder's
// database, "..", control characters, and a file that is there already (kept on Nee, replaced
// on Ja). Each window's test types them in and checks what stands on disk afterwards.
#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QVector>
#include <gtest/gtest.h>

namespace testsupport {

struct OutputNameCase {
    QString name;                           // as typed
    QString refusal;                        // part of the refusal shown; "" when it is written
    enum Existing { New, KeepOnNo, ReplaceOnYes, LinkToDatabase } existing = New;
    QString label() const { return QString(name).replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\t'), QStringLiteral("\\t")); }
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
        {QStringLiteral("koppeling.txt"), QStringLiteral("Velora.mdb is een ") + db, OutputNameCase::LinkToDatabase},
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

// The file a case names in `folder`, made ready as the case wants it (a marker in a file that
// is there already, no file for a new name), with what stood there before kept to see that a
// file not written was left alone.
class OutputTarget {
public:
    OutputTarget(const OutputNameCase& k, const QString& folder) : case_(k), path_(QDir::cleanPath(folder + QStringLiteral("/") + k.name))
    {
        if (k.existing == OutputNameCase::LinkToDatabase) {
            database_ = QDir::cleanPath(folder + QStringLiteral("/") + core::kDatabaseBaseName + QStringLiteral("mdb"));
            databaseBytes_ = readAll(database_);
            EXPECT_FALSE(databaseBytes_.isEmpty()) << database_.toStdString();
            QFile::remove(path_);
            EXPECT_TRUE(QFile::link(database_, path_));
            return;
        }
        const QFileInfo before(path_);
        size_ = before.exists() ? before.size() : -1;
        stamp_ = before.lastModified();
        if (k.existing != OutputNameCase::New)
            writeMarker(path_);
        else if (k.refusal.isEmpty())
            QFile::remove(path_);
    }
    const QString& path() const { return path_; }
    // The window writes the file: the name is not refused and no existing file is kept.
    bool written() const { return case_.refusal.isEmpty() && case_.existing != OutputNameCase::KeepOnNo; }
    // The refusal the window shows, or its question about the existing file with the case's answer.
    void expectAnswers(ui::ScriptedResponder& s) const
    {
        if (!case_.refusal.isEmpty())
            s.expectMessage(ui::Answer::OK, case_.refusal);
        else if (case_.existing == OutputNameCase::KeepOnNo)
            s.expectMessage(ui::Answer::No, QStringLiteral("bestaat al. Vervangen?"));
        else if (case_.existing == OutputNameCase::ReplaceOnYes)
            s.expectMessage(ui::Answer::Yes, QStringLiteral("bestaat al. Vervangen?"));
    }
    // Not written: a file kept on Nee still holds the marker, a refused name left what stood there as it was.
    void expectLeftAlone() const
    {
        if (case_.existing == OutputNameCase::KeepOnNo) {
            EXPECT_EQ(readAll(path_), outputNameMarker());
            return;
        }
        if (case_.existing == OutputNameCase::LinkToDatabase) {
            EXPECT_EQ(readAll(database_), databaseBytes_);
            EXPECT_EQ(QFileInfo(path_).symLinkTarget(), database_);
            return;
        }
        const QFileInfo after(path_);
        EXPECT_EQ(after.exists() ? after.size() : -1, size_);
        if (after.exists()) {
            EXPECT_EQ(after.lastModified(), stamp_);
        }
    }

private:
    OutputNameCase case_;
    QString path_;
    qint64 size_ = -1;
    QDateTime stamp_;
    QString database_;                      // what a link case reaches
    QByteArray databaseBytes_;
};

} // namespace testsupport
