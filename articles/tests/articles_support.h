#pragma once
// A file or server dossier for the article tests, with the Belgian formats the article window
// expects, a few helpers to add rows, and the test bodies that run on both engines.
#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Regional.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Refusal.h"
#include "tests/support/TestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace arttest {

inline void regional()
{
    core::SetRegionalFormats();
    core::g.gintLengteRekeningnr = 6;
    core::g.gintDecimalen = 2;
    core::g.gdteDatum = QDate(2026, 3, 14);
}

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
    db::Value scalar(const QString& sql, const db::Params& p = {})
    {
        db::Connection c = connect();
        return c.scalar(sql, p);
    }
    qint64 count(const QString& sql, const db::Params& p = {}) { return scalar(sql, p).toLong(); }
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
    // An article with its base description (and more languages when given).
    qint64 article(const QString& code, const QString& omschrijving, const db::Params& more = {},
                   const QString& moreColumns = {})
    {
        db::Connection c = connect();
        QString cols = QStringLiteral("Artikelcode, StrippedArtikelcode");
        QString marks = QStringLiteral("?, ?");
        db::Params p{code, code.toUpper()};
        if (!moreColumns.isEmpty()) {
            cols += QStringLiteral(", ") + moreColumns;
            for (int i = 0; i < more.size(); ++i)
                marks += QStringLiteral(", ?");
            p += more;
        }
        c.execute(QStringLiteral("INSERT INTO Artikels (%1) VALUES (%2)").arg(cols, marks), p);
        const qint64 id = c.lastInsertId();
        if (!omschrijving.isNull())
            description(c, id, 1, omschrijving);
        return id;
    }
    qint64 description(db::Connection& c, qint64 artikelsID, qint64 talenID, const QString& text)
    {
        c.execute(QStringLiteral("INSERT INTO ArtikelsOmschrijvingen (ArtikelsID, TalenID, Omschrijving, StrippedOmschrijving) "
                                 "VALUES (?, ?, ?, ?)"),
                  {artikelsID, talenID, text, core::StrippedOmschrijving(text)});
        return c.lastInsertId();
    }
    // The languages a fixture's translations name, beside the template's base language.
    void languages(std::initializer_list<std::pair<int, const char*>> talen)
    {
        db::Connection c = connect();
        for (const auto& [id, naam] : talen)
            if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Talen WHERE TalenID = ?"), {id}).toLong() == 0)
                c.execute(QStringLiteral("INSERT INTO Talen (TalenID, Taal) VALUES (?, ?)"), {id, QString::fromLatin1(naam)});
    }
    // Empties the article tables and what the template brings with them.
    void clearArticles()
    {
        db::Connection c = connect();
        for (const char* t : {"LogboekVoorraad", "ArtikelsOmschrijvingen", "KortingsTabel", "ArtikelsQuantumPrijzen",
                              "ArtikelsGroepenQuantumKortingen", "Artikels", "ArtikelsGroepen", "QuantumkortingenTabel",
                              "Quantumkortingen", "Magazijnen", "KortingsGroepen"})
            c.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }
};

class FileDossier : public Dossier {
public:
    FileDossier() : d_(false) { activate(); clearArticles(); }
    void activate() override
    {
        d_.activate();
        regional();
    }
    const char* engine() const override { return "file"; }

private:
    testsupport::FileDossier d_;
};

class ServerDossier : public Dossier {
public:
    explicit ServerDossier(const QString& name) : d_(name, false) { activate(); clearArticles(); }
    void activate() override
    {
        d_.activate();
        regional();
    }
    const char* engine() const override { return "server"; }

private:
    testsupport::ServerDossier d_;
};

// The dossier of the tests that run on both engines: a file dossier in the file run,
// a server dossier named after the running test in the server run.
using EngineDossier = testsupport::OnEngine<Dossier, FileDossier, ServerDossier>;

} // namespace arttest
