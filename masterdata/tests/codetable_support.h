#pragma once
// A dossier from the template (file) or the server script (PostgreSQL) for the VAT windows,
// with the VAT tables emptied where a test needs a table of its own.
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>
#include <memory>

namespace vattest {

class Dossier {
public:
    virtual ~Dossier() = default;
    virtual void activate() = 0;
    virtual const char* engine() const = 0;
    db::Connection connect()
    {
        activate();
        return db::Connection(core::g.gstrConnection);
    }
    qint64 count(const QString& sql, const db::Params& p = {})
    {
        db::Connection c = connect();
        return c.scalar(sql, p).toLong();
    }
    qint64 insert(const QString& sql, const db::Params& p = {})
    {
        db::Connection c = connect();
        c.execute(sql, p);
        return c.lastInsertId();
    }
    void exec(const QString& sql, const db::Params& p = {})
    {
        db::Connection c = connect();
        c.execute(sql, p);
    }
    // Empties the VAT tables (and what names them), for tests that start from nothing.
    void clearVat()
    {
        db::Connection c = connect();
        for (const char* s : {"UPDATE ParametersBoekhouding SET BTWcodes_VerkoopID = NULL, BTWcodes_InkoopID = NULL, "
                              "BTWsysteem_InkoopID = NULL",
                              "UPDATE Rekeningen SET BTWcodes_VerkoopID = NULL, BTWcodes_InkoopID = NULL, BTWsysteem_InkoopID = NULL",
                              "DELETE FROM BTWOmschrijvingen_Verkoop", "DELETE FROM BTWvoetenPerCode_Verkoop",
                              "DELETE FROM BTWvoetenPerCode_Inkoop", "DELETE FROM BTWcodes_Verkoop",
                              "DELETE FROM BTWcodes_Inkoop", "DELETE FROM BTWsysteem_Inkoop", "DELETE FROM BTWvoeten"}) {
            try {
                c.execute(QString::fromUtf8(s));
            } catch (const db::Error& e) {
                ADD_FAILURE() << engine() << ": " << s << ": " << e.description().toStdString();
            }
        }
    }
};

inline void regional()
{
    core::SetRegionalFormats(QLocale(QLocale::Dutch, QLocale::Belgium));
    core::g.gstrDatumFormaat = QStringLiteral("dd-MM-yyyy");
    core::g.gstrDatumMasker = QStringLiteral("##-##-####");
    core::g.gstrDatumScheidingsteken = QStringLiteral("-");
    core::g.gblnDecimaleKomma = true;
    core::g.gintLengteRekeningnr = 6;
}

class FileDossier : public Dossier {
public:
    FileDossier()
    {
        const QString file = folder_.file(QStringLiteral("Velora.mdb"));
        if (!QFile::copy(testsupport::templatePath(), file))
            throw db::Error(db::err::Generic, QStringLiteral("no template at ") + testsupport::templatePath());
        QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
        activate();
    }
    void activate() override
    {
        core::g.gblnSQL = core::g.gblnSQLMain = false;
        core::g.gstrPath = folder_.path();
        core::g.gstrDossierMap.clear();
        core::g.gstrExtension2 = QStringLiteral("mdb");
        core::SetConnectionStrings();
        regional();
    }
    const char* engine() const override { return "file"; }
    QString path() const { return folder_.path(); }

private:
    testsupport::TempFolder folder_;
};

class ServerDossier : public Dossier {
public:
    explicit ServerDossier(const QString& name)
    {
        cs_ = testsupport::pgFreshDatabase(name);
        QFile f(testsupport::serverScriptPath());
        if (!f.open(QIODevice::ReadOnly))
            throw db::Error(db::err::Generic, QStringLiteral("no server script"));
        db::Connection c(cs_);
        c.executeScript(QString::fromUtf8(f.readAll()));
        activate();
    }
    void activate() override
    {
        core::g.gblnSQL = core::g.gblnSQLMain = true;
        core::g.gstrConnectionSQL = cs_;
        core::g.gstrConnectionSQLtemp = cs_;
        core::SetConnectionStrings();
        regional();
    }
    const char* engine() const override { return "server"; }

private:
    QString cs_;
};

// The texts of the boxes a script saw, in order.
inline QStringList texts(const ui::ScriptedResponder& s)
{
    QStringList out;
    for (const auto& m : s.messages())
        out << m.text;
    return out;
}

} // namespace vattest
