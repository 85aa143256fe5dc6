/*
 * Decides whether the program may write a file at a given name, and writes it when it may. A typed
 * name first passes rules on its text and then takes the same route as a path made by the program:
 * the path becomes an opened files::Place, which CheckOutputPlace judges by folder, name and
 * content. The result carries either a refusal or the opened place, and WriteOutputFile throws on
 * the first and writes through the second. Calls that are not handed a set of protected places
 * gather one from the globals and settings at that moment, so the judgement follows the open
 * dossier.
 */
#include "core/OutputFiles.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/UserSettings.h"
#include "platform/db/Error.h"
#include "platform/files/FileWrite.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace core {

namespace {

// A folder as the file system knows it, so "data/./sub", a link and "data/sub/" meet.
QString canonicalFolder(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return {};
    const QFileInfo fi(folder);
    const QString c = fi.canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist, so such a folder falls back to
    // its absolute path, cleaned as text.
    return QDir::cleanPath(c.isEmpty() ? fi.absoluteFilePath() : c);
}

// Entries are compared with a suffix already lowered, so a new one must be in lower case and
// without its dot.
const QStringList& databaseSuffixes()
{
    static const QStringList s = {QStringLiteral("mdb"), QStringLiteral("ldb"), QStringLiteral("accdb"), QStringLiteral("laccdb"),
                                  QStringLiteral("db"), QStringLiteral("sqlite"), QStringLiteral("sqlite3")};
    return s;
}

// The program's own files, whatever folder they stand in.
const QStringList& programNames()
{
    static const QStringList s = {QStringLiteral("velora"), QStringLiteral("velora.exe"), QStringLiteral("velora.intervat.console.exe"),
                                  QStringLiteral("sepa credit transfer"), QStringLiteral("sepa credit transfer.exe"),
                                  QStringLiteral("veloraupdate.sql"), QStringLiteral("documenthoofdingen.sql"),
                                  QStringLiteral("velora_server.sql"), QStringLiteral("velora.ini")};
    return s;
}

// Judges the name alone without looking at the disk, so a database that does not exist yet is
// refused too.
bool isDatabaseName(const QString& name, const ProtectedPlaces& p)
{
    const QString lower = name.toLower();
    for (const QString& n : p.databaseNames)
        if (lower == n.toLower())
            return true;
    // The journals beside a database, and the side file that holds the presences of its workstations.
    for (const char* tail : {"-journal", "-wal", "-shm", "-sessies"})
        if (lower.endsWith(QLatin1String(tail)))
            return true;
    // The suffix is what follows the last dot: "copy.old.MDB" gives "mdb" and is refused.
    // "velora.mdb-wal" gives "mdb-wal", which databaseSuffixes() lacks, hence the separate test on
    // tails above.
    const QString suffix = QFileInfo(lower).suffix();
    return !suffix.isEmpty() && (databaseSuffixes().contains(suffix) || p.extensions.contains(suffix));
}

// A file of the program folder that the program runs or reads as part of itself.
bool isProgramFile(const files::Place& place)
{
    const QString n = place.name();
    if (programNames().contains(n.toLower()))
        return true;
    // Past this point a file must exist to count: a new "export.sql" passes, an existing one is
    // refused. The fixed names above are refused even when absent.
    if (place.kind() == files::Place::Kind::None)
        return false;
    static const QStringList suffixes = {QStringLiteral("sql"), QStringLiteral("so"), QStringLiteral("dll"), QStringLiteral("exe"),
                                         QStringLiteral("qm"), QStringLiteral("ini")};
    // A numbered library such as "libx.so.6" has the suffix "6", so it is found by the ".so."
    // inside its name.
    return place.executable(n) || suffixes.contains(QFileInfo(n).suffix().toLower()) || n.contains(QStringLiteral(".so."));
}

// A folder holding a dossier database is a dossier folder, wherever it stands.
bool holdsDossier(const files::Place& place, const ProtectedPlaces& p)
{
    QStringList exts = p.extensions;
    // With no extension known the search still needs one, since an empty list would find no
    // dossier in any folder.
    if (exts.isEmpty())
        exts << QStringLiteral("mdb");
    for (const QString& e : exts)
        if (place.kind(kDatabaseBaseName + e) != files::Place::Kind::None)
            return true;
    return false;
}

// True when the plain file at the place's name is an SQLite database, read in the opened folder
// without following a link.
bool isDatabaseFile(const files::Place& place)
{
    if (place.kind() != files::Place::Kind::File)
        return false;
    // The kind was read before this open, so the flags cover a name that changed in between:
    // O_NOFOLLOW fails on a link, and O_NONBLOCK keeps a FIFO from holding up the program.
    const int fd = ::openat(place.folder(), QFile::encodeName(place.name()).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    char head[16] = {};
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    // The literal's 15 characters and its closing zero fill the 16 bytes compared. A shorter file
    // fails on the count read.
    return n == ssize_t(sizeof head) && std::memcmp(head, "SQLite format 3", sizeof head) == 0;
}

// Why a name in an opened folder may not be written ("" when it may).
QString refusalIn(const files::Place& place, const ProtectedPlaces& places)
{
    // Two scopes apply. In a guarded folder (a listed one, or one with a dossier database)
    // database names and the fixed program names are refused; the wider test of isProgramFile()
    // holds in the program folder alone. So "velora.ini" passes this function in an unrelated
    // folder.
    bool guarded = holdsDossier(place, places);
    for (const QString& f : places.folders)
        guarded = guarded || place.isFolder(f);
    const bool inProgramFolder = place.isFolder(places.programFolder);
    const QString n = place.name();
    if ((guarded && (isDatabaseName(n, places) || programNames().contains(n.toLower()))) || (inProgramFolder && isProgramFile(place)))
        return QStringLiteral("%1 is een databank- of programmabestand van Velora in %2; kies een andere bestandsnaam")
            .arg(n, QDir::toNativeSeparators(canonicalFolder(place.folderPath())));
    return {};
}

} // namespace

bool HasControlCharacters(const QString& text)
{
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // Covers tab and line breaks (below 0x20), delete, the range 0x80 to 0x9F, and the line
        // and paragraph separators U+2028 and U+2029. A plain space, 0x20, passes.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F) || u == 0x2028 || u == 0x2029)
            return true;
    }
    return false;
}

ProtectedPlaces ProtectedPlaces::current()
{
    ProtectedPlaces p;
    p.programFolder = ProgramFolder();
    // A server dossier's folder holds its side databases (Intrastat.mdb) all the same.
    p.folders << g.gstrPath << p.programFolder << g.gstrPrintPath << DossierFolder()
              << QFileInfo(settings::storeFile()).absolutePath();
    // Trimmed, lowered and taken once: " MDB" and "mdb" together give one entry "mdb".
    // isDatabaseName() looks up a lower-case suffix here, so the lowering must stay.
    for (const QString& e : {g.gstrExtension, g.gstrExtension2})
        if (!e.trimmed().isEmpty() && !p.extensions.contains(e.trimmed().toLower()))
            p.extensions << e.trimmed().toLower();
    p.databaseNames << kDatabaseBaseName + g.gstrExtension2 << kDatabaseBaseName + g.gstrExtension << g.gstrTemplateDatabase
                    << QStringLiteral("Omvik_Temporary.mdb") << QStringLiteral("BTWaangifte.mdb") << QStringLiteral("BTWlisting.mdb")
                    << QStringLiteral("BTWintralisting.mdb") << QStringLiteral("Intrastat.mdb") << QStringLiteral("GN8.mdb");
    return p;
}

OutputFile CheckOutputFile(const QString& folder, const QString& name, const ProtectedPlaces& places)
{
    OutputFile out;
    const QString n = name.trimmed();
    if (n.isEmpty()) {
        out.refusal = QStringLiteral("Bestandsnaam opgeven");
        return out;
    }
    // Tests the name as typed, not the trimmed one: trimming would silently drop a line break at
    // either end.
    if (HasControlCharacters(name)) {
        out.refusal = QStringLiteral("Bestandsnaam: geen regeleinde of ander stuurteken toegelaten");
        return out;
    }
    if (HasControlCharacters(folder)) {
        out.refusal = QStringLiteral("Map: geen regeleinde of ander stuurteken toegelaten");
        return out;
    }
    // Two dots are refused anywhere in the name, so "a..b.xml" fails as well as "../x".
    if (n.contains(QStringLiteral(".."))) {
        out.refusal = QStringLiteral("Bestandsnaam: geen \"..\" toegelaten");
        return out;
    }
    if (n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) || n.contains(QLatin1Char(':')) || n == QLatin1String(".")) {
        out.refusal = QStringLiteral("Bestandsnaam: enkel een naam, zonder map");
        return out;
    }
    // A relative folder is taken from the current folder, as is an empty one.
    const QDir dir(folder.trimmed().isEmpty() ? QDir::currentPath() : folder.trimmed());
    return CheckOutputPath(QDir::cleanPath(dir.absoluteFilePath(n)), places);
}

OutputFile CheckOutputPath(const QString& path, const ProtectedPlaces& places)
{
    // What a link at the name reaches is what gets written: that file's folder is opened,
    // checked, and written in.
    return CheckOutputPlace(files::Place::reached(path), places);
}

// The first refusal found wins, in the order unopened folder, protected name, database content,
// link into a dossier folder, kind of target. `exists` is filled in after the first four, so it
// says nothing when one of those refused.
OutputFile CheckOutputPlace(const files::Place& place, const ProtectedPlaces& places)
{
    OutputFile out;
    out.path = place.path();
    if (!place.isOpen()) {
        out.refusal = place.error();
        return out;
    }
    out.refusal = refusalIn(place, places);
    // A database by what it holds, whatever its name and wherever it lies; through a link, any
    // file of a dossier's folder.
    if (out.refusal.isEmpty() && isDatabaseFile(place))
        out.refusal = QStringLiteral("%1 is een databank; kies een andere bestandsnaam").arg(QDir::toNativeSeparators(out.path));
    else if (out.refusal.isEmpty() && place.linked() && holdsDossier(place, places))
        out.refusal = QStringLiteral("%1 ligt in de map van een dossier; kies een andere bestandsnaam")
                          .arg(QDir::toNativeSeparators(out.path));
    if (!out.refusal.isEmpty()) {
        // The user typed the link's name but the refusal speaks of its target, so the message
        // first says where the link leads.
        if (place.linked())
            out.refusal = QStringLiteral("%1 verwijst naar %2. ").arg(QFileInfo(place.named()).fileName(), QDir::toNativeSeparators(out.path))
                          + out.refusal;
        return out;
    }
    const files::Place::Kind k = place.kind();
    out.exists = k != files::Place::Kind::None;
    if (k == files::Place::Kind::Folder)
        out.refusal = QStringLiteral("%1 is een map; kies een andere bestandsnaam").arg(QDir::toNativeSeparators(out.path));
    else if (k == files::Place::Kind::Other && place.linked())
        out.refusal = QStringLiteral("%1 is geen gewoon bestand; kies een andere bestandsnaam").arg(QDir::toNativeSeparators(out.path));
    // The place is handed over when nothing was refused; a refused result keeps a default one, so
    // `refusal` must be tested before `place` is used.
    if (out.refusal.isEmpty())
        out.place = place;
    return out;
}

OutputFile CheckOutputPath(const QString& path)
{
    return CheckOutputPath(path, ProtectedPlaces::current());
}

QString WriteOutputFile(const OutputFile& checked, const QByteArray& bytes)
{
    // Has to come before the write, because a refused result holds no opened place.
    if (!checked.refusal.isEmpty())
        throw db::Error(75, checked.refusal);
    // An empty text from files::WriteFile means success; otherwise it is the reason put in the
    // error.
    if (const QString why = files::WriteFile(checked.place, bytes); !why.isEmpty())
        throw db::Error(75, QStringLiteral("Het bestand %1 kan niet geschreven worden: %2").arg(QDir::toNativeSeparators(checked.path), why));
    return checked.path;
}

QString WriteOutputPath(const QString& path, const QByteArray& bytes)
{
    return WriteOutputFile(CheckOutputPath(path), bytes);
}

void InstallOutputGuard()
{
    // The places are gathered inside the lambda, at each call, so a dossier opened after the
    // installation is protected as well. Just the refusal is passed on: whether a file exists is
    // not reported here.
    files::SetOutputGuard([](const files::Place& place) { return CheckOutputPlace(place, ProtectedPlaces::current()).refusal; });
}

OutputFile CheckOutputFile(const QString& folder, const QString& name)
{
    return CheckOutputFile(folder, name, ProtectedPlaces::current());
}

// An empty result stands for both a refusal, already shown, and a No to replacing; the caller just
// stops. The path returned is the one a link reaches, and it comes without the opened place, so
// WriteOutputPath judges it afresh.
std::optional<QString> AskOutputFile(const QString& folder, const QString& name, const QString& title)
{
    const OutputFile f = CheckOutputFile(folder, name);
    if (!f.refusal.isEmpty()) {
        ui::msgBox(f.refusal, ui::Buttons::OK, ui::Icon::Critical, title);
        return std::nullopt;
    }
    if (f.exists && ui::msgBox(QStringLiteral("Het bestand %1 bestaat al. Vervangen?").arg(QDir::toNativeSeparators(f.path)),
                               ui::Buttons::YesNo, ui::Icon::Question, title, ui::DefaultButton::Second)
                        != ui::Answer::Yes)
        return std::nullopt;
    return f.path;
}

} // namespace core
