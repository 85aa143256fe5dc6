/*
 * Loads the settings from the store into the globals and handles the server password inside
 * connection strings. ReadSettings drives the rest: it writes defaults for missing keys, prepares
 * the data folder, asks for a password when the server login needs one and ends by setting the
 * connection strings. The globals in g are the shared state, so its steps depend on their order:
 * reading the password also sets the integrated security flag that decides on the prompt.
 */
#include "core/UserSettings.h"

#include "core/Connections.h"
#include "core/FrmPaswoord.h"
#include "core/Globals.h"
#include "core/Version.h"
#include "platform/db/Connection.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QRegularExpression>
#include <optional>

namespace core {

const QString kSettingsSection = QStringLiteral("Database");
const QString kDefaultSqlConnection = QStringLiteral("PROVIDER = PostgreSQL; Data Source = localhost;");

namespace {

// Reserved text: no setting can hold it as a value, since read() takes it for an absent key.
const QString kMissing = QStringLiteral("-1");

// Empty until SetProgramFolder fills it. The function-local static exists from the first call,
// whatever the order in which other statics are built.
QString& programFolderOverride()
{
    static QString f;
    return f;
}

// The stored value, or nullopt when missing (the store gives the marker "-1" for it).
std::optional<QString> read(const QString& key)
{
    const QString v = settings::getSetting(kSettingsSection, key, kMissing);
    if (v == kMissing)
        return std::nullopt;
    return v;
}

void write(const QString& key, const QString& value) { settings::saveSetting(kSettingsSection, key, value); }

// Writes the default when missing; returns the value in force.
QString readOrWrite(const QString& key, const QString& def)
{
    if (auto v = read(key))
        return *v;
    write(key, def);
    return def;
}

void reportBadValue(const QString& key, const QString& value, const QString& kind, const QString& def)
{
    ui::msgBox(QStringLiteral("De instelling %1 (\"%2\") is geen %3; de standaardwaarde %4 wordt gebruikt.")
                   .arg(key, value, kind, def.isEmpty() ? QStringLiteral("\"\"") : def),
               ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("ReadSettings"));
}

// Gives the number when the text is whole and within lo..hi: " -12 " gives -12, while "12,5", an
// empty text and a number too long for 64 bits give nullopt.
std::optional<qint64> wholeNumber(const QString& text, qint64 lo, qint64 hi)
{
    static const QRegularExpression re(QStringLiteral("^ *[+-]?\\d+ *$"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < lo || n > hi)
        return std::nullopt;
    return n;
}

// A truth value as the store's texts give it: True/False (any case) or a number.
std::optional<bool> truthValue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("Waar"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("Onwaar"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    // A decimal comma is read as a point, so "0,5" is 0.5 and true; "0,0" is false and "abc" gives
    // nullopt.
    const double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d != 0;
}

// Whole-number setting: missing -> default written; not whole -> reported, default used.
std::optional<qint64> readWhole(const QString& key, qint64 def, qint64 lo, qint64 hi)
{
    // nullopt means the key was missing: the default is now in the store, and the caller leaves
    // its global as it was. An unreadable or out-of-range text gives the default instead but stays
    // stored, so it is reported again at the next read.
    const auto v = read(key);
    if (!v) {
        write(key, QString::number(def));
        return std::nullopt;
    }
    if (auto n = wholeNumber(*v, lo, hi))
        return n;
    reportBadValue(key, *v, QStringLiteral("geheel getal"), QString::number(def));
    return def;
}

// Makes sure the key exists and reports a text that truthValue cannot read; the value itself is
// not handed back.
void readTruth(const QString& key, const QString& def)
{
    const auto v = read(key);
    if (!v) {
        write(key, def);
        return;
    }
    if (!truthValue(*v))
        reportBadValue(key, *v, QStringLiteral("waarheidswaarde"), def);
}

} // namespace

QString ProgramFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

// An empty folder undoes the override, and ProgramFolder gives the executable's own folder again.
void SetProgramFolder(const QString& folder) { programFolderOverride() = folder; }

QString UserDataFolder()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Velora"));
}

QString DataFolderFor(const QString& pathSetting)
{
    return pathSetting.isEmpty() ? UserDataFolder() : pathSetting;
}

// Makes sure the user's data folder exists and holds the template database, copied from the
// program folder. True means the template is there; a failed step shows its message and gives
// false.
bool PrepareUserDataFolder()
{
    const QString folder = UserDataFolder();
    auto fail = [](int number, const QString& what) {
        ui::showError(QStringLiteral("ReadSettings"), ui::makeError(number, QDir::toNativeSeparators(what)));
        return false;
    };
    if (!QDir().mkpath(folder))
        return fail(ui::errnum::PathNotFound, folder);
    const QString name = g.gstrTemplateDatabase.isEmpty() ? QStringLiteral("Omvik_Invoice_Empty.mdb") : g.gstrTemplateDatabase;
    // A template that is already there is never overwritten, so the user's copy survives later
    // starts.
    const QString target = QDir(folder).filePath(name);
    if (QFileInfo::exists(target))
        return true;
    const QString source = QDir(ProgramFolder()).filePath(name);
    if (!QFileInfo(source).isFile())
        return fail(ui::errnum::FileNotFound, source);
    if (!QFile::copy(source, target))
        return fail(ui::errnum::PathFileAccess, target);
    // The program folder's copy may be read-only; the data folder's one is the user's.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// Any stored text other than exactly "0" turns the server on; a missing key is written as "0" and
// means off.
bool IsSQL()
{
    const auto v = read(QStringLiteral("SQL"));
    if (!v) {
        write(QStringLiteral("SQL"), QStringLiteral("0"));
        return false;
    }
    return *v != QLatin1String("0");
}

namespace {

// The password clause the program reads: "PWD" (also written "Pwd"), else "Password",
// keys in that letter case only; -1 when there is none.
int passwordClause(const QVector<db::ConnectionClause>& clauses)
{
    // Two passes make PWD win over Password wherever they stand: "Password=a;PWD=b" gives clause
    // 1. Within a pass the first match counts.
    for (int i = 0; i < clauses.size(); ++i)
        if (clauses[i].key == QLatin1String("PWD") || clauses[i].key == QLatin1String("Pwd"))
            return i;
    for (int i = 0; i < clauses.size(); ++i)
        if (clauses[i].key == QLatin1String("Password"))
            return i;
    return -1;
}

// The presence of the key decides, in this letter case; its value is not looked at.
bool asksIntegratedSecurity(const QVector<db::ConnectionClause>& clauses)
{
    for (const db::ConnectionClause& c : clauses)
        if (c.key.contains(QLatin1String("Integrated Security"), Qt::CaseSensitive))
            return true;
    return false;
}

} // namespace

void IsIntegratedSecurity(const QString& connection)
{
    g.gblnIntegratedSecurity = asksIntegratedSecurity(db::splitConnectionString(connection));
}

QString GetConnectionPassword(const QString& connection)
{
    // The clauses are read as the connection reads them: a quoted password may hold ';' or '='.
    const QVector<db::ConnectionClause> clauses = db::splitConnectionString(connection);
    // Callers rely on this side effect: ReadSettings tests the flag right after to decide whether
    // to ask for a password. With integrated security a password in the string is ignored and an
    // empty one returned.
    g.gblnIntegratedSecurity = asksIntegratedSecurity(clauses);
    if (g.gblnIntegratedSecurity)
        return {};
    const int p = passwordClause(clauses);
    return p < 0 ? QString() : clauses[p].value;    // a quoted value keeps its blanks
}

// Puts g.gstrPaswoordSQL into the string, in place of the present password clause or as a new last
// one. With v as the quoted value, "Data Source = h; Pwd=old;" becomes "Data Source=h; PWD=v;",
// and "Data Source = h;" becomes "Data Source=h;PWD=v;".
void SetConnectionPassword(QString& connection)
{
    // The typed password goes in as one quoted value: ";sslmode=disable" or ";Data Source=..."
    // in it stays part of the password instead of becoming a clause of its own. The rest of
    // the text stays as written, but for the blanks around each "=".
    const QVector<db::ConnectionClause> clauses = db::splitConnectionString(connection);
    const QString value = db::connectionValue(g.gstrPaswoordSQL);
    const int p = passwordClause(clauses);
    QString out;
    // Position in the original text up to which everything has been copied. The clause offsets
    // refer to that text, so connection must stay unchanged until the loop is done.
    int at = 0;
    for (int i = 0; i < clauses.size(); ++i) {
        const db::ConnectionClause& c = clauses[i];
        if (c.key.isEmpty())
            continue;                       // copied with the text around it
        // Copies what stands between the previous clause and this key, such as the ';' and blanks.
        out += connection.mid(at, c.keyBegin - at);
        out += c.key == QLatin1String("Pwd") ? QStringLiteral("PWD") : c.key;
        out += QLatin1Char('=');
        if (i == p) {
            out += value;
            at = c.end;                     // the clause's value runs to its ';'
        } else {
            // The raw text keeps the quotes of the other values; the parsed value would lose them
            // and could break on a ';' inside.
            out += c.raw;
            at = c.valueEnd;
        }
    }
    out += connection.mid(at);
    if (p < 0) {
        // A new clause needs a separator before it, unless the text is empty or already ends in
        // one.
        if (!out.trimmed().isEmpty() && !out.trimmed().endsWith(QLatin1Char(';')))
            out += QLatin1Char(';');
        out += QStringLiteral("PWD=") + value;
    }
    if (!out.endsWith(QLatin1Char(';')))
        out += QLatin1Char(';');
    connection = out;
}

// Asks for the server password and puts it into both server strings. Cancelling or leaving it
// empty changes nothing and gives false; true means a password was taken, not that the server
// accepted it.
bool AskServerPassword()
{
    FrmPaswoord frm;
    frm.setWindowTitle(QStringLiteral("Login SQL"));
    ui::showModal(&frm);
    if (frm.mblnCanceled || frm.mstrPaswoord.isEmpty())
        return false;
    g.gstrPaswoordSQL = frm.mstrPaswoord;
    // gstrPaswoordSQL must be set before these calls, since SetConnectionPassword takes the
    // password from there.
    SetConnectionPassword(g.gstrConnectionSQL);
    SetConnectionPassword(g.gstrConnectionSQLtemp);
    // Sessions of the old password wait for a string no one opens any more.
    db::Connection::closeIdle();
    return true;
}

// Runs through the settings in a fixed order, as later steps use globals set by earlier ones.
// Values that go into no global are still read, so that a missing key gets its default in the
// store. A cancelled login prompt does not stop it: the remaining settings are loaded with the
// password still empty.
void ReadSettings()
{
    // 1-2: template name and data folder
    g.gstrTemplateDatabase = QStringLiteral("Omvik_Invoice_Empty.mdb");
    const QString path = readOrWrite(QStringLiteral("Path"), QString());
    g.gstrPath = DataFolderFor(path);
    // The template is copied for the default folder; a folder the user chose is left as it is.
    if (path.isEmpty())
        PrepareUserDataFolder();
    // 3-4
    const QString printPath = readOrWrite(QStringLiteral("PrintPath"), QString());
    readOrWrite(QStringLiteral("dblRappelkosten"), QString());
    readOrWrite(QStringLiteral("AltName"), QString());
    readTruth(QStringLiteral("FactEnableBTWcode"), QStringLiteral("1"));

    // 5-7: the server
    g.gblnSQL = IsSQL();
    // Must be known before the server strings are read: with the server off their stored texts are
    // not loaded into the globals.
    g.gblnSQLMain = g.gblnSQL;
    if (auto v = read(QStringLiteral("ConnectionSQL"))) {
        if (g.gblnSQL) {
            g.gstrConnectionSQL = *v;
            // Also sets gblnIntegratedSecurity, which the login prompt below tests.
            g.gstrPaswoordSQL = GetConnectionPassword(*v);
        }
    } else {
        // The default goes to the store alone; gstrConnectionSQL keeps its present value during
        // this run.
        write(QStringLiteral("ConnectionSQL"), kDefaultSqlConnection);
    }
    if (auto v = read(QStringLiteral("ConnectionSQLtemp"))) {
        if (g.gblnSQL)
            g.gstrConnectionSQLtemp = *v;
    } else {
        write(QStringLiteral("ConnectionSQLtemp"), kDefaultSqlConnection);
    }

    // 8: server login prompt
    if (g.gstrPaswoordSQL.isEmpty() && g.gblnSQL && !g.gblnIntegratedSecurity)
        AskServerPassword();

    // 9-11
    if (auto n = readWhole(QStringLiteral("FinancieelPos"), 0, -32768, 32767))
        g.gintFinancieelPos = int(*n);
    // On a first run the program's own version number is stored and glngVersienummer stays as it
    // was; later runs load the stored number.
    if (auto n = readWhole(QStringLiteral("Versienummer"), ProgramVersionNumber(), -2147483648LL, 2147483647LL))
        g.glngVersienummer = qint32(*n);
    // The result is dropped: the call serves to write the default and to report a bad value.
    readWhole(QStringLiteral("PrintDirect"), 0, -32768, 32767);
    for (const char* key : {"PathOrvex", "OrvexFinance", "OrvexDebit", "OrvexCredit", "OrvexOpen"})
        readOrWrite(QString::fromLatin1(key), QString());
    readTruth(QStringLiteral("EmailDirect"), QStringLiteral("1"));

    // 12-14
    g.gstrExtension = readOrWrite(QStringLiteral("Extension"), QStringLiteral("adp"));
    g.gstrExtension2 = readOrWrite(QStringLiteral("Extension2"), QStringLiteral("mdb"));
    // The default depends on the mode at the time it is first written; switching the server on or
    // off later does not change the stored text.
    readOrWrite(QStringLiteral("Temp"), g.gblnSQL ? QStringLiteral("##") : QString());

    // 15-16
    g.gstrDossierMap.clear();
    // Without a print path of its own, printing uses the data folder, so gstrPath must be set by
    // now.
    g.gstrPrintPath = printPath.isEmpty() ? g.gstrPath : printPath;
    // Comes last, when the paths, extensions and server strings are in place.
    SetConnectionStrings();
}

} // namespace core
