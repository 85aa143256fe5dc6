/*
 * Builds the connection strings for the dossier, main, temporary and side databases from the
 * settings in g, and opens connections with them. SetConnectionStrings needs the folders,
 * extensions and server flags to be set beforehand and has to run again when they change, because
 * OpenDossier uses the string it left in g. Opening tests that an SQLite file exists first, so a
 * wrong path is reported with the file's name. AttachedFile adds a second database to an open
 * connection and detaches it at the end of its scope.
 */
#include "core/Connections.h"
#include "core/SideConnection.h"

#include "core/DossierDatabase.h"
#include "core/Globals.h"
#include "core/RowNames.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QDir>
#include <QFileInfo>

namespace core {

const QString kFilePrefix = QStringLiteral("PROVIDER=SQLite; Data Source=");
const QString kDatabaseBaseName = QStringLiteral("Velora.");

namespace {

QString fileString(const QString& path) { return FileConnectionString(path); }

QString inData(const QString& name) { return g.gstrPath + PathSep() + name; }

} // namespace

QString PathSep() { return QString(QDir::separator()); }

QString FileConnectionString(const QString& file)
{
    return kFilePrefix + db::connectionValue(file) + QStringLiteral(";");
}

QString SideConnectionString(const QString& file)
{
    // The extra keys can simply be appended because the base string ends in a semicolon.
    // OpenConnection reads "Side File" back to choose its file test.
    return FileConnectionString(file) + QStringLiteral(" Side File=True; Refuse Table=Dossier;");
}

void SetConnectionStrings(bool findUser)
{
    // A file chosen or written without a folder of its own goes to the current dossier's.
    ui::setFileDialogFolder([] { return DossierFolder(); });
    if (g.gblnSQL) {
        g.gstrDatabaseNaam = kDatabaseBaseName + g.gstrExtension;
        g.gstrConnection = g.gstrConnectionSQL;
        g.gstrConnectionShape = g.gstrConnectionSQL;
        g.gstrConnectionTemp = g.gstrConnectionSQLtemp;
        g.gintTrue = 1;
        g.gstrDbo = QStringLiteral("dbo.");
        g.gstrMaskWildcard = QStringLiteral("?");
        g.gstrConcat = QStringLiteral("||");
    } else {
        // Must come before the next line: DossierDatabasePath builds the path from this name.
        g.gstrDatabaseNaam = kDatabaseBaseName + g.gstrExtension2;
        g.gstrConnection = fileString(DossierDatabasePath());
        g.gstrConnectionShape = g.gstrConnection;
        g.gstrConnectionTemp = fileString(inData(QStringLiteral("Omvik_Temporary.mdb")));
        g.gintTrue = -1;
        g.gstrDbo.clear();
        g.gstrMaskWildcard = QStringLiteral("?");
        g.gstrConcat = QStringLiteral("||");
    }
    // The main database is always the file of the main dossier, whatever kind the current one is.
    g.gstrConnectionMain =
        g.gblnSQLMain ? g.gstrConnectionSQL : fileString(inData(kDatabaseBaseName + g.gstrExtension2));

    g.gstrConnectionGN8 = SideConnectionString(inData(QStringLiteral("GN8.mdb")));
    // Intrastat.mdb sits in the dossier's own folder, so this string differs per dossier; the
    // other side files sit directly in g.gstrPath.
    g.gstrConnectionIntrastat =
        SideConnectionString(DossierFolder() + PathSep() + QStringLiteral("Intrastat.mdb"));
    g.gstrConnectionBTWaangifte = SideConnectionString(inData(QStringLiteral("BTWaangifte.mdb")));
    g.gstrConnectionBTWlisting = SideConnectionString(inData(QStringLiteral("BTWlisting.mdb")));
    g.gstrConnectionBTWintralisting = SideConnectionString(inData(QStringLiteral("BTWintralisting.mdb")));
    g.gstrConnectionTempMdb = fileString(inData(QStringLiteral("Omvik_Temporary.mdb")));

    if (findUser) {
        const db::Value id = GetGebruikersID();
        g.glngGebruikersID = id.isNullOrEmpty() ? 0 : qint32(id.toLong());
    }
}

QString DossierFolder()
{
    const QString map = g.gstrDossierMap;
    if (map.isEmpty())
        return g.gstrPath;
    // A leading slash or backslash is replaced by the platform's separator, so "/A", "\A" and "A"
    // all give the folder A under g.gstrPath. An empty map means g.gstrPath itself.
    if (map.startsWith(QLatin1Char('/')) || map.startsWith(QLatin1Char('\\')))
        return g.gstrPath + PathSep() + map.mid(1);
    return g.gstrPath + PathSep() + map;
}

QString DossierDatabasePath()
{
    // No separator is put between path and map, so a map that is not empty has to bring its
    // leading one.
    return g.gstrPath + g.gstrDossierMap + PathSep() + g.gstrDatabaseNaam;
}

QString TemplateDatabasePath()
{
    return inData(g.gstrTemplateDatabase);
}

QString FileOfConnection(const QString& connection)
{
    try {
        const auto cs = db::ConnectionString::parse(connection);
        // A server connection has no file and gives an empty text, as does a string that cannot be
        // parsed; callers can test for empty instead of catching db::Error.
        if (cs.provider != db::Provider::SQLite)
            return {};
        return cs.value(QStringLiteral("Data Source"));
    } catch (const db::Error&) {
        return {};
    }
}

db::Connection OpenConnection(const QString& connection)
{
    InstallRowNames();
    const auto cs = db::ConnectionString::parse(connection);
    if (cs.provider == db::Provider::SQLite) {
        const QString file = cs.value(QStringLiteral("Data Source"));
        // A side file that is there as something else is refused by its opening, named.
        const bool side = cs.value(QStringLiteral("Side File")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        // An ordinary file must exist as a file. A side file path taken by something else, such as
        // a folder, goes on to the opening below; isSymLink is asked separately because exists
        // follows a link and is false when its target is gone. A side file with nothing at its
        // path is still reported as not found.
        if (file.isEmpty() || (!QFileInfo(file).isFile() && !(side && (QFileInfo(file).isSymLink() || QFileInfo::exists(file)))))
            throw ui::makeError(ui::errnum::FileNotFound, file);
    }
    return db::Connection(connection);
}

db::Connection OpenDossier() { return OpenConnection(g.gstrConnection); }

AttachedFile::AttachedFile(db::Connection& c, const QString& file, const QString& alias, const QString& procedure)
    : c_(c), alias_(alias)
{
    // Tested first because ATTACH can itself create an empty database for a missing file. When
    // this throws, the destructor does not run, so nothing is detached that was never attached.
    if (!QFileInfo(file).isFile())
        throw db::Error(ui::errnum::FileNotFound, QStringLiteral("Bestand niet gevonden: %1").arg(file), procedure);
    // The file is bound as a parameter, but the alias goes into the SQL text as it stands, here
    // and in the destructor, so it must be a valid name there.
    c_.execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(alias_), {file});
}

AttachedFile::~AttachedFile()
{
    try {
        // SQLite cannot detach a database that an open transaction is using, so the transaction is
        // rolled back first. Work that must stay has to be committed before this object goes out
        // of scope. Errors are swallowed, since an exception leaving a destructor would end the
        // program.
        if (c_.inTransaction())
            c_.rollbackTrans();
        c_.execute(QStringLiteral("DETACH DATABASE %1").arg(alias_));
    } catch (...) {
    }
}

} // namespace core
