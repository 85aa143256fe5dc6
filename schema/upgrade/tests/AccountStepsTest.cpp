// The steps that write VAT rows and accounts, and the fills of the columns they add, on a
// dossier whose own rows sit on the keys the template gives its rows: on both engines (the
// server run does the server upgrade where the file test runs the steps).
#define VELORA_OLD_DOSSIER
#include "core/Globals.h"
#include "core/UserSettings.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ScriptedResponder.h"
#include "schema/upgrade/Steps.h"
#include "schema/upgrade/Upgrade.h"
#include "tests/support/DossierFixture.h"
#include "tests/support/Engines.h"

#include <QFileInfo>
#include <optional>
#include <vector>
#include <gtest/gtest.h>

// Builds dossiers in a known state, runs the whole upgrade, a range of steps or one named step on
// them, and reads the outcome back with plain SQL. The expected rows are looked up by VAT code or
// account number, because the keys differ from dossier to dossier. Nearly all readings pass
// through valueText, so a missing value and an expected text are compared in the same way. Setup
// has to come before the step under test, as each step works from what it finds in the tables.
// Tests marked VELORA_ONLY_ON_FILE use file dossiers; the others take the engine the run is set
// to.
VELORA_ON_BOTH_ENGINES();

namespace {

using testsupport::OldChart;

// Turns the single value of a query into text for comparison. NULL and empty text both become
// "(leeg)", so the two can't be told apart here; a test that expects an empty text has to read the
// scalar itself.
QString valueText(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    const db::Value v = c.scalar(sql, p);
    return v.isNullOrEmpty() ? QStringLiteral("(leeg)") : v.toString();
}

// The number of the account a column holds, "(leeg)" when it holds none.
QString accountOf(db::Connection& c, const QString& column, const QString& from)
{
    // `from` has to narrow the rows down to one, since the subquery stands for a single key. When
    // the column is NULL the comparison matches no account, and valueText makes "(leeg)" of that.
    // The inner aliases must not include `a`, which is the account table here.
    return valueText(c, QStringLiteral("SELECT a.Rekeningnr FROM Rekeningen a WHERE a.RekeningenID = (SELECT %1 %2)").arg(column, from));
}

// A tail that starts at FROM, so that one text serves for COUNT(*), for a column of the rate row
// `r`, and as a subquery. Callers write their columns as r.Something and must keep that alias. The
// row is found through the code 'ES', whatever key it received.
const char* const kSalesEs = "FROM BTWvoetenPerCode_Verkoop r JOIN BTWcodes_Verkoop c ON c.BTWcodes_VerkoopID = "
                             "r.BTWcodes_VerkoopID WHERE c.BTWcode = 'ES'";
// The purchase side hangs its rate rows on the VAT system instead of on a code, so the join goes
// through BTWsysteem_Inkoop. `r` is again the rate row, which lets both tails be used in the same
// way.
const char* const kPurchaseEs = "FROM BTWvoetenPerCode_Inkoop r JOIN BTWsysteem_Inkoop s ON s.BTWsysteem_InkoopID = "
                                "r.BTWsysteem_InkoopID WHERE s.BTWsysteemCode = 'ES'";

// The sales text sits in a table per language, reached from the code through its rate row; TalenID
// 1 is Dutch. If code, rate row or text is absent the joins give no row, which the ES cases expect
// to read as "(leeg)".
QString edSales(db::Connection& c)
{
    return valueText(c, QStringLiteral("SELECT o.Omschrijving FROM BTWOmschrijvingen_Verkoop o JOIN BTWvoetenPerCode_Verkoop r ON "
                                  "r.BTWvoetenPerCode_VerkoopID = o.BTWvoetenPerCode_VerkoopID JOIN BTWcodes_Verkoop c ON "
                                  "c.BTWcodes_VerkoopID = r.BTWcodes_VerkoopID WHERE c.BTWcode = 'ED' AND o.TalenID = 1"));
}

// On the purchase side the text is a column of the rate row itself, so there is no language to
// choose.
QString edPurchase(db::Connection& c)
{
    return valueText(c, QStringLiteral("SELECT r.Omschrijving FROM BTWvoetenPerCode_Inkoop r JOIN BTWsysteem_Inkoop s ON "
                                  "s.BTWsysteem_InkoopID = r.BTWsysteem_InkoopID WHERE s.BTWsysteemCode = 'ED'"));
}

// Compared letter for letter with the notes of the run, so a change to the wording in the step has
// to be made here too.
const QString kTaken4517 = QStringLiteral("Rekening 451700 bestaat reeds. Maak voor BTW-code 'ES' (inkoop) zelf een rekeningnr "
                                          "verschuldigde BTW aan (ipv 451700)");

// runServerUpgrade takes the folder that holds the scripts, not the path of one script.
QString scriptFolder() { return QFileInfo(testsupport::serverScriptPath()).absolutePath(); }

// ---- an older dossier with a chart of its own, upgraded from the beginning ------------------

TEST(AccountSteps, OwnEightDigitChartOnTheTemplatesKeysGetsItsVatRowsAndProtection)
{
    core::g.glngVersienummer = 812;
    testsupport::TempFolder data;           // the side databases land here
    upgrade::RunResult r;
    // Filled in one branch only, but declared out here so that the dossier outlives its branch and
    // is still there for the checks. The connection is declared last and therefore destroyed
    // first, before the dossier it is open on.
    std::optional<testsupport::OldServerDossier> server;
    std::optional<testsupport::OldFileDossier> file;
    std::optional<ui::ScriptedScope> s;
    db::Connection c;
    if (testsupport::onServer()) {
        server.emplace(QStringLiteral("velora_own_chart"), true, OldChart::Own);
        // Both globals are set before the upgrade starts, so that the side databases go to the
        // temporary folder and not to a path an earlier test left behind.
        core::g.gstrPath = data.path();
        core::g.gstrDossierMap.clear();
        c = db::Connection(server->connectionString());
        s.emplace(false);
        // False may come back with an empty list of failures, and first() needs at least one
        // entry, so the message tests for that before reading it.
        ASSERT_TRUE(upgrade::runServerUpgrade(c, scriptFolder(), &r))
            << (r.failures.isEmpty() ? "" : r.failures.first().message.toStdString());
    } else {
        // runUpgrade also imports from the template, which it looks for in the program folder; the
        // folder of the test template therefore has to be set before the run.
        core::SetProgramFolder(QFileInfo(testsupport::templatePath()).absolutePath());
        file.emplace(true, OldChart::Own);
        {
            // Letterheads from before the journal column: two for Dutch, one for French.
            db::Connection old = file->connect();
            // Brings the dossier up to the point just before letterheads get a journal, so that
            // the rows below are old data to the steps that follow. The block closes this
            // connection before runUpgrade opens its own.
            ASSERT_TRUE(upgrade::runSteps(old, 1, 81).ok());
            old.execute(QStringLiteral("INSERT INTO Briefhoofding (BriefhoofdingID, TalenID, Dossiernaam) VALUES (7, 1, 'Bakkerij Peeters')"));
            old.execute(QStringLiteral("INSERT INTO Briefhoofding (BriefhoofdingID, TalenID, Dossiernaam) VALUES (8, 1, 'Tweede hoofding')"));
            // The French language is looked up by name because its key isn't fixed here. Without a
            // language 'Frans' nothing would be inserted, and the check on letterhead 9 would then
            // read "(leeg)" instead of "1".
            old.execute(QStringLiteral("INSERT INTO Briefhoofding (BriefhoofdingID, TalenID, Dossiernaam) SELECT 9, TalenID, "
                                       "'Boulangerie' FROM Talen WHERE Taal = 'Frans'"));
        }
        {
            ui::ScriptedScope upgrading(false);
            r = upgrade::runUpgrade();
        }
        // The streamed text is evaluated only when the assertion fails, so first() isn't called on
        // the empty list of a good run.
        ASSERT_TRUE(r.ok()) << r.failures.first().message.toStdString();
        // The checks read through a connection opened after the upgrade, so they see what was
        // really stored in the dossier.
        c = file->connect();
    }
    // Every standard account is there: nothing to announce.
    EXPECT_EQ(r.notes.join('\n').toStdString(), "");
    // `have` is already read from the database when the row is built; `want` is the text it must
    // equal, numbers included, so a rate of 21 is expected as "21".
    struct Case {
        const char* what;
        QString have;
        QString want;
    };
    const QString salesEs = QString::fromLatin1(kSalesEs), purchaseEs = QString::fromLatin1(kPurchaseEs);
    // The queries run while this list is built. The chart has eight digits, so 451000 is expected
    // as 45100000 and 451700 as 45170000. The texts joined with || check several columns at once:
    // one NULL part, or a class or group that isn't found, turns the whole into "(leeg)". The last
    // two rows belong together: 26 protected among the 26 listed numbers and 26 protected in the
    // whole table leave no room for another protected account.
    std::vector<Case> cases = {
        {"sales ES rate row at 0 %", valueText(c, "SELECT v.BTWvoet FROM BTWvoeten v WHERE v.BTWvoetenID = (SELECT r.BTWvoetenID " + salesEs + ")"),
         "0"},
        {"sales ES books on the VAT payable", accountOf(c, "r.RekeningenID", salesEs), "45100000"},
        {"sales ES described", valueText(c, "SELECT o.Omschrijving FROM BTWOmschrijvingen_Verkoop o WHERE o.TalenID = 1 AND "
                                       "o.BTWvoetenPerCode_VerkoopID = (SELECT r.BTWvoetenPerCode_VerkoopID " + salesEs + ")"),
         "Verkoop intracommunautaire diensten (B2B)"},
        {"purchase ES rate row at 21 %", valueText(c, "SELECT v.BTWvoet FROM BTWvoeten v WHERE v.BTWvoetenID = (SELECT r.BTWvoetenID "
                                                 + purchaseEs + ")"), "21"},
        {"purchase ES on code 3", valueText(c, "SELECT k.BTWcode FROM BTWcodes_Inkoop k WHERE k.BTWcodes_InkoopID = (SELECT "
                                          "r.BTWcodes_InkoopID " + purchaseEs + ")"), "3"},
        {"payable VAT of ES", accountOf(c, "r.RekeningenID_Verschuldigde_BTW", purchaseEs), "45170000"},
        {"deductible VAT of ES", accountOf(c, "r.RekeningenID_Aftrekbare_BTW", purchaseEs), "41170000"},
        {"45170000 in group 45, class 4",
         valueText(c, "SELECT k.Klasse || '/' || g.Groep || '/' || a.Omschrijving || '/' || a.Rooster_Factuur || '/' || "
                 "a.Rooster_Creditnota FROM Rekeningen a JOIN RekeningKlassen k ON k.RekeningKlassenID = a.RekeningKlassenID "
                 "JOIN RekeningGroepen g ON g.RekeningGroepenID = a.RekeningGroepenID WHERE a.Rekeningnr = '45170000'"),
         "4/45/Verschuldigde BTW intracommunautaire diensten(B2B)/55/BA"},
        {"41170000 in group 41, class 4",
         valueText(c, "SELECT k.Klasse || '/' || g.Groep || '/' || a.Omschrijving || '/' || a.Rooster_Factuur || '/' || "
                 "a.Rooster_Creditnota FROM Rekeningen a JOIN RekeningKlassen k ON k.RekeningKlassenID = a.RekeningKlassenID "
                 "JOIN RekeningGroepen g ON g.RekeningGroepenID = a.RekeningGroepenID WHERE a.Rekeningnr = '41170000'"),
         "4/41/Aftrekbare BTW intracommunautaire diensten (B2B)/59/CV"},
        {"own account 12 untouched", valueText(c, "SELECT Rekeningnr || ' ' || Omschrijving FROM Rekeningen WHERE RekeningenID = 12"),
         "61230000 Telefoon"},
        {"own account 30 untouched", valueText(c, "SELECT Rekeningnr || ' ' || Omschrijving FROM Rekeningen WHERE RekeningenID = 30"),
         "70010000 Verkopen export"},
        {"own account 31 untouched", valueText(c, "SELECT Rekeningnr || ' ' || Omschrijving FROM Rekeningen WHERE RekeningenID = 31"),
         "61240000 Internet"},
        {"own sales code on key 10 untouched", valueText(c, "SELECT BTWcode FROM BTWcodes_Verkoop WHERE BTWcodes_VerkoopID = 10"), "Z"},
        {"own purchase system on key 4 untouched",
         valueText(c, "SELECT BTWsysteemCode FROM BTWsysteem_Inkoop WHERE BTWsysteem_InkoopID = 4"), "IM"},
        {"one code ES", valueText(c, "SELECT COUNT(*) FROM BTWcodes_Verkoop WHERE BTWcode = 'ES'"), "1"},
        {"one system ES", valueText(c, "SELECT COUNT(*) FROM BTWsysteem_Inkoop WHERE BTWsysteemCode = 'ES'"), "1"},
        {"newer member states by their code", valueText(c, "SELECT COUNT(*) FROM Landen WHERE LandCode IN ('BG', 'CY', 'EE', "
                                                           "'HU', 'LV', 'LT', 'MT', 'PL', 'RO', 'SI', 'SK', 'CZ')"), "12"},
        {"own country on key 16 untouched", valueText(c, "SELECT LandCode || ' ' || Naam FROM Landen WHERE LandenID = 16"),
         "CH Zwitserland"},
        {"sales ED relabelled", edSales(c), "Verkoop intracommunautaire diensten (B2C)"},
        {"purchase ED relabelled", edPurchase(c), "Inkoop intracommunautaire diensten (B2C)"},
        {"every standard account protected, nothing else",
         valueText(c, "SELECT COUNT(*) FROM Rekeningen WHERE Beveiligd <> 0 AND Rekeningnr IN ('28800000', '40000000', '41100000', "
                 "'41110000', '41130000', '41140000', '41160000', '41170000', '41800000', '44000000', '45100000', '45130000', "
                 "'45140000', '45160000', '45170000', '45150000', '49940000', '57000000', '58000000', '65700000', '65800000', "
                 "'70000000', '70900000', '75600000', '75700000', '75800000')"), "26"},
        {"no own account protected", valueText(c, "SELECT COUNT(*) FROM Rekeningen WHERE Beveiligd <> 0"), "26"},
    };
    // What the file steps do beside the server upgrade's own script.
    if (!testsupport::onServer())
        cases.insert(cases.end(), {
            {"every account warns", valueText(c, "SELECT COUNT(*) FROM Rekeningen WHERE COALESCE(Alert, 0) = 0"), "0"},
                {"own rate row without invoice box books on the VAT payable",
             accountOf(c, "RekeningenID", "FROM BTWvoetenPerCode_Verkoop WHERE BTWvoetenPerCode_VerkoopID = 5"), "45100000"},
                {"daily receipts on the customer numbered 1", valueText(c, "SELECT KlantenID_Dagontvangsten FROM ParametersBoekhouding"), "150"},
                {"Dutch letterhead on the first sales journal",
             valueText(c, "SELECT d.Code FROM Briefhoofding b JOIN Dagboeken d ON d.DagboekenID = b.DagboekenID WHERE BriefhoofdingID = 7"),
             "VD"},
                {"French letterhead on the first sales journal", valueText(c, "SELECT DagboekenID FROM Briefhoofding WHERE BriefhoofdingID = 9"),
             "1"},
                {"a second Dutch letterhead keeps no journal", valueText(c, "SELECT DagboekenID FROM Briefhoofding WHERE BriefhoofdingID = 8"),
             "(leeg)"},
        });
    // An EXPECT doesn't stop the test, so one run reports every row that differs, each under its
    // own description.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(k.have.toStdString(), k.want.toStdString());
    }
}

// ---- the two ES steps on their own -----------------------------------------------------------

// A dossier as the template makes it, without what the two steps add, ED bearing older texts.
void withoutEs(db::Connection& c)
{
    // The order matters: rate rows go before the system or code they hang on, because the subquery
    // finds them through it, and the purchase rate rows go before the accounts they refer to.
    // Putting 'oud' in the texts shows that a new ED text was written by the step and didn't come
    // from the template.
    for (const char* sql : {
             "DELETE FROM BTWvoetenPerCode_Inkoop WHERE BTWsysteem_InkoopID IN (SELECT BTWsysteem_InkoopID FROM BTWsysteem_Inkoop "
             "WHERE BTWsysteemCode = 'ES')",
             "DELETE FROM BTWsysteem_Inkoop WHERE BTWsysteemCode = 'ES'",
             "DELETE FROM Rekeningen WHERE Rekeningnr IN ('451700', '411700')",
             "DELETE FROM BTWvoetenPerCode_Verkoop WHERE BTWcodes_VerkoopID IN (SELECT BTWcodes_VerkoopID FROM BTWcodes_Verkoop "
             "WHERE BTWcode = 'ES')",
             "DELETE FROM BTWcodes_Verkoop WHERE BTWcode = 'ES'",
             "UPDATE BTWOmschrijvingen_Verkoop SET Omschrijving = 'oud' WHERE TalenID = 1",
             "UPDATE BTWvoetenPerCode_Inkoop SET Omschrijving = 'oud'",
         })
        c.execute(QString::fromLatin1(sql));
}

// Every case starts from a fresh dossier without ES, changes one thing the steps look for, runs
// both steps twice and then checks rows, accounts, notes and texts. What can't be found must leave
// just its own part out: without a 21 % rate, for example, the purchase rate row is missing but
// system ES and both accounts are still made.
TEST(AccountSteps, EsStepsFindTheirRatesCodesAndAccountsByValueAndNumber)
{
    // An empty text and "(leeg)" mean different things here: the first says the rate row must not
    // exist, the second that it exists with an empty column.
    struct Case {
        const char* what;
        QStringList before;         // statements on the dossier without ES
        QString salesAccount;       // the sales rate row's account, "(leeg)" none, "" no rate row
        QString due, deductible;    // the purchase rate row's accounts, "" no rate row
        QString purchaseCode;
        QStringList accounts;       // numbers of the accounts the steps made
        QStringList notes;
        QString edSales, edPurchase;
    };
    const QString b2c = QStringLiteral("Verkoop intracommunautaire diensten (B2C)");
    const QString ib2c = QStringLiteral("Inkoop intracommunautaire diensten (B2C)");
    // The first row is the plain outcome; each other row departs from it by its `before`
    // statements. With four digits only 451000 is renumbered by hand, to 4510, and the steps must
    // derive 4517 and 4117 from the length in ParametersBoekhouding. With 451700 taken, the
    // dossier's own account isn't adopted: the payable column stays empty and a note asks the user
    // to choose an account.
    const Case cases[] = {
        {"six digits", {}, "451000", "451700", "411700", "3", {"451700", "411700"}, {}, b2c, ib2c},
        {"no 0 % rate: code ES alone", {"UPDATE BTWvoeten SET BTWvoet = 3 WHERE BTWvoet = 0"}, "", "451700", "411700", "3",
         {"451700", "411700"}, {}, b2c, ib2c},
        {"no 21 % rate: system and accounts alone", {"UPDATE BTWvoeten SET BTWvoet = 20 WHERE BTWvoet = 21"}, "451000", "", "", "",
         {"451700", "411700"}, {}, b2c, ib2c},
        {"451700 taken", {"INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('451700', 'Eigen BTW-rekening')"}, "451000",
         "(leeg)", "411700", "3", {"411700"}, {kTaken4517}, b2c, ib2c},
        {"four digits", {"UPDATE ParametersBoekhouding SET LengteRekeningnr = 4", "UPDATE Rekeningen SET Rekeningnr = '4510' "
                         "WHERE Rekeningnr = '451000'"}, "4510", "4517", "4117", "3", {"4517", "4117"}, {}, b2c, ib2c},
        {"no purchase code 3", {"UPDATE BTWcodes_Inkoop SET BTWcode = '9' WHERE BTWcode = '3'"}, "451000", "451700", "411700",
         "(leeg)", {"451700", "411700"}, {}, b2c, ib2c},
        {"no VAT-payable account", {"UPDATE Rekeningen SET Rekeningnr = '451099' WHERE Rekeningnr = '451000'"}, "(leeg)",
         "451700", "411700", "3", {"451700", "411700"}, {}, b2c, ib2c},
        {"no code or system ED", {"UPDATE BTWcodes_Verkoop SET BTWcode = 'EY' WHERE BTWcode = 'ED'",
                                  "UPDATE BTWsysteem_Inkoop SET BTWsysteemCode = 'EY' WHERE BTWsysteemCode = 'ED'"},
         "451000", "451700", "411700", "3", {"451700", "411700"}, {}, "(leeg)", "(leeg)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        testsupport::EngineDossier d;
        db::Connection c = d.connect();
        withoutEs(c);
        for (const QString& sql : k.before)
            c.execute(sql);
        // Counted after the `before` statements, so an account the case adds itself belongs to the
        // starting number. With 451700 taken, the total may therefore rise by one only, for
        // 411700.
        const qint64 accounts = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Rekeningen")).toLong();
        // One result collects the notes of both runs, so a note given again in the second run
        // would make the comparison below fail.
        upgrade::RunResult r;
        for (int run = 0; run < 2; ++run) {
            // The second run finds code and system ES and does nothing more.
            upgrade::runStep(QStringLiteral("AddBTWcode_VerkoopES"), c, &r);
            upgrade::runStep(QStringLiteral("AddBTWsysteem_InkoopES"), c, &r);
        }
        EXPECT_EQ(r.notes.join('\n').toStdString(), k.notes.join('\n').toStdString());
        const QString salesEs = QString::fromLatin1(kSalesEs), purchaseEs = QString::fromLatin1(kPurchaseEs);
        // Still one after two runs: a step that didn't recognise its own earlier work would leave
        // a second code.
        EXPECT_EQ(valueText(c, "SELECT COUNT(*) FROM BTWcodes_Verkoop WHERE BTWcode = 'ES'").toStdString(), "1");
        EXPECT_EQ(valueText(c, "SELECT COUNT(*) FROM BTWsysteem_Inkoop WHERE BTWsysteemCode = 'ES'").toStdString(), "1");
        // "(leeg)" isn't an empty text, so the case without a VAT-payable account goes to the else
        // branch, where the rate row must exist without an account.
        if (k.salesAccount.isEmpty()) {
            EXPECT_EQ(valueText(c, "SELECT COUNT(*) " + salesEs).toStdString(), "0");
            // withoutEs overwrote the Dutch texts, so a Dutch text ending in (B2B) could only have
            // been written by the step, without a rate row to carry it.
            EXPECT_EQ(valueText(c, "SELECT COUNT(*) FROM BTWOmschrijvingen_Verkoop WHERE Omschrijving LIKE '%(B2B)'").toStdString(), "0");
        } else {
            EXPECT_EQ(valueText(c, "SELECT COUNT(*) " + salesEs).toStdString(), "1");
            EXPECT_EQ(accountOf(c, "r.RekeningenID", salesEs).toStdString(), k.salesAccount.toStdString());
        }
        // `due` decides for the whole purchase row: when it is empty, `deductible` and
        // `purchaseCode` aren't looked at.
        if (k.due.isEmpty()) {
            EXPECT_EQ(valueText(c, "SELECT COUNT(*) " + purchaseEs).toStdString(), "0");
        } else {
            EXPECT_EQ(valueText(c, "SELECT COUNT(*) " + purchaseEs).toStdString(), "1");
            EXPECT_EQ(accountOf(c, "r.RekeningenID_Verschuldigde_BTW", purchaseEs).toStdString(), k.due.toStdString());
            EXPECT_EQ(accountOf(c, "r.RekeningenID_Aftrekbare_BTW", purchaseEs).toStdString(), k.deductible.toStdString());
            EXPECT_EQ(valueText(c, "SELECT k.BTWcode FROM BTWcodes_Inkoop k WHERE k.BTWcodes_InkoopID = (SELECT r.BTWcodes_InkoopID "
                              + purchaseEs + ")").toStdString(), k.purchaseCode.toStdString());
        }
        // Catches accounts made beyond the expected ones, as well as any that were removed; the
        // loop after it then checks each new number by itself.
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Rekeningen")).toLong(), accounts + k.accounts.size());
        for (const QString& nr : k.accounts)
            EXPECT_EQ(valueText(c, "SELECT COUNT(*) FROM Rekeningen WHERE Rekeningnr = ? AND Alert <> 0 AND Domein = 0", {nr})
                          .toStdString(), "1") << nr.toStdString();
        // Having a note serves as the sign that the case inserted its own account. A new case with
        // another kind of note would need a different test here.
        EXPECT_EQ(valueText(c, "SELECT COUNT(*) FROM Rekeningen WHERE Omschrijving = 'Eigen BTW-rekening'").toStdString(),
                  k.notes.isEmpty() ? "0" : "1");
        EXPECT_EQ(edSales(c).toStdString(), k.edSales.toStdString());
        EXPECT_EQ(edPurchase(c).toStdString(), k.edPurchase.toStdString());
    }
}

// ---- protection of the standard accounts -------------------------------------------------------

TEST(AccountSteps, StandardAccountsAreProtectedAtTheDossiersLengthAndMissingOnesAnnounced)
{
    // Three standard accounts are taken away and the rest renumbered to the length of the case, so
    // the step has to form its numbers at that length, protect the accounts it finds and announce
    // the three it doesn't.
    struct Case {
        int length;
        QStringList notes;
        QStringList looked;         // a few of the numbers protected
    };
    const Case cases[] = {
        {4, {"Creëer rekening 2880", "Creëer rekening 4515", "Creëer rekening 7580"}, {"4110", "4111", "4113", "4517"}},
        {6, {"Creëer rekening 288000", "Creëer rekening 451500", "Creëer rekening 758000"}, {"411000", "411100", "411300"}},
        {8, {"Creëer rekening 28800000", "Creëer rekening 45150000", "Creëer rekening 75800000"},
         {"41100000", "41110000", "45170000"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.length);
        testsupport::EngineDossier d;
        db::Connection c = d.connect();
        // Has to come before the renumbering, as these are the six-digit numbers of the template;
        // at length 8 the first would already be 28800000 and wouldn't be matched.
        c.execute(QStringLiteral("DELETE FROM Rekeningen WHERE Rekeningnr IN ('288000', '451500', '758000')"));
        // Two zeros are added and the result is cut to the length: 411000 becomes 41100000, of
        // which 4 characters give 4110, 6 give 411000 again and 8 keep it whole. All protection is
        // cleared at the same time, so any flag found later was set by the step.
        c.execute(QStringLiteral("UPDATE Rekeningen SET Rekeningnr = SUBSTR(Rekeningnr || '00', 1, ?), Beveiligd = ?"),
                  {k.length, false});
        // Comes after the general update, which would otherwise put false over it. A flag that was
        // never filled in must be treated as unprotected, though NULL doesn't compare equal to
        // false in SQL.
        c.execute(QStringLiteral("UPDATE Rekeningen SET Beveiligd = NULL WHERE Omschrijving = 'Klanten'"));
        // The step takes the length from here, so it has to agree with the numbers just written.
        c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET LengteRekeningnr = ?"), {k.length});
        upgrade::RunResult r;
        upgrade::runStep(QStringLiteral("UpdateBeveiligdeRekeningen"), c, &r);
        // Joining the notes makes their order count as well: 2880, then 4515, then 7580.
        EXPECT_EQ(r.notes.join('\n').toStdString(), k.notes.join('\n').toStdString());
        // 23 of the 26 standard accounts, the empty flag among them; the others stay open.
        EXPECT_EQ(valueText(c, "SELECT COUNT(*) FROM Rekeningen WHERE Beveiligd <> 0").toStdString(), "23");
        EXPECT_EQ(valueText(c, "SELECT COUNT(*) FROM Rekeningen WHERE Omschrijving = 'Klanten' AND Beveiligd <> 0").toStdString(),
                  "1");
        // Only one of these two may be protected; a step that protected accounts outside its list
        // would give 2.
        EXPECT_EQ(valueText(c, "SELECT COUNT(*) FROM Rekeningen WHERE Omschrijving IN ('Bank', 'Verkopen') AND Beveiligd <> 0")
                      .toStdString(), "1");
        for (const QString& nr : k.looked)
            EXPECT_EQ(valueText(c, "SELECT COUNT(*) FROM Rekeningen WHERE Rekeningnr = ? AND Beveiligd <> 0", {nr}).toStdString(),
                      "1") << nr.toStdString();
    }
}

// ---- file-dossier steps: Belgian codes, VAT numbers, the VAT-payable account ----------------

VELORA_ONLY_ON_FILE(AccountSteps, BelgianSalesCodesCompareExactly);
TEST(AccountSteps, BelgianSalesCodesCompareExactly)
{
    // The codes are altered before the steps run, so the step that fills Belgisch meets them as
    // existing data. The inner block closes its connection, and the flags are read through a new
    // one.
    testsupport::OldFileDossier d;
    {
        db::Connection c = d.connect();
        c.execute(QStringLiteral("UPDATE BTWcodes_Verkoop SET BTWcode = 'm' WHERE BTWcode = 'M'"));
        c.execute(QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('21')"));
        upgrade::runSteps(c, 1, 51);
    }
    db::Connection c = d.connect();
    struct Case {
        const char* code;
        bool belgisch;
    };
    // 'm' would be flagged by a comparison that ignores case, and '21' by one that looks for a
    // code inside a longer text, since both 2 and 1 are Belgian codes.
    const Case cases[] = {{"0", true}, {"1", true}, {"2", true}, {"3", true}, {"m", false}, {"ES", false}, {"EG", false},
                          {"21", false}};
    for (const Case& k : cases)
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT Belgisch FROM BTWcodes_Verkoop WHERE BTWcode = ?"), {k.code}).toBool(),
                  k.belgisch) << k.code;
}

// Letterheads go to the sales journal of the lowest key, whatever journal comes first.
VELORA_ONLY_ON_FILE(AccountSteps, LetterheadsGoToTheFirstSalesJournalNotTheFirstJournal);
TEST(AccountSteps, LetterheadsGoToTheFirstSalesJournalNotTheFirstJournal)
{
    testsupport::OldFileDossier d;
    {
        db::Connection c = d.connect();
        // Stops at the same step as the letterhead setup of the full upgrade, so that the journals
        // and the letterhead can be put in place before the step that links them runs alone.
        ASSERT_TRUE(upgrade::runSteps(c, 1, 81).ok());
        // The first journals are a purchase journal and one whose code holds "VD" further on.
        c.execute(QStringLiteral("UPDATE Dagboeken SET Code = 'AK' WHERE DagboekenID = 1"));
        // Three traps for the choice of journal: XVD has the lowest key of the three, 120, but
        // doesn't begin with VD; VD2 with key 140 is inserted before VDA with key 130, so taking
        // the first row inserted would be wrong too. Only the lowest key among the codes that
        // begin with VD gives VDA.
        for (const auto& [id, code] : {std::pair{120, "XVD"}, std::pair{140, "VD2"}, std::pair{130, "VDA"}})
            c.execute(QStringLiteral("INSERT INTO Dagboeken (DagboekenID, Code, Omschrijving) VALUES (?, ?, ?)"),
                      {id, QString::fromLatin1(code), QStringLiteral("Dagboek ") + QString::fromLatin1(code)});
        c.execute(QStringLiteral("INSERT INTO Briefhoofding (BriefhoofdingID, TalenID, Dossiernaam) VALUES (7, 1, 'Bakkerij Peeters')"));
        upgrade::runStep(QStringLiteral("UpdateBriefhoofdingDagboeken"), c);
    }
    db::Connection c = d.connect();
    EXPECT_EQ(valueText(c, "SELECT d.Code FROM Briefhoofding b JOIN Dagboeken d ON d.DagboekenID = b.DagboekenID "
                           "WHERE b.BriefhoofdingID = 7").toStdString(),
              "VDA");
}

// The marker repeats the suite and test name of the TEST under it, so the two have to be renamed
// together.
VELORA_ONLY_ON_FILE(AccountSteps, BelgianVatNumbersGetTheirZeroAndKeepTheirBlanks);
TEST(AccountSteps, BelgianVatNumbersGetTheirZeroAndKeepTheirBlanks)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    struct Case {
        const char* table;
        int key;
        const char* iso;
        const char* stored;
        const char* after;
    };
    // A Belgian number of 3+3+3 digits gets a zero in front; one that already has it, a shorter
    // one, an empty one and a Dutch one stay as they are. Blanks at the end don't count for the
    // pattern but are kept. In row 306 the 11 characters and 9 blanks already fill 20, so the zero
    // pushes out the last blank: 12 characters and 8 blanks remain.
    const Case cases[] = {
        {"Klanten", 300, "BE", "123.456.789", "0123.456.789"},
        {"Klanten", 301, "BE", "123.456.789  ", "0123.456.789  "},
        {"Klanten", 302, "BE", "0123.456.789", "0123.456.789"},
        {"Klanten", 303, "BE", "12.456.789", "12.456.789"},
        {"Klanten", 304, "BE", "", ""},
        {"Klanten", 305, "NL", "123.456.789", "123.456.789"},
        {"Klanten", 306, "BE", "123.456.789         ", "0123.456.789        "},   // the width's twentieth character
        {"Leveranciers", 300, "BE", "987.654.321", "0987.654.321"},
        {"Dossier", 300, "BE", "555.666.777 ", "0555.666.777 "},
    };
    for (const Case& k : cases) {
        // The table Dossier calls its name column Dossiernaam, while the other two use Naam.
        const bool dossier = QLatin1String(k.table) == QLatin1String("Dossier");
        // Table and column names can't be bound as parameters and are put into the text; the key
        // column is the table name followed by ID. The values are bound, so the blanks at the end
        // arrive exactly as listed.
        c.execute(QStringLiteral("INSERT INTO %1 (%1ID, ISOcode, BTWnr, %2) VALUES (?, ?, ?, 'X')")
                      .arg(QLatin1String(k.table), dossier ? QStringLiteral("Dossiernaam") : QStringLiteral("Naam")),
                  {k.key, k.iso, k.stored});
    }
    // The second run has to leave the numbers alone: 0123.456.789 must not get another zero.
    for (int run = 0; run < 2; ++run)
        upgrade::runStep(QStringLiteral("ModifyBTWnrs"), c);
    // Reads the value directly instead of through valueText, which would turn the empty number of
    // customer 304 into "(leeg)".
    for (const Case& k : cases)
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT BTWnr FROM %1 WHERE %1ID = ?").arg(QLatin1String(k.table)), {k.key}).toString(),
                  QString::fromLatin1(k.after))
            << k.table << " " << k.stored;
}

VELORA_ONLY_ON_FILE(AccountSteps, SalesRateRowsGetTheVatPayableAccountAtTheDossiersLength);
TEST(AccountSteps, SalesRateRowsGetTheVatPayableAccountAtTheDossiersLength)
{
    struct Case {
        int length;
        const char* number;
    };
    // The number is 451000 cut or filled with zeros to the length, but it doesn't grow past eight
    // digits: at length 9 the account looked for is still 45100000.
    const Case cases[] = {{4, "4510"}, {6, "451000"}, {8, "45100000"}, {9, "45100000"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.length);
        testsupport::FileDossier d;
        db::Connection c = d.connect();
        c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET LengteRekeningnr = ?"), {k.length});
        // Only the VAT-payable account is renumbered, so that the step can find it at the length
        // set above; the other accounts keep their six digits in every case.
        c.execute(QStringLiteral("UPDATE Rekeningen SET Rekeningnr = ? WHERE Rekeningnr = '451000'"), {k.number});
        // Rate row 3 has no account and must get one. Row 4 already books on account 25 and must
        // keep it, which is why its number is expected as 700000 whatever the length.
        c.execute(QStringLiteral("UPDATE BTWvoetenPerCode_Verkoop SET RekeningenID = NULL WHERE BTWvoetenPerCode_VerkoopID = 3"));
        c.execute(QStringLiteral("UPDATE BTWvoetenPerCode_Verkoop SET RekeningenID = 25 WHERE BTWvoetenPerCode_VerkoopID = 4"));
        upgrade::runStep(QStringLiteral("UpdateBTWvoetenPerCode_VerkoopRekening2"), c);
        EXPECT_EQ(accountOf(c, "RekeningenID", "FROM BTWvoetenPerCode_Verkoop WHERE BTWvoetenPerCode_VerkoopID = 3"),
                  QString::fromLatin1(k.number));
        EXPECT_EQ(accountOf(c, "RekeningenID", "FROM BTWvoetenPerCode_Verkoop WHERE BTWvoetenPerCode_VerkoopID = 4"),
                  QStringLiteral("700000"));
    }
}

} // namespace
