/*
 * Creates a missing file dossier from the template, registers the user in it, and keeps two
 * long-lived handles: the pooled dossier connection and the printing instance. Both handles live
 * in function-local statics and stay owned here; callers get bare pointers they must not delete.
 * Most routines catch their errors and show a message, while GetGebruikersID fails silently with
 * an empty Value. The user look-up and gDossier open connections of their own, apart from the
 * pool.
 */
#include "core/DossierDatabase.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/UserSettings.h"
#include "platform/db/Recordset.h"
#include "platform/db/RuleLock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <optional>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace core {

namespace {

std::unique_ptr<db::Connection>& heldConnection()
{
    static std::unique_ptr<db::Connection> c;
    return c;
}

// ConnectionPool touches heldConnection first, so this static is built later and destroyed
// earlier: at exit the record set goes before its connection.
db::Recordset& heldRecordset()
{
    static db::Recordset rs;
    return rs;
}

std::unique_ptr<AccessApplication>& heldAccess()
{
    static std::unique_ptr<AccessApplication> a;
    return a;
}

std::optional<std::pair<QString, QString>>& userOverride()
{
    static std::optional<std::pair<QString, QString>> o;
    return o;
}

// On Unix the account of the effective user id comes first; the environment variables serve when
// that look-up gives nothing, and on other platforms.
QString systemUserName()
{
#ifdef Q_OS_UNIX
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
#endif
    QString u = qEnvironmentVariable("USERNAME");
    if (u.isEmpty())
        u = qEnvironmentVariable("USER");
    return u;
}

QString trimRight(QString s)
{
    while (!s.isEmpty() && (s.back() == QLatin1Char(' ') || s.back() == QChar(0)))
        s.chop(1);
    return s;
}

} // namespace

// Works on file dossiers and does nothing once the target exists. The target's folder must already
// be there; it is not created, and its absence is reported as PathNotFound.
void MakeDatabase()
{
    if (g.gblnSQL)
        return;
    try {
        const QString target = DossierDatabasePath();
        if (QFileInfo::exists(target))
            return;
        // A new data folder may not hold the template yet: the program's own copy serves then.
        QString source = TemplateDatabasePath();
        if (!QFileInfo(source).isFile())
            source = ProgramFolder() + PathSep() + g.gstrTemplateDatabase;
        if (!QFileInfo(source).isFile())
            throw ui::makeError(ui::errnum::FileNotFound, source);
        if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
            throw ui::makeError(ui::errnum::PathNotFound, QFileInfo(target).absolutePath());
        if (!QFile::copy(source, target))
            throw ui::makeError(ui::errnum::PathNotFound, target);
        // QFile::copy carries the source's permissions along, so a read-only template would give a
        // dossier that cannot be written.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
        // The user look-up of the settings ran before this file existed.
        if (g.glngGebruikersID == 0) {
            // An empty result, as after a failed look-up, leaves the ID at 0.
            const db::Value id = GetGebruikersID();
            g.glngGebruikersID = id.isNullOrEmpty() ? 0 : qint32(id.toLong());
        }
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("MakeDatabase"), e);
    }
}

// With close true it returns the closed connection object, or nullptr when none was ever opened. A
// later reopening replaces that object, so a pointer kept from before must not be used afterwards.
db::Connection* ConnectionPool(bool close)
{
    auto& c = heldConnection();
    try {
        if (close) {
            // The record set was read through this connection, so it is closed first.
            heldRecordset().close();
            if (c)
                c->close();
        } else if (!c || !c->isOpen()) {
            // The new connection becomes the held one after its query has succeeded; when opening
            // or querying throws, the previous object stays in place.
            auto fresh = std::make_unique<db::Connection>(OpenDossier());
            heldRecordset() = fresh->query(QStringLiteral("SELECT * From ParametersBoekhouding"));
            c = std::move(fresh);
        }
        return c.get();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("ConnectionPool"), e);
        return nullptr;
    }
}

bool ConnectionPoolIsOpen()
{
    return heldConnection() && heldConnection()->isOpen();
}

// Unlike ConnectionPool, each call with close false drops the held instance and opens a new one,
// so pointers from earlier calls become invalid. When opening fails, nothing is held. On a server
// dossier currentDatabase still receives the print path, but the connection opens on
// gstrConnection.
AccessApplication* AccessConnectionPool(bool close)
{
    auto& app = heldAccess();
    if (close) {
        CloseAccessApplication(app);
        return nullptr;
    }
    try {
        CloseAccessApplication(app);
        auto fresh = std::make_unique<AccessApplication>();
        fresh->currentDatabase = g.gstrPrintPath + g.gstrDossierMap + PathSep() + g.gstrDatabaseNaam;
        fresh->connection = g.gblnSQL ? OpenConnection(g.gstrConnection)
                                      : OpenConnection(FileConnectionString(fresh->currentDatabase));
        app = std::move(fresh);
        return app.get();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("AccessConnectionPool"), e);
        return nullptr;
    }
}

void CloseAccessApplication(std::unique_ptr<AccessApplication>& app)
{
    if (!app)
        return;
    // A failing close must not stop the reset below, which callers rely on to leave the reference
    // empty.
    try {
        app->connection.close();
    } catch (...) {
    }
    app.reset();
}

// The pair still goes through the checks of GetNetworkUser, so an empty name or domain here leads
// to the input boxes.
void OverrideNetworkUser(const QString& userName, const QString& domain)
{
    userOverride() = std::make_pair(userName, domain);
}

void ClearNetworkUserOverride() { userOverride().reset(); }

void GetNetworkUser(QString& userName, QString& domain)
{
    QString user, host;
    if (userOverride()) {
        user = userOverride()->first;
        host = userOverride()->second;
    } else {
        user = systemUserName();
        host = QSysInfo::machineHostName();
    }
    user = trimRight(user);
    host = trimRight(host);
    // One missing or overlong part makes both questions appear, and the typed answers replace both
    // parts. A cancelled box gives an empty text. A length of exactly 256 is still accepted.
    if (user.isEmpty() || host.isEmpty() || user.size() > 256 || host.size() > 256) {
        userName = ui::inputBox(QStringLiteral("Geef gebruikersnaam:")).value_or(QString());
        domain = ui::inputBox(QStringLiteral("geef domeinnnaam of pcnaam :")).value_or(QString());
        return;
    }
    userName = user;
    domain = host;
}

// User "jan" on host "PC1" is looked up as "PC1\jan". Known users are found without taking the
// lock; it is needed when a row may have to be added. Should a name occur twice, the lowest
// GebruikersID wins.
db::Value GetGebruikersID()
{
    try {
        QString user, domain;
        GetNetworkUser(user, domain);
        const QString naam = domain + QStringLiteral("\\") + user;
        db::Connection cnn = OpenDossier();
        const QString find = QStringLiteral("SELECT GebruikersID FROM Gebruikers WHERE GebruikerNaam = ? ORDER BY GebruikersID");
        db::Value id = cnn.scalar(find, {db::Value(naam)});
        if (id.isNull()) {
            // The same user starting on two workstations at once gets one row: the look-up
            // is made again under the lock every adding start takes.
            db::Transaction t(cnn);
            db::holdRule(cnn, QStringLiteral("Gebruikers.GebruikerNaam"));
            id = cnn.scalar(find, {db::Value(naam)});
            if (id.isNull()) {
                cnn.execute(QStringLiteral("INSERT INTO Gebruikers (GebruikerNaam) VALUES (?)"), {db::Value(naam)});
                // The new ID is read back with the same query, inside the transaction that still
                // holds the lock.
                id = cnn.scalar(find, {db::Value(naam)});
            }
            t.commit();
        }
        cnn.close();
        return id.isNull() ? db::Value() : db::Value(id.toLong());
    } catch (const std::exception&) {
        return {};
    }
}

// An empty Dossier table or a Null name is raised as an error, and gstrDossiernaam then keeps its
// previous value.
void gDossier()
{
    try {
        db::Connection cnn = OpenDossier();
        db::Recordset rs = cnn.query(QStringLiteral("SELECT * FROM Dossier ORDER BY DossierID"));
        if (rs.eof())
            throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Geen huidige record"));
        const db::Value naam = rs.value(QStringLiteral("Dossiernaam"));
        if (naam.isNull())
            throw ui::makeError(ui::errnum::InvalidNull);
        g.gstrDossiernaam = naam.toString();
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("gDossier"), e);
    }
}

} // namespace core
