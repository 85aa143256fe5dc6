/*
 * Exercises the routines that read and write dossier data: VAT lookups, payment sums, running bank
 * balances, IBAN conversion, account links and parameters. Each test works on an SQLite dossier of
 * its own, fills it through a direct connection, calls the routine and reads the rows back. Some
 * routines take the caller's connection and join its transaction; others take none and rely on the
 * connection string in the globals. How an error surfaces depends on this: inside a transaction
 * the balance routine throws, outside it shows a box and returns false.
 */
#include "EngineCases.h"
#include "core/Accounts.h"
#include "core/Balances.h"
#include "core/Iban.h"
#include "core/Parameters.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

using coretest::FileDossier;
using coretest::insert;

namespace {

// The current year, the connection strings and the user name are process-wide, so each test begins
// and ends with them reset.
class FileData : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        core::OverrideNetworkUser(QStringLiteral("tester"), QStringLiteral("testhost"));
    }
    void TearDown() override
    {
        core::ClearNetworkUserOverride();
        core::resetGlobals();
    }
};

TEST_F(FileData, VatCodesLookedUpByOneRule)
{
    FileDossier d;
    coretest::checkVatLookups(d, "SQLite");
}

TEST_F(FileData, VatRateRowValidOnADate)
{
    FileDossier d;
    ui::ScriptedScope script;                  // never a message
    coretest::checkVatRates(d, "SQLite");
}

TEST_F(FileData, PaymentSumsOverBankAndMiscellaneousLines)
{
    FileDossier d;
    ui::ScriptedScope script;
    // The sums are compared with one shared expected value, so a change to the coretest data has
    // to change kExpectedSums along with it.
    EXPECT_EQ(coretest::paymentSums(d), coretest::kExpectedSums);
}

TEST_F(FileData, PaymentSumOfAnUnreachableDossierReportsAndGivesZero)
{
    // The path does not exist, so opening fails. The routine must turn that into a box with its
    // own name and the sum 0, not let the error escape.
    core::g.gstrConnection = core::kFilePrefix + QStringLiteral("/nonexistent/Velora.mdb;");
    ui::ScriptedScope script;
    script->expectMessage(ui::Answer::OK);
    EXPECT_EQ(core::SumBetalingen_Inkoop(1, 0), 0.0);
    EXPECT_EQ(script->messages()[0].title, "SumBetalingen_Inkoop");
}

// Statements of one bank journal: S0 opening (1 Jan, 100), S1 and S2 on the same date (S2
// entered later), S3 in February without operations, and one statement in the next year.
struct Statements {
    // Row IDs of the two journals and the statements, and op1 for the single operation of S1,
    // which a test changes later.
    qint64 journal = 0, other = 0, s0 = 0, s1 = 0, s2 = 0, s3 = 0, next = 0, op1 = 0;

    explicit Statements(db::Connection& c)
    {
        // The month rows come back in calendar order: index 0 is used for January and 1 for
        // February.
        const auto y2024 = coretest::addYear(c, 2024);
        const auto y2025 = coretest::addYear(c, 2025);
        journal = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('BNK', 'Bank')"), {});
        other = insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('KAS', 'Kas')"), {});
        const QString fm = QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, "
                                          "Dagsaldo, Vorige_datum, Vorig_saldo) VALUES (?, ?, ?, ?, ?, NULL, 0)");
        // The opening balance of 100 has no operations behind it. It has to survive a
        // recalculation, as the later balances start from it.
        s0 = insert(c, fm, {journal, y2024[0], 0, db::Value(QDate(2024, 1, 1)), 100.0});
        s2 = insert(c, fm, {journal, y2024[0], 9, db::Value(QDate(2024, 1, 10)), 0.0});   // number plays no part
        s1 = insert(c, fm, {journal, y2024[0], 1, db::Value(QDate(2024, 1, 10)), 0.0});
        s3 = insert(c, fm, {journal, y2024[1], 3, db::Value(QDate(2024, 2, 5)), 0.0});
        // The balance 555 matches nothing else here, so any rewrite across the year's end would
        // show.
        next = insert(c, fm, {journal, y2025[0], 4, db::Value(QDate(2025, 1, 3)), 555.0});
        const QString op = QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)");
        // s2 was inserted first, so it comes first on the shared date
        insert(c, op, {s2, -50.0});
        insert(c, op, {s2, 20.0});
        // 0.125 is held exactly in binary, so the sum of 70.125 is a true half and really tests
        // the rounding.
        op1 = insert(c, op, {s1, 0.125});
    }
};

// The three columns that a recalculation may change in a statement, read back together.
struct Row {
    QDate vorigeDatum;
    double vorigSaldo;
    double dagsaldo;
};

// The values are copied out before the recordset goes, so a result can be kept while the
// connection is used for the next query.
Row readRow(db::Connection& c, qint64 id)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT Vorige_datum, Vorig_saldo, Dagsaldo FROM FinancieelMaster "
                                              "WHERE FinancieelMasterID = ?"),
                               {id});
    return {rs.value(0).toDate(), rs.value(1).toDouble(), rs.value(2).toDouble()};
}

TEST_F(FileData, HerrekenSaldiRecomputesTheStatementsAfterAChangedOne)
{
    FileDossier d;
    db::Connection c = d.connect();
    const Statements s(c);
    // Only statements of the current year take part; with 0 here nothing would be recalculated.
    core::g.gintBoekjaar = 2024;
    ui::ScriptedScope script;

    {
        // The transaction belongs to the test: the routine works inside it, and the new balances
        // last only because commit is called here.
        db::Transaction t(c);
        // Start 0 means the whole year of the journal. S2 starts from the opening balance: 100 -
        // 50 + 20 = 70, which S1 then takes over as its previous balance.
        ASSERT_TRUE(core::HerrekenSaldi(0, c, qint32(s.journal)));
        t.commit();
    }
    // order S0, S2, S1, S3: S2 came first on 10 January
    const struct {
        qint64 id;
        Row expected;
    } first[] = {
        {s.s2, {QDate(2024, 1, 1), 100.0, 70.0}},
        {s.s1, {QDate(2024, 1, 10), 70.0, 70.12}},    // 70 + 0.125, half to even
        {s.s3, {QDate(2024, 1, 10), 70.12, 70.12}},   // no operations
    };
    // Each row is compared with the date and balance of the one before it, so a wrong order on 10
    // January shows in both columns.
    for (const auto& e : first) {
        const Row r = readRow(c, e.id);
        EXPECT_EQ(r.vorigeDatum, e.expected.vorigeDatum) << e.id;
        EXPECT_EQ(r.vorigSaldo, e.expected.vorigSaldo) << e.id;
        EXPECT_EQ(r.dagsaldo, e.expected.dagsaldo) << e.id;
    }
    // The opening statement has nothing before it and keeps its stored balance.
    EXPECT_EQ(readRow(c, s.s0).dagsaldo, 100.0);
    EXPECT_EQ(readRow(c, s.next).dagsaldo, 555.0);       // another year

    // the operation of S1 changes: S1 and what follows it are rewritten, S2 is not
    c.execute(QStringLiteral("UPDATE FinancieelSubmaster SET Bedrag = 0.375 WHERE FinancieelSubmasterID = ?"), {s.op1});
    // a predecessor with more decimals than the currency's (its decimals changed) is carried as stored
    c.execute(QStringLiteral("UPDATE FinancieelMaster SET Dagsaldo = 70.505 WHERE FinancieelMasterID = ?"), {s.s2});
    {
        db::Transaction t(c);
        // Starting at S1, the routine reads S2 as the predecessor but does not recalculate it, so
        // the 70.505 put there by hand must remain.
        ASSERT_TRUE(core::HerrekenSaldi(qint32(s.s1), c, qint32(s.journal)));
        t.commit();
    }
    EXPECT_EQ(readRow(c, s.s2).dagsaldo, 70.505);
    // This line shows that the balance is carried unrounded; the next one could not. Rounded
    // first, 70.505 would become 70.50, and 70.50 + 0.375 = 70.875 also rounds to 70.88.
    EXPECT_EQ(readRow(c, s.s1).vorigSaldo, 70.505);
    EXPECT_EQ(readRow(c, s.s1).dagsaldo, 70.88);         // 70.505 + 0.375
    EXPECT_EQ(readRow(c, s.s3).dagsaldo, 70.88);

    // a statement of another journal or year, or no current year: nothing written
    EXPECT_TRUE(core::HerrekenSaldi(qint32(s.next), c, qint32(s.journal)));
    EXPECT_TRUE(core::HerrekenSaldi(qint32(s.s1), c, qint32(s.other)));
    core::g.gintBoekjaar = 0;
    EXPECT_TRUE(core::HerrekenSaldi(0, c, qint32(s.journal)));
    EXPECT_EQ(readRow(c, s.s3).dagsaldo, 70.88);
}

TEST_F(FileData, HerrekenSaldiFailureInsideTheCallersTransactionRollsItBack)
{
    FileDossier d;
    db::Connection c = d.connect();
    const Statements s(c);
    core::g.gintBoekjaar = 2024;
    // the last statement cannot be written
    c.executeScript(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON FinancieelMaster WHEN NEW.FinancieelMasterID = %1 "
                                   "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END")
                        .arg(s.s3));
    ui::ScriptedScope script;                  // the caller reports, not the routine
    bool caught = false;
    try {
        // The error leaves HerrekenSaldi and passes through this block, where the transaction is
        // destroyed without a commit and so rolls back.
        db::Transaction t(c);
        // Stands for the caller's own work: it has to vanish together with the half-done
        // recalculation.
        c.execute(QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 1000)"), {s.s2});
        core::HerrekenSaldi(0, c, qint32(s.journal));
        t.commit();
    } catch (const db::Error&) {
        caught = true;
    }
    EXPECT_TRUE(caught);
    EXPECT_FALSE(c.inTransaction());
    // Two are left, the operations S2 had from the start; the one of 1000 is gone.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelSubmaster WHERE FinancieelMasterID = ?"), {s.s2}).toLong(), 2);
    EXPECT_EQ(readRow(c, s.s2).dagsaldo, 0.0);           // the statements rewritten before the failure are back
    EXPECT_EQ(readRow(c, s.s1).dagsaldo, 0.0);

    // without a transaction the routine reports itself; the first statement has no predecessor
    script->expectMessage(ui::Answer::OK);
    // No transaction is open now, so the same trigger cannot be reported by a caller. The routine
    // shows the box, returns false and must leave S2 as it was.
    EXPECT_FALSE(core::HerrekenSaldi(qint32(s.s0), c, qint32(s.journal)));
    EXPECT_EQ(script->messages()[0].title, "HerrekenSaldi");
    EXPECT_EQ(readRow(c, s.s2).dagsaldo, 0.0);
}

TEST_F(FileData, ConvertToIBANandBICSkipsBadNumbersAndKeepsValidIbans)
{
    FileDossier d;
    db::Connection c = d.connect();
    // The countries are found by code and not by a fixed ID; the Belgian code in LandCode is the
    // single letter B.
    const qint64 belgium = c.scalar(QStringLiteral("SELECT LandenID FROM Landen WHERE LandCode = 'B'")).toLong();
    const qint64 nl = c.scalar(QStringLiteral("SELECT LandenID FROM Landen WHERE IntraStatCode = 'NL'")).toLong();
    // A row to insert with the IBAN and BIC expected afterwards. land plays no part for Dagboeken,
    // whose insert names no country.
    struct Party {
        const char* table;
        qint64 land;
        const char* banknr;
        const char* iban;
        const char* bic;
        const char* expIban;
        const char* expBic;
    };
    // The IBAN check digits come from the bank number followed by 111400, where 11 and 14 stand
    // for B and E: 096123456769111400 mod 97 = 27 and 98 - 27 = 71, hence BE71. An IBAN that fails
    // this sum, such as BE00WRONG, is replaced. A Belgian number that converts also decides the
    // BIC, so a typed one is cleared when the bank code is unknown.
    const Party parties[] = {
        {"Dagboeken", 0, "096-1234567-69", "", "", "BE71096123456769", "GKCCBEBB"},
        {"Dagboeken", 0, "096-1234567-68", "", "", "", ""},                           // fails the check
        {"Dagboeken", 0, "___-_______-__", "X", "Y", "X", "Y"},
        {"Dagboeken", 0, "096-1234567-69", "BE98539000006393", "ABC", "BE98539000006393", "ABC"},  // valid: kept
        {"Klanten", belgium, "539-0000063-93", "", "TYPED", "BE98539000006393", ""},  // code not in the table
        {"Klanten", belgium, "001-2345678-04", "OLD", "OLD", "OLD", "OLD"},           // fails the check: untouched
        {"Klanten", belgium, "096-1234567-69", "BE00WRONG", "", "BE71096123456769", "GKCCBEBB"},
        {"Klanten", nl, "096-1234567-69", "", "", "", ""},                            // another country
        {"Leveranciers", belgium, "001-2345678-03", "", "", "BE21001234567803", "GEBABEBB"},
    };
    QVector<qint64> ids;
    // ids keeps the order of parties, so that one index finds both the row and what is expected of
    // it.
    for (const auto& p : parties) {
        // A table name cannot be bound as a parameter, so it is put into the SQL text; the names
        // come from the fixed list above.
        const QString t = QString::fromLatin1(p.table);
        if (t == QLatin1String("Dagboeken"))
            ids << insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Banknr, IBAN, BIC) VALUES (?, ?, ?, ?)"),
                          {QStringLiteral("B%1").arg(ids.size()), p.banknr, p.iban, p.bic});
        else
            ids << insert(c, QStringLiteral("INSERT INTO %1 (Naam, LandenID, Banknr, IBAN, BIC) VALUES ('N', ?, ?, ?, ?)").arg(t),
                          {p.land, p.banknr, p.iban, p.bic});
    }
    ui::ScriptedScope script;
    // The second run meets the IBANs written by the first, which must now count as valid and be
    // kept.
    for (int run = 0; run < 2; ++run) {                   // twice gives the same as once
        script->expectMessage(ui::Answer::OK, "Uitgevoerd");
        ASSERT_TRUE(core::ConvertToIBANandBIC());
        for (int i = 0; i < ids.size(); ++i) {
            const QString t = QString::fromLatin1(parties[i].table);
            // The key column is the table name with ID behind it in all three tables, so one
            // pattern serves them all.
            db::Recordset rs = c.query(QStringLiteral("SELECT IBAN, BIC FROM %1 WHERE %1ID = ?").arg(t), {ids[i]});
            EXPECT_EQ(rs.value(0).toString(), QString::fromLatin1(parties[i].expIban)) << i;
            EXPECT_EQ(rs.value(1).toString(), QString::fromLatin1(parties[i].expBic)) << i;
        }
    }
    EXPECT_EQ(script->messages()[0].title, "Convertie banknummer naar IBAN en BIC");
}

TEST_F(FileData, IntrastatCodeOfACountry)
{
    FileDossier d;
    ui::ScriptedScope script;
    // A known country gives its Intrastat code; an unknown one gives an empty text and no box.
    EXPECT_EQ(core::GetIntrastatCode("B"), "BE");
    EXPECT_EQ(core::GetIntrastatCode("ZZ"), "");
    core::g.gstrConnection.clear();            // blanks never reach the database
    EXPECT_EQ(core::GetIntrastatCode("  "), "");
}

TEST_F(FileData, AccountRoutines)
{
    FileDossier d;
    db::Connection c = d.connect();
    // The code holds a quote on purpose: a lookup that put it unescaped between quotes in its SQL
    // would fail on it.
    const qint64 quoted = insert(c, QStringLiteral("INSERT INTO BTWsysteem_Inkoop (BTWsysteemCode) VALUES (?)"), {"O'"});
    ui::ScriptedScope script;
    // 0 stands for not found, for an empty code as for an unknown one.
    EXPECT_EQ(core::GetBTWsysteem_InkoopID(""), 0);
    EXPECT_EQ(core::GetBTWsysteem_InkoopID("ZZ"), 0);
    EXPECT_EQ(core::GetBTWsysteem_InkoopID("O'"), quoted);

    // a class 6 row added: every account beginning with 6 links to it; an unknown group gives Null
    c.execute(QStringLiteral("UPDATE Rekeningen SET RekeningKlassenID = NULL WHERE RekeningKlassenID IN "
                             "(SELECT RekeningKlassenID FROM RekeningKlassen WHERE Klasse = '6')"));
    c.execute(QStringLiteral("DELETE FROM RekeningKlassen WHERE Klasse = '6'"));
    // Inserted anew, the class row is linked to no account yet, so every link found afterwards was
    // made by the call below.
    const qint64 klasse6 = insert(c, QStringLiteral("INSERT INTO RekeningKlassen (Klasse, Omschrijving) VALUES ('6', 'Kosten')"), {});
    // Added without any links. Its class 6 exists, while its group 69 is removed below, so one
    // call must both set a link and leave one Null.
    const qint64 acc = insert(c, QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('699999', 'Test')"), {});
    c.execute(QStringLiteral("UPDATE Rekeningen SET RekeningGroepenID = NULL WHERE RekeningGroepenID IN "
                             "(SELECT RekeningGroepenID FROM RekeningGroepen WHERE Groep = '69')"));
    c.execute(QStringLiteral("DELETE FROM RekeningGroepen WHERE Groep = '69'"));
    ASSERT_TRUE(core::UpdateKlassenGroepenSubgroepen());
    // Counts the accounts in class 6 that are not linked to the new row. The test for NULL is
    // needed because in SQL a comparison with NULL is never true, and unlinked accounts would
    // otherwise escape the count.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Rekeningen WHERE substr(Rekeningnr, 1, 1) = '6' "
                                      "AND (RekeningKlassenID IS NULL OR RekeningKlassenID <> ?)"), {klasse6}).toLong(), 0);
    EXPECT_TRUE(c.scalar(QStringLiteral("SELECT RekeningGroepenID FROM Rekeningen WHERE RekeningenID = ?"), {acc}).isNull());

    core::g.gintLengteRekeningnr = 6;
    // The table shows refusal of exact numbers as well as of a range: 400000 and 440000 are
    // refused but 400100 and 440001 pass, while 530000 to 579999 are tried at both ends, with
    // 520000 and 580000 passing on either side.
    const std::pair<const char*, bool> accounts[] = {
        {"400000", false}, {"440000", false}, {"530000", false}, {"550000", false}, {"579999", false},
        {"520000", true},  {"580000", true},  {"400100", true},  {"440001", true},  {"604000", true},
    };
    for (const auto& [nr, ok] : accounts) {
        // Only refused accounts show a box, and it has to be scripted before the call.
        if (!ok)
            script->expectMessage(ui::Answer::OK, QStringLiteral("Rekeningnummer %1 is hier niet toegelaten").arg(nr));
        EXPECT_EQ(core::Tegenboeking(QString::fromLatin1(nr)), ok) << nr;
    }
    EXPECT_EQ(script->messages().last().title, "Tegenboeking");
    // The scope already holds the Tegenboeking boxes, so the next calls are judged by the count
    // not rising.
    const int before = int(script->messages().size());
    for (const char* nr : {"604000", "211000", "411000", "451000"})
        core::Rekeningnummer(QString::fromLatin1(nr), true);
    // With false as second argument even 700000 brings no warning; the same number with true does,
    // just below.
    core::Rekeningnummer("700000", false);
    EXPECT_EQ(script->messages().size(), before);
    script->expectMessage(ui::Answer::OK, "Normaal worden in het inkoopboek\r\nenkel volgende nummers gebruikt :");
    core::Rekeningnummer("700000", true);
    EXPECT_EQ(script->messages().last().title, "Rekeningnummer");
}

TEST_F(FileData, ParametersRowAndPreferredCurrency)
{
    FileDossier d;
    // The dossier goes to a shared coretest check together with the engine's name, as for the VAT
    // tests above.
    coretest::checkParameters(d, "SQLite");
}

} // namespace
