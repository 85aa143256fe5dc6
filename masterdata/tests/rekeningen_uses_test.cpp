// The account delete refuses an account that anything names and says what, counted: journal
// lines of the four journals, journals, rate rows, parties, articles and their groups,
// investments, the daily-receipts template, matchings, another account's private use and the
// settings. The window asks nothing then and keeps the account.
#include "rekeningen_support.h"

#include "masterdata/FrmRekeningen.h"
#include "masterdata/Rekeningen.h"
#include "tests/support/Engines.h"

VELORA_ON_BOTH_ENGINES();

using masterdata::FrmRekeningen;

namespace {

// Statements naming the account by the one parameter each.
struct Uses {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Run in the order given, so a statement may build on an earlier one, as the UPDATE of
    // supplier 9602 does on its INSERT.
    QStringList sql;
    QString said;                           // empty: nothing names it, the account goes
};

// GoogleTest finds this by the namespace of Uses and prints the name for a failing case; without
// it the struct would be shown as raw bytes.
void PrintTo(const Uses& u, std::ostream* os) { *os << u.name; }

class AccountNamed : public charttest::ChartTest, public ::testing::WithParamInterface<Uses> {};

// Calls remove() directly, without a window. Its answer is the whole protocol: an empty text means
// the account was deleted, any other text is the refusal to show.
TEST_P(AccountNamed, IsRefusedSayingWhatNamesIt)
{
    const Uses& u = GetParam();
    // A new account, so that the counts come from the statements of the case alone and not from
    // the chart of the fixture.
    const qint64 key = account("618100", "Gebruikt", 0);
    for (const QString& sql : u.sql)
        exec(sql, {key});
    const QString refusal = masterdata::rekeningen::remove(key);
    if (u.said.isEmpty()) {
        // Both halves matter: no refusal is given, and the row is really gone, since idOf() gives
        // 0 for an unknown number.
        EXPECT_EQ(refusal, QString());
        EXPECT_EQ(idOf("618100"), 0);
        return;
    }
    EXPECT_EQ(refusal, QStringLiteral("Rekening 618100 is in gebruik: %1. Ze kan niet verwijderd worden.").arg(u.said));
    // The same key, not just the same number: the row was left in place.
    EXPECT_EQ(idOf("618100"), key);
}

// %1 takes the column that names the account, so one text serves both account columns of the
// table; the question mark stays for the key.
const char* const kRateRowInkoop = "INSERT INTO BTWvoetenPerCode_Inkoop (BTWcodes_InkoopID, BTWvoetenID, Omschrijving, %1) VALUES (4, 4, 'W', ?)";

// Rows are counted, not columns: supplier 9602 names the account in two columns and 9603 in one,
// which makes "2 leveranciers". Each count picks its own singular or plural, as in "3
// verkooplijnen, 1 dagboek", and the parts follow a fixed order joined by commas. Settings are
// named without a count. The last case has an empty text: an account that names itself is no
// obstacle to its own delete. The function at the end turns the name of a case into its test name.
INSTANTIATE_TEST_SUITE_P(
    Accounts, AccountNamed,
    ::testing::Values(
        Uses{"SalesLinesAndAJournal",
             {"INSERT INTO VerkoopboekDetail (RekeningenID, Bedrag) VALUES (?, 10)",
              "INSERT INTO VerkoopboekDetail (RekeningenID, Bedrag) VALUES (?, 20)",
              "INSERT INTO VerkoopboekDetail (RekeningenID, Bedrag) VALUES (?, 30)",
              "INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES ('BNK9', 'Bank', ?)"},
             "3 verkooplijnen, 1 dagboek"},
        Uses{"EveryOtherJournalLine",
             {"INSERT INTO InkoopboekDetail (RekeningenID, Bedrag) VALUES (?, 10)",
              "INSERT INTO FinancieelDetail (RekeningenID, Bedrag) VALUES (?, 10)",
              "INSERT INTO DiversDagboekDetail (RekeningenID, Bedrag) VALUES (?, 10)",
              "INSERT INTO DiversDagboekDetail (RekeningenID, Bedrag) VALUES (?, 11)"},
             "1 inkooplijn, 1 bank- of kaslijn, 2 diverse boekingslijnen"},
        Uses{"RateRowsOfBothKindsAndBothColumns",
             {"INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, RekeningenID) VALUES (4, 4, ?)",
              QString::fromLatin1(kRateRowInkoop).arg("RekeningenID_Verschuldigde_BTW"),
              QString::fromLatin1(kRateRowInkoop).arg("RekeningenID_Aftrekbare_BTW")},
             "1 BTW-tarief verkoop, 2 BTW-tarieven inkoop"},
        Uses{"PartiesOnEveryColumn",
             {"INSERT INTO Klanten (Refnr, Naam, RekeningenID) VALUES (9601, 'K', ?)",
              "INSERT INTO Leveranciers (Refnr, Naam, RekeningenID2) VALUES (9602, 'L', ?)",
              "UPDATE Leveranciers SET RekeningenID5 = ? WHERE Refnr = 9602",
              "INSERT INTO Leveranciers (Refnr, Naam, RekeningenID3) VALUES (9603, 'L', ?)"},
             "1 klant, 2 leveranciers"},
        Uses{"ArticlesGroupsInvestments",
             {"INSERT INTO Artikels (Artikelcode, RekeningenID) VALUES ('A9', ?)",
              "INSERT INTO ArtikelsGroepen (Groep, Omschrijving, RekeningenID) VALUES ('G9', 'G', ?)",
              "INSERT INTO Investeringen (RekeningenID) VALUES (?)"},
             "1 artikel, 1 artikelgroep, 1 investering"},
        Uses{"DailyReceiptsTemplateAndMatching",
             {"INSERT INTO Template_Dagontvangsten (RekeningenID) VALUES (?)",
              "INSERT INTO AfpuntenMaster (RekeningenID) VALUES (?)"},
             "1 lijn van het sjabloon van de dagontvangsten, 1 afpunting"},
        Uses{"PrivateUseOfAnother",
             {"INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein, RekeningenIDPrive) VALUES ('604200', 'P', 2, ?)"},
             "1 rekening met deze privérekening"},
        Uses{"BothSettings",
             {"UPDATE ParametersBoekhouding SET RekeningenID_Inkoop = ?",
              "UPDATE ParametersOrders_en_Facturatie SET RecupelRekeningenID = ?"},
             "de algemene instellingen, de instellingen van orders en facturatie"},
        // Its own private-use account goes with it.
        Uses{"ItsOwnPrivateUse", {"UPDATE Rekeningen SET RekeningenIDPrive = ? WHERE Rekeningnr = '618100'"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class AccountDeleteWindow : public charttest::ChartTest {};

// The window says it without asking, and the account stays in the list.
TEST_F(AccountDeleteWindow, NamedAccountIsRefusedBeforeTheQuestion)
{
    const qint64 key = idOf("604000");
    exec("INSERT INTO InkoopboekDetail (RekeningenID, Bedrag) VALUES (?, 10)", {key});
    FrmRekeningen f;
    f.activate();
    // listValue() reads the current row, so the loop stops as soon as the wanted account is
    // current. It also ends when the rows run out, which is why the number is asserted again after
    // it.
    for (int i = 0; i < f.rowCount() && f.listValue("Rekeningnr").toString() != "604000"; ++i)
        ASSERT_TRUE(f.selectRow(i));
    ASSERT_EQ(f.listValue("Rekeningnr").toString(), "604000");
    // No answer to a question is scripted, as the refusal has to come in its place.
    script().expectMessage(ui::Answer::OK, "Rekening 604000 is in gebruik: 1 inkooplijn. Ze kan niet verwijderd worden.");
    f.CmdVerwijderen_Click();
    // Exactly one message: the refusal and no question before it.
    ASSERT_EQ(script().messages().size(), 1);
    EXPECT_EQ(script().messages().last().title, "Verwijderen");
    EXPECT_EQ(script().messages().last().icon, ui::Icon::Information);
    EXPECT_EQ(idOf("604000"), key);
    EXPECT_EQ(f.listValue("Rekeningnr").toString(), "604000");
}

// A line booked on the account while its question stands: the delete, judged again under the
// account's lock, says so and the account stays.
TEST_F(AccountDeleteWindow, LineBookedWhileTheQuestionStandsIsCounted)
{
    const qint64 key = account("618100", "Gebruikt", 0);
    // Answers like a user during whose thinking time another booking arrives. It replaces the
    // scripted responder, which gives its answers but does no work between question and answer.
    class BooksOnYes : public ui::Responder {
    public:
        // Runs before Yes is returned, so the line is stored after the window chose to ask and
        // before it starts the delete.
        std::function<void()> book;
        QStringList said;
        ui::Answer message(const ui::MsgBoxRequest& r) override
        {
            said << r.text;
            // A message without Yes and No is the refusal that follows; OK closes it.
            if (r.buttons != ui::Buttons::YesNo)
                return ui::Answer::OK;
            book();
            return ui::Answer::Yes;
        }
        // Input, file and print dialogs are all answered as cancelled.
        std::optional<QString> input(const ui::InputBoxRequest&) override { return std::nullopt; }
        std::optional<QString> file(const ui::FileDialogRequest&) override { return std::nullopt; }
        bool print(const ui::PrintDialogRequest&) override { return false; }
    };
    // Shared, so that the test can still read the collected texts after the responder has been
    // replaced again.
    auto user = std::make_shared<BooksOnYes>();
    // key is copied into the function, and the line is booked through exec() on a connection apart
    // from the window's.
    user->book = [this, key] { exec("INSERT INTO DiversDagboekDetail (RekeningenID, Bedrag) VALUES (?, 10)", {key}); };
    // Kept so that the fixture's scripted responder can be put back after the delete.
    const std::shared_ptr<ui::Responder> was = ui::installedResponder();
    ui::setResponder(user);
    FrmRekeningen f;
    f.activate();
    for (int i = 0; i < f.rowCount() && f.listValue("Rekeningnr").toString() != "618100"; ++i)
        ASSERT_TRUE(f.selectRow(i));
    f.CmdVerwijderen_Click();
    // Put back before the checks that follow, since a failing ASSERT leaves the test at once.
    ui::setResponder(was);
    // Two messages: first the question, which shows that nothing named the account at that moment,
    // then the refusal that counts the new line.
    ASSERT_EQ(user->said.size(), 2);
    EXPECT_TRUE(user->said[0].endsWith("Doorgaan (Uitvoeren)"));
    EXPECT_EQ(user->said[1], "Rekening 618100 is in gebruik: 1 diverse boekingslijn. Ze kan niet verwijderd worden.");
    EXPECT_EQ(idOf("618100"), key);
    EXPECT_EQ(f.listValue("Rekeningnr").toString(), "618100");
}

} // namespace
