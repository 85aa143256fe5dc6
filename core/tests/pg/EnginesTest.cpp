/*
 * Puts the same checks to a file dossier and a server dossier, labelled SQLite and PostgreSQL, so
 * that a rule of the core is held to one answer on both. The shared checks come from
 * EngineCases.h; the tests that concern the server alone call the core directly and read the rows
 * back over their own connection. Each server test passes a different dossier name. The fixture
 * resets core::g before and after each test, because the dossiers and the core share it.
 */
#include "../EngineCases.h"
#include "core/Balances.h"
#include "core/DossierDatabase.h"
#include "core/Parameters.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

using coretest::FileDossier;
using coretest::insert;
using coretest::ServerDossier;

namespace {

class Engines : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        // Set before a test body builds its ServerDossier, because the user is registered when the
        // connection strings are set.
        core::OverrideNetworkUser(QStringLiteral("O'Brien"), QStringLiteral("kantoor"));
    }
    void TearDown() override
    {
        core::ClearNetworkUserOverride();
        core::resetGlobals();
    }
};

TEST_F(Engines, VatRateRowValidOnADateOnBothEngines)
{
    FileDossier file;
    ServerDossier server(QStringLiteral("core_vatrates"));
    ui::ScriptedScope script;
    coretest::checkVatRates(file, "SQLite");
    coretest::checkVatRates(server, "PostgreSQL");
}

TEST_F(Engines, VatCodesLookedUpByOneRuleOnBothEngines)
{
    FileDossier file;
    ServerDossier server(QStringLiteral("core_vatcodes"));
    coretest::checkVatLookups(file, "SQLite");
    coretest::checkVatLookups(server, "PostgreSQL");
}

TEST_F(Engines, PaymentSumsAgreeOnBothEngines)
{
    FileDossier file;
    ServerDossier server(QStringLiteral("core_payments"));
    ui::ScriptedScope script;
    const coretest::PaymentSums onFile = coretest::paymentSums(file);
    const coretest::PaymentSums onServer = coretest::paymentSums(server);
    EXPECT_EQ(onFile, onServer);
    // Two engines could agree on a wrong sum, so one side is also held against fixed values; with
    // the line above this covers both.
    EXPECT_EQ(onServer, coretest::kExpectedSums);
}

// SQL promises no row order without an ORDER BY, so two equal codes show whether the choice
// between them is fixed or left to the engine.
TEST_F(Engines, AccountLinksTakeTheFirstOfTwoEqualCodesOnBothEngines)
{
    FileDossier file;
    ServerDossier server(QStringLiteral("core_links"));
    coretest::checkAccountLinks(file, "SQLite");
    coretest::checkAccountLinks(server, "PostgreSQL");
}

TEST_F(Engines, ParametersRowAndPreferredCurrencyOnTheServer)
{
    ServerDossier server(QStringLiteral("core_parameters"));
    coretest::checkParameters(server, "PostgreSQL");
}

TEST_F(Engines, ServerDossierStartUpPieces)
{
    ServerDossier server(QStringLiteral("core_startup"));
    ui::ScriptedScope script;
    const db::Value first = core::GetGebruikersID();
    ASSERT_FALSE(first.isNullOrEmpty());
    EXPECT_EQ(core::g.glngGebruikersID, first.toLong());      // SetConnectionStrings registered him
    EXPECT_EQ(core::GetGebruikersID(), first);                 // found, not added again
    // Counted after both calls, since equal ids alone would not rule out a second row with the
    // same name.
    db::Connection c = server.connect();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Gebruikers WHERE GebruikerNaam = ?"),
                       {QStringLiteral("kantoor\\O'Brien")}).toLong(), 1);

    core::MakeDatabase();                                      // nothing on a server dossier
    core::GlobalsKasmeer();
    core::gCurrentMunt();
    core::gDossier();
    EXPECT_EQ(core::g.gintLengteRekeningnr, 6);
    EXPECT_EQ(core::g.gstrRekeningnr_Verkoop, "700000");
    EXPECT_EQ(core::g.gstrMunt, "EUR");
    EXPECT_EQ(core::g.gintDecimalen, 2);
    EXPECT_EQ(core::g.gintTrue, 1);
}

TEST_F(Engines, HerrekenSaldiOnTheServerRollsBackWithTheCaller)
{
    ServerDossier server(QStringLiteral("core_saldi"));
    db::Connection c = server.connect();
    const auto months = coretest::addYear(c, 2024);
    const qint64 bank = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('BNK', 'Bank')"), {});
    const QString fm = QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, Dagsaldo) "
                                      "VALUES (?, ?, ?, ?, ?)");
    // an opening balance with more decimals than the currency's is carried as stored
    const qint64 s0 = insert(c, fm, {bank, months[0], 0, db::Value(QDate(2024, 1, 1)), 100.005});
    const qint64 s1 = insert(c, fm, {bank, months[0], 1, db::Value(QDate(2024, 1, 5)), 0.0});
    const qint64 s2 = insert(c, fm, {bank, months[1], 2, db::Value(QDate(2024, 2, 5)), 0.0});
    // The only movement: s1 should end at 100.005 + 0.375 = 100.38, and s2, which has no lines,
    // should carry that 100.38 on.
    insert(c, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 0.375)"), {s1});
    core::g.gintBoekjaar = 2024;
    ui::ScriptedScope script;
    {
        db::Transaction t(c);
        // Starting from 0 recalculates the journal from its beginning, so both s1 and s2 are
        // brought up to date.
        ASSERT_TRUE(core::HerrekenSaldi(0, c, qint32(bank)));
        t.commit();
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Vorig_saldo FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {s1}).toDouble(), 100.005);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Dagsaldo FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {s1}).toDouble(), 100.38);
    // The predecessor of s2 lies in the month before, so the chain has to run across the month
    // boundary.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Vorige_datum FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {s2}).toDate(),
              QDate(2024, 1, 5));
    // inside the caller's transaction the first statement's missing predecessor fails the save
    bool caught = false;
    try {
        // The transaction lives inside the try block, so it is rolled back before the catch runs
        // and the connection can be queried again below.
        db::Transaction t(c);
        // A write of the caller's own: if it survived the failed recalculation, the last check
        // would read 1 instead of 100.38.
        c.execute(QStringLiteral("UPDATE FinancieelMaster SET Dagsaldo = 1 WHERE FinancieelMasterID = ?"), {s2});
        // s0 is the first statement and has nothing before it, so this call throws and the commit
        // is never reached.
        core::HerrekenSaldi(qint32(s0), c, qint32(bank));
        t.commit();
    } catch (const db::Error&) {
        caught = true;
    }
    EXPECT_TRUE(caught);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Dagsaldo FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {s2}).toDouble(), 100.38);
}

} // namespace
