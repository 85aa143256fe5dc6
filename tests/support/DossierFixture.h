#pragma once
// Test dossiers with the program-wide state (core::g) pointed at them: a file dossier copied
// from the emitted template, or a server dossier made from the server script on the private
// PostgreSQL server. Header-only on purpose: velora_testsupport does not link core, the tests
// that include this do.
//
//   testsupport::FileDossier d;                 // a fresh data folder, core::g points at it
//   db::Connection c = d.connect();
//
// A fixture that must set more up first (reset core::g, other files, settings) passes
// `activateNow = false` and calls activate() itself when ready. Nothing here resets core::g.
#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "tests/support/TestSupport.h"

#include <QFile>

namespace testsupport {

// Copies the emitted template to `to`, writable.
inline void copyTemplate(const QString& to)
{
    if (!QFile::copy(templatePath(), to))
        throw db::Error(db::err::Generic, QStringLiteral("no template at ") + templatePath());
    QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
}

// One dossier a test can point core::g at; a test may hold two and switch with activate().
class Dossier {
public:
    virtual ~Dossier() = default;
    // Points core::g at this dossier and sets the connection strings (as after start-up).
    virtual void activate() = 0;
    // A connection to the dossier core::g points at now (no activate()).
    db::Connection connect() const { return db::Connection(core::g.gstrConnection); }
};

// A temporary data folder whose "Velora.mdb" (main database and dossier in one) is a copy of
// the template.
class FileDossier : public Dossier {
public:
    explicit FileDossier(bool activateNow = true)
    {
        copyTemplate(folder_.file(QStringLiteral("Velora.mdb")));
        if (activateNow)
            activate();
    }
    void activate() override
    {
        core::g.gblnSQL = core::g.gblnSQLMain = false;
        core::g.gstrPath = folder_.path();
        core::g.gstrDossierMap.clear();
        core::g.gstrExtension2 = QStringLiteral("mdb");
        core::SetConnectionStrings();
    }
    QString path() const { return folder_.path(); }
    QString file(const QString& name) const { return folder_.file(name); }

private:
    TempFolder folder_;
};

// The database `database` on the private server, dropped and made anew from the server script.
class ServerDossier : public Dossier {
public:
    explicit ServerDossier(const QString& database, bool activateNow = true)
    {
        cs_ = pgFreshDatabase(database);
        QFile f(serverScriptPath());
        if (!f.open(QIODevice::ReadOnly))
            throw db::Error(db::err::Generic, QStringLiteral("no server script"));
        db::Connection c(cs_);
        c.executeScript(QString::fromUtf8(f.readAll()));
        if (activateNow)
            activate();
    }
    void activate() override
    {
        core::g.gblnSQL = core::g.gblnSQLMain = true;
        core::g.gstrConnectionSQL = cs_;
        core::g.gstrConnectionSQLtemp = cs_;
        core::SetConnectionStrings();
    }
    QString connectionString() const { return cs_; }

private:
    QString cs_;
};

} // namespace testsupport
