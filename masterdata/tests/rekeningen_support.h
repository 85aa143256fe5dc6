/*
 * Gives each chart test a dossier with a small known chart of accounts and a scripted answerer for
 * messages and dialogs. SetUp resets the globals, makes the dossier, removes the template's own
 * chart and stores the test chart, in that order, because each step builds on the one before. The
 * helpers open a short connection of their own from the connection string in core::g, so they read
 * and write beside any window under test. The keys of the stored classes, groups and subgroup stay
 * in members, for tests to compare links against.
 */
#pragma once
// A file dossier from the template with a small chart of accounts of its own: classes 4, 5,
// 6 and 7, a few groups and one subgroup, and accounts of every kind the rules tell apart.
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace charttest {

class ChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, as it would otherwise wipe the settings made below and anything
        // the dossier puts in core::g.
        core::resetGlobals();
        makeDossier();
        // A fatal assertion inside makeDossier() leaves that function only. Without this check the
        // deletes of emptyChart() would run with no dossier made.
        if (HasFatalFailure())
            return;
        // With the decimal comma a percentage is typed as "50,5". The length of six fits the
        // numbers fillChart() stores; a test that wants another length sets it before it opens its
        // window.
        core::g.gblnDecimaleKomma = true;
        core::g.gintLengteRekeningnr = 6;
        core::g.gstrDossiernaam = QStringLiteral("Bakkerij De Smet BV");
        emptyChart();
        fillChart();
        // script_ is null until here, so nothing in the setup may call script().
        script_ = std::make_unique<ui::ScriptedScope>();
    }
    // The scripted answers end here, while the dossier still exists; dossier_ itself is freed
    // later, with the fixture.
    void TearDown() override { script_.reset(); }

    // A file dossier copied from the template; a server test makes its database instead (the
    // window tests built again under tests/pg: one named after the test).
    virtual void makeDossier() { dossier_ = std::make_unique<testsupport::EngineDossier>(); }

    // Valid from the end of SetUp() to TearDown(); outside that span it dereferences a null
    // pointer.
    ui::ScriptedResponder& script() { return script_->script(); }

    // Reads through a new connection, so a check sees what was committed and not what a window
    // still holds in its fields or its list.
    db::Value scalar(const QString& sql, const db::Params& p = {})
    {
        db::Connection c(core::g.gstrConnection);
        return c.scalar(sql, p);
    }
    void exec(const QString& sql, const db::Params& p = {})
    {
        db::Connection c(core::g.gstrConnection);
        c.execute(sql, p);
    }
    // For tables with a generated key: the result is the key of the new row.
    qint64 insert(const QString& sql, const db::Params& p = {})
    {
        db::Connection c(core::g.gstrConnection);
        return c.insertReturningKey(sql, p);
    }
    // Gives 0 when no account has the number, which the tests use as the proof that an account is
    // gone or was never stored.
    qint64 idOf(const QString& rekeningnr)
    {
        return scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ?"), {rekeningnr}).toLong();
    }
    // The column name is pasted into the statement, since a placeholder can stand for a value but
    // not for a name; the number itself goes as a parameter.
    db::Value column(const QString& rekeningnr, const QString& col)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Rekeningen WHERE Rekeningnr = ?").arg(col), {rekeningnr});
    }

    void emptyChart()
    {
        // References to accounts are cleared before the accounts are deleted, and the accounts go
        // before the subgroups, groups and classes they link to. In another order a row would be
        // removed while others still name it.
        for (const char* s : {"UPDATE ParametersBoekhouding SET RekeningenID_Verkoop = NULL, RekeningenID_Inkoop = NULL",
                              "UPDATE Dagboeken SET RekeningenID = NULL",
                              "UPDATE BTWvoetenPerCode_Verkoop SET RekeningenID = NULL",
                              "UPDATE BTWvoetenPerCode_Inkoop SET RekeningenID_Verschuldigde_BTW = NULL, "
                              "RekeningenID_Aftrekbare_BTW = NULL",
                              "DELETE FROM Rekeningen", "DELETE FROM RekeningSubgroepen", "DELETE FROM RekeningGroepen",
                              "DELETE FROM RekeningKlassen"})
            exec(QString::fromUtf8(s));
    }

    // f is the invoice box and c the credit-note box. A box left out is passed as empty text, not
    // as Null; the same holds for groep() and subgroep().
    qint64 klasse(const char* nr, const char* oms, const char* f = "", const char* c = "")
    {
        return insert(QStringLiteral("INSERT INTO RekeningKlassen (Klasse, Omschrijving, Rooster_Factuur, Rooster_Creditnota) "
                                     "VALUES (?, ?, ?, ?)"),
                      {nr, oms, f, c});
    }
    qint64 groep(const char* nr, const char* oms, const char* f = "", const char* c = "")
    {
        return insert(QStringLiteral("INSERT INTO RekeningGroepen (Groep, Omschrijving, Rooster_Factuur, Rooster_Creditnota) "
                                     "VALUES (?, ?, ?, ?)"),
                      {nr, oms, f, c});
    }
    qint64 subgroep(const char* nr, const char* oms, const char* f = "", const char* c = "")
    {
        return insert(QStringLiteral("INSERT INTO RekeningSubgroepen (Subgroep, Omschrijving, Rooster_Factuur, "
                                     "Rooster_Creditnota) VALUES (?, ?, ?, ?)"),
                      {nr, oms, f, c});
    }
    // Stores an account with its warning on and its protection off, and without links to a class,
    // group or subgroup. The names in extraCols and the values in extra must match in number and
    // order; extra is ignored when extraCols is empty.
    qint64 account(const QString& nr, const QString& oms, int domein, const db::Params& extra = {},
                   const QString& extraCols = {})
    {
        QString cols = QStringLiteral("Rekeningnr, Omschrijving, Domein, Alert, Beveiligd");
        QString marks = QStringLiteral("?, ?, ?, ?, ?");
        db::Params p{nr, oms, domein, true, false};
        if (!extraCols.isEmpty()) {
            cols += QStringLiteral(", ") + extraCols;
            // One mark is added per value. For 700000 three extra values bring the five marks to
            // eight.
            for (int i = 0; i < extra.size(); ++i)
                marks += QStringLiteral(", ?");
            p += extra;
        }
        return insert(QStringLiteral("INSERT INTO Rekeningen (%1) VALUES (%2)").arg(cols, marks), p);
    }

    // The chart of the tests: class 7 with boxes 81/85, group 70 without boxes and
    // subgroup 700 with invoice box 82 only.
    void fillChart()
    {
        k4 = klasse("4", "Vorderingen en schulden op ten hoogste een jaar");
        k5 = klasse("5", "Geldbeleggingen en liquide middelen");
        k6 = klasse("6", "Kosten", "80", "");
        k7 = klasse("7", "Opbrengsten", "81", "85");
        g40 = groep("40", "Handelsvorderingen");
        g60 = groep("60", "Handelsgoederen", "81", "85");
        g70 = groep("70", "Omzet");
        s700 = subgroep("700", "Verkopen en dienstprestaties", "82", "");
        const db::Value null = db::Value::null();
        account("400000", "Klanten", 0);
        account("400100", "Klanten dubieus", 0);
        account("440000", "Leveranciers", 0);
        account("451000", "Te betalen BTW", 0);
        account("499000", "Wachtrekening", 2);
        account("520000", "Vastrentende effecten", 0);
        account("530000", "Termijndeposito's", 0);
        account("550000", "Bank", 0);
        account("570000", "Kas", 0);
        exec(QStringLiteral("UPDATE Rekeningen SET Beveiligd = ? WHERE Rekeningnr = '570000'"), {true});
        account("580000", "Interne overboekingen", 0);
        // Stored before 604000, which needs this key for its private use. The keys therefore do
        // not follow the numbers, and a list in key order would show.
        const qint64 prive = account("618000", "Prive-opnamen", 0);
        account("604000", "Aankopen handelsgoederen", 2, {4, 1, 50.0, 10.0, prive, "81", "85"},
                "BTWcodes_InkoopID, BTWsysteem_InkoopID, Percent_Aftrekbaar, PrivePercent, RekeningenIDPrive, "
                "Rooster_Factuur, Rooster_Creditnota");
        account("700000", "Verkopen", 1, {4, "03", "49"}, "BTWcodes_VerkoopID, Rooster_Factuur, Rooster_Creditnota");
        account("700100", "Verkopen zonder code", 1);
        // Links are set afterwards by the start of the number. 618000 gets class 6 but no group,
        // and 440000, 451000 and 499000 get class 4 but no group.
        exec(QStringLiteral("UPDATE Rekeningen SET RekeningKlassenID = ? WHERE Rekeningnr LIKE '4%'"), {k4});
        exec(QStringLiteral("UPDATE Rekeningen SET RekeningKlassenID = ? WHERE Rekeningnr LIKE '5%'"), {k5});
        exec(QStringLiteral("UPDATE Rekeningen SET RekeningKlassenID = ?, RekeningGroepenID = ? WHERE Rekeningnr LIKE '60%'"),
             {k6, g60});
        exec(QStringLiteral("UPDATE Rekeningen SET RekeningKlassenID = ? WHERE Rekeningnr = '618000'"), {k6});
        exec(QStringLiteral("UPDATE Rekeningen SET RekeningKlassenID = ?, RekeningGroepenID = ?, RekeningSubgroepenID = ? "
                            "WHERE Rekeningnr LIKE '700%'"),
             {k7, g70, s700});
        exec(QStringLiteral("UPDATE Rekeningen SET RekeningGroepenID = ? WHERE Rekeningnr LIKE '40%'"), {g40});
    }

    // Filled by fillChart(). After a later emptyChart() they still hold the keys of deleted rows.
    qint64 k4 = 0, k5 = 0, k6 = 0, k7 = 0, g40 = 0, g60 = 0, g70 = 0, s700 = 0;
    // Held by its base type, so that an override of makeDossier() can store another kind of
    // dossier.
    std::unique_ptr<testsupport::Dossier> dossier_;

private:
    std::unique_ptr<ui::ScriptedScope> script_;
};

} // namespace charttest
