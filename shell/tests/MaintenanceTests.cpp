/*
 * Exercises the maintenance work on a dossier: emptying data areas, recomputing and rounding
 * balances, renumbering parties, cleaning up bank entries without their counterpart, checking
 * settled invoices, and running the relation list and the database and shell commands. Routines
 * that take a connection are called directly; their windows are driven through CmdOK_Click, with
 * the answers to the boxes scripted before the click because the boxes open while it runs.
 * SmallBooks supplies books whose balances agree, and the other tests build their own data or need
 * none. Some tests also set values in core::g, the shared printer or an installed starter, which
 * outlive the objects of the test.
 */
#include "shell/Maintenance.h"
#include "shell/MaintenanceCommands.h"
#include "shell/MaintenanceWindows.h"
#include "shell/tests/ShellFixture.h"

#include "platform/schema/Ddl.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/Engines.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <stdexcept>

VELORA_ON_BOTH_ENGINES();

using namespace shelltest;

namespace {

// Two customers and a supplier with their invoices, a bank journal with an opening balance
// and two statements whose operations settle some of the invoices.
class SmallBooks : public ::testing::Test {
protected:
    // Writes entries and stored balances that agree with each other, so that a test can spoil one
    // figure and see whether the routine puts it right. Several tests below rely on the exact
    // amounts: a change here changes their expected counts, balances and message texts.
    void SetUp() override
    {
        c = d.connect();
        addYear(c, 2024);
        // Numbering starts at 2 because the template dossier already holds a customer numbered 1.
        k2 = addKlant(c, 2, QStringLiteral("Klant twee"));
        k3 = addKlant(c, 3, QStringLiteral("Klant drie"));
        lev = addLeverancier(c, 5, QStringLiteral("Leverancier"));
        // The boolean says whether the invoice is still open. A, C and P are entered as settled, B
        // as open. C (200) and P (80) are settled although only 150 and 60 are paid below, the
        // mismatch that the check-up test looks for.
        invA = addVerkoop(c, k2, 1, 100.25, false, QDate(2024, 2, 1));
        invB = addVerkoop(c, k2, 2, 50, true, QDate(2024, 2, 1));
        invC = addVerkoop(c, k3, 3, 200, false, QDate(2024, 2, 1));
        invP = addInkoop(c, lev, 1, 80, false, QDate(2024, 2, 1));
        bank = addBankJournal(c);
        // The last two arguments are the closing balance and the previous one, and each statement
        // takes over the balance before it: 1000 + 100.25 + 150 = 1250.25, then 1250.25 - 60 =
        // 1190.25.
        s0 = addStatement(c, bank, 0, QDate(2024, 1, 1), 1000);
        s1 = addStatement(c, bank, 1, QDate(2024, 3, 10), 1250.25, 1000);
        s2 = addStatement(c, bank, 2, QDate(2024, 4, 1), 1190.25, 1250.25);
        // The operation is added first because the line needs its id. The amounts of the two
        // operations of s1 make up its whole movement, so the statement stays in balance.
        addLine(c, addOperation(c, s1, 100.25), 100.25, invA);
        addLine(c, addOperation(c, s1, 150), 150, invC);
        // The 0 leaves the sales invoice empty and invP takes the place of the purchase invoice.
        // Money paid to a supplier is a negative bank amount.
        addLine(c, addOperation(c, s2, -60), -60, 0, invP, QDate(2024, 4, 1));
        // Balances that follow from the entries: customer two 100.25 + 50 - 100.25 = 50, customer
        // three 200 - 150 = 50, the supplier 80 - 60 = 20.
        c.execute(QStringLiteral("UPDATE Klanten SET Saldo = 50 WHERE KlantenID IN (?, ?)"), {k2, k3});
        c.execute(QStringLiteral("UPDATE Leveranciers SET Saldo = 20 WHERE LeveranciersID = ?"), {lev});
    }
    double saldo(const QString& table, qint64 id)
    {
        // The single arg() fills both places, which works because the key column is named after
        // its table: Klanten gives KlantenID, Leveranciers gives LeveranciersID.
        return num(c, QStringLiteral("SELECT Saldo FROM %1 WHERE %1ID = ?").arg(table), {id});
    }
    double dagsaldo(qint64 stmt)
    {
        return num(c, QStringLiteral("SELECT Dagsaldo FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {stmt});
    }

    Dossier d;
    db::Connection c;
    // Row ids as the helpers return them, not the numbers a user sees: k2 is the id of the
    // customer whose Refnr is 2.
    qint64 k2 = 0, k3 = 0, lev = 0, invA = 0, invB = 0, invC = 0, invP = 0, bank = 0, s0 = 0, s1 = 0, s2 = 0;
};

// The tables that must be empty once the bookkeeping area is deleted. A new table with entries
// belongs here too, or the test would not notice rows left behind in it.
const QStringList kBookkeepingTables = {
    QStringLiteral("FinancieelMaster"),  QStringLiteral("FinancieelSubmaster"), QStringLiteral("FinancieelDetail"),
    QStringLiteral("DiversDagboekMaster"), QStringLiteral("DiversDagboekDetail"), QStringLiteral("VerkoopboekMaster"),
    QStringLiteral("VerkoopboekDetail"), QStringLiteral("InkoopboekMaster"),  QStringLiteral("InkoopboekDetail"),
    QStringLiteral("Investeringen")};

TEST_F(SmallBooks, DeletingTheBookkeepingAreaEmptiesEveryEntryAndZeroesTheBalances)
{
    // One row in the print queue, so that the deletion of the bookkeeping area alone can be seen
    // to leave the other area as it was.
    c.execute(QStringLiteral("INSERT INTO RapportOrders DEFAULT VALUES"));
    const qint64 rekeningen = count(c, QStringLiteral("Rekeningen"));
    // The two flags choose the areas: first the bookkeeping, then the print queue. They are tried
    // one at a time to show that neither takes the other along.
    shell::DeleteDataByArea(c, true, false);
    for (const QString& t : kBookkeepingTables)
        EXPECT_EQ(count(c, t), 0) << t.toStdString();
    EXPECT_EQ(saldo(QStringLiteral("Klanten"), k2), 0.0);
    EXPECT_EQ(saldo(QStringLiteral("Klanten"), k3), 0.0);
    EXPECT_EQ(saldo(QStringLiteral("Leveranciers"), lev), 0.0);
    // Chart, journals, years and the print queue stay.
    EXPECT_EQ(count(c, QStringLiteral("Rekeningen")), rekeningen);
    EXPECT_EQ(count(c, QStringLiteral("Boekjaren")), 1);
    EXPECT_EQ(count(c, QStringLiteral("RapportOrders")), 1);

    shell::DeleteDataByArea(c, false, true);
    EXPECT_EQ(count(c, QStringLiteral("RapportOrders")), 0);
}

TEST_F(SmallBooks, AFailingDeletionLeavesEverythingAsItWas)
{
    // One table in the middle of the set refuses its deletes. The counts below are taken from
    // other tables, so rows already removed there before the error would show; the deletion has to
    // be undone as a whole, balances included.
    refuseDeletes(c, QStringLiteral("InkoopboekMaster"));
    EXPECT_THROW(shell::DeleteDataByArea(c, true, false), db::Error);
    EXPECT_EQ(count(c, QStringLiteral("FinancieelMaster")), 3);
    EXPECT_EQ(count(c, QStringLiteral("VerkoopboekMaster")), 3);
    EXPECT_EQ(saldo(QStringLiteral("Klanten"), k2), 50.0);
}

TEST_F(SmallBooks, PartyBalancesFollowTheDocumentsAndPaymentsThatRemain)
{
    // A plainly wrong balance for every customer: the routine has to work out the figure anew from
    // the documents, since correcting the stored one by a difference would not arrive at 50.
    c.execute(QStringLiteral("UPDATE Klanten SET Saldo = 999"));
    // Takes away the operation of s2 but keeps the statement itself. With it goes the only payment
    // of 60 to the supplier, so the full 80 is due again.
    c.execute(QStringLiteral("DELETE FROM FinancieelSubmaster WHERE FinancieelMasterID = ?"), {s2});
    shell::RecomputePartyBalances(c);
    EXPECT_EQ(saldo(QStringLiteral("Klanten"), k2), 50.0);           // 100.25 + 50 - 100.25
    EXPECT_EQ(saldo(QStringLiteral("Klanten"), k3), 50.0);           // 200 - 150
    EXPECT_EQ(saldo(QStringLiteral("Leveranciers"), lev), 80.0);     // its payment went with the statement
}

TEST_F(SmallBooks, TheDeletionWindowNamesWhatGoesDefaultsToNoAndThenHonoursTheGate)
{
    // Singular and plural are both covered: one purchase document against three sales documents,
    // and a count of zero takes the plural.
    const QString what = QStringLiteral("Boekhouding: 3 bank- en kasuittreksels, 0 diverse boekingen, 3 verkoopdocumenten, "
                                        "1 aankoopdocument en 0 investeringen");
    struct Case {
        bool tick;
        QString passwordB;
        std::optional<ui::Answer> question;  // the naming question, when it comes
        bool prompted;                       // password B asked after it
        std::optional<QString> typed;        // answer to the prompt
        QString lastMessage;
        bool deleted;
    };
    // The order of the cases matters, since they share one set of books that is not filled again.
    // Those that must delete nothing come first; the fifth empties the books, and the sixth then
    // shows that without a password B the question alone is enough.
    const QVector<Case> cases = {
        {false, {}, std::nullopt, false, std::nullopt, QStringLiteral("niets aangeduid"), false},
        {true, {}, ui::Answer::No, false, std::nullopt, QStringLiteral("Gegevens worden NIET verwijderd."), false},
        {true, QStringLiteral("geheim"), ui::Answer::No, false, std::nullopt, QStringLiteral("Gegevens worden NIET verwijderd."), false},
        {true, QStringLiteral("geheim"), ui::Answer::Yes, true, std::nullopt, QStringLiteral("Gegevens worden NIET verwijderd."), false},
        {true, QStringLiteral("geheim"), ui::Answer::Yes, true, QStringLiteral("geheim"), QStringLiteral("Uitgevoerd !"), true},
        {true, {}, ui::Answer::Yes, false, std::nullopt, QStringLiteral("Uitgevoerd !"), true},
    };
    core::g.gstrDossiernaam = QStringLiteral("Bakkerij Peeters");
    // Checked before the loop, while the books are still full; inside the loop the text is worked
    // out anew for each case.
    EXPECT_EQ(shell::DescribeAreaRows(shell::CountDataByArea(c, true, false)), what);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lastMessage.toStdString() + " " + k.passwordB.toStdString());
        // The first deletion empties the books: the next case names what is left, nothing.
        const QString now = shell::DescribeAreaRows(shell::CountDataByArea(c, true, false));
        // An empty password B means that no prompt comes, as in the second and the last case.
        setPassword(c, QStringLiteral("PaswoordB"), k.passwordB);
        shell::FrmSchrappen w;
        w.activate();
        EXPECT_FALSE(w.ChkOrders->isEnabled());
        ui::ScriptedScope s;
        if (k.tick)
            w.ChkBoekhouding->setChecked(true);
        // The expected boxes are queued in the order in which the window shows them: the question,
        // then the prompt for the password, then the closing message. A No ends the run before the
        // prompt, even where a password is set.
        if (k.question)
            s->expectMessage(*k.question, QStringLiteral("BENT U ZEKER DAT U DIT WENST TE VERWIJDEREN ?"));
        if (k.prompted)
            s->expectModal(answer(k.typed));
        // Each case ends in exactly one closing box, also when nothing was ticked or the user drew
        // back.
        s->expectMessage(ui::Answer::OK, k.lastMessage);
        w.CmdOK_Click();
        // Compares two truths: the sales table is empty exactly when the case should have deleted.
        // This holds for the last case as well, where the table was empty beforehand.
        EXPECT_EQ(count(c, QStringLiteral("VerkoopboekMaster")) == 0, k.deleted);
        EXPECT_EQ(w.isLoaded(), !k.tick);    // nothing ticked: the window stays for a choice
        if (k.question) {
            // The naming question is the first box, so it is read from the front of the list, and
            // the closing report from the back. No is the second button and has to be the default,
            // so that Enter alone deletes nothing.
            const ui::MsgBoxRequest& q = s->messages().first();
            EXPECT_TRUE(q.text.contains(QStringLiteral("dossier \"Bakkerij Peeters\""))) << q.text.toStdString();
            EXPECT_TRUE(q.text.contains(now)) << q.text.toStdString();
            EXPECT_EQ(q.defaultButton, ui::DefaultButton::Second);
            EXPECT_EQ(q.title, QStringLiteral("Verwijderen gegevens"));
        }
        if (k.deleted) {                     // the report says what went, from where
            EXPECT_TRUE(s->messages().last().text.contains(now)) << s->messages().last().text.toStdString();
            EXPECT_TRUE(s->messages().last().text.contains(QStringLiteral("Bakkerij Peeters")));
        }
    }
}

TEST(DataAreas, CountsNameEachKindOnceInTheOrderOfTheDeletion)
{
    Dossier d;
    db::Connection c = d.connect();
    addYear(c, 2024);
    const qint64 k = addKlant(c, 2, QStringLiteral("K"));
    addVerkoop(c, k, 1, 10, true, QDate(2024, 2, 1));
    // Two rows here and one in RapportFacturatie are reported as a single figure of 3: the print
    // queue is counted over its tables together, while the bookkeeping names each kind apart.
    for (int i = 0; i < 2; ++i)
        c.execute(QStringLiteral("INSERT INTO RapportOrders DEFAULT VALUES"));
    c.execute(QStringLiteral("INSERT INTO RapportFacturatie DEFAULT VALUES"));
    const QVector<shell::AreaRows> rows = shell::CountDataByArea(c, true, true);
    EXPECT_EQ(shell::DescribeAreaRows(rows),
              QStringLiteral("Boekhouding: 0 bank- en kasuittreksels, 0 diverse boekingen, 1 verkoopdocument, "
                             "0 aankoopdocumenten en 0 investeringen\nQueue print service: 3 rijen"));
    // The deletion returns the rows it removed in the same form as the count, and only for the
    // area asked for: the bookkeeping line is absent and the sales invoice is still there.
    const QVector<shell::AreaRows> done = shell::DeleteDataByArea(c, false, true);
    EXPECT_EQ(shell::DescribeAreaRows(done), QStringLiteral("Queue print service: 3 rijen"));
    EXPECT_EQ(count(c, QStringLiteral("VerkoopboekMaster")), 1);
}

TEST(Rounding, AmountsGoToTheDossiersDecimalsHalfToEvenWithTheBalancesTheyMove)
{
    struct Case {
        int decimals;
        double amount;
        double expected;
    };
    // 100.125 and 100.375 lie exactly halfway in binary too, so they are true ties: the first goes
    // down to 100.12 and the second up to 100.38, each to the even digit. In the same way 2.5
    // becomes 2. The case of 12.34 needs no rounding and must count as unchanged.
    const QVector<Case> cases = {{2, 100.125, 100.12}, {2, 100.375, 100.38}, {2, 12.34, 12.34},
                                 {0, 100.4, 100},      {0, 2.5, 2},          {3, 1.23456, 1.235}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.amount);
        // A new dossier for each case, so that the count of changed amounts covers this one
        // invoice only.
        Dossier d;
        db::Connection c = d.connect();
        core::g.gintDecimalen = k.decimals;
        addYear(c, 2024);
        // The customer's balance starts equal to the open invoice, unrounded, so that it has to
        // move along with it.
        const qint64 klant = addKlant(c, 2, QStringLiteral("K"), k.amount);
        const qint64 inv = addVerkoop(c, klant, 1, k.amount, true, QDate(2024, 2, 1));
        const int changed = shell::RoundJournalAmounts(c, k.decimals);
        // Only the amount of the invoice is counted: the customer's balance changes as well, yet
        // the result is 1 and not 2. The plain comparison of doubles is sound here because both
        // sides are literals from the table.
        EXPECT_EQ(changed, k.amount == k.expected ? 0 : 1);
        EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT Bedrag FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {inv}),
                         k.expected);
        EXPECT_DOUBLE_EQ(num(c, QStringLiteral("SELECT Saldo FROM Klanten WHERE KlantenID = ?"), {klant}), k.expected);
    }
}

TEST(Rounding, StatementBalancesAreRecomputedFromTheRoundedOperations)
{
    Dossier d;
    db::Connection c = d.connect();
    core::g.gintDecimalen = 0;
    addYear(c, 2024);
    const qint64 klant = addKlant(c, 2, QStringLiteral("K"), 0);
    const qint64 inv = addVerkoop(c, klant, 1, 20.6, false, QDate(2024, 2, 1));
    const qint64 bank = addBankJournal(c);
    const qint64 s0 = addStatement(c, bank, 0, QDate(2024, 1, 1), 500);
    const qint64 s1 = addStatement(c, bank, 1, QDate(2024, 3, 10), 520.6, 500);
    const qint64 s2 = addStatement(c, bank, 2, QDate(2024, 4, 1), 515.1, 520.6);
    // With no decimals 20.6 becomes 21, so s1 closes at 500 + 21 = 521. That figure is the
    // previous balance of s2, which closes at 521 - 6 = 515.
    addLine(c, addOperation(c, s1, 20.6), 20.6, inv);
    addLine(c, addOperation(c, s2, -5.5), -5.5);
    shell::RoundJournalAmounts(c, 0);
    // Reads one balance column of one statement. The column name is put into the SQL text because
    // a parameter can stand for a value only, not for a column.
    auto col = [&](const char* column, qint64 id) {
        return num(c, QStringLiteral("SELECT %1 FROM FinancieelMaster WHERE FinancieelMasterID = ?").arg(QLatin1String(column)),
                   {id});
    };
    EXPECT_EQ(col("Dagsaldo", s0), 500);
    EXPECT_EQ(col("Dagsaldo", s1), 521);
    EXPECT_EQ(col("Vorig_saldo", s2), 521);
    EXPECT_EQ(col("Dagsaldo", s2), 515);                 // -5.5 goes to -6
    // The invoice and its payment moved together: the balance stays 0.
    EXPECT_EQ(num(c, QStringLiteral("SELECT Saldo FROM Klanten WHERE KlantenID = ?"), {klant}), 0);
}

TEST(Rounding, TheCommandAsksFirstAndReportsItsRun)
{
    Dossier d;
    db::Connection c = d.connect();
    addYear(c, 2024);
    // At two decimals 1.005 becomes 1.00, a change large enough to tell a run that was declined
    // from one that was carried out.
    const qint64 inv = addVerkoop(c, addKlant(c, 2, QStringLiteral("K")), 1, 1.005, true, QDate(2024, 2, 1));
    {
        ui::ScriptedScope s;
        // After No the command returns false and shows no second box, and the amount checked below
        // is still the unrounded one.
        s->expectMessage(ui::Answer::No, QStringLiteral("Uitvoeren ?"));
        EXPECT_FALSE(shell::AfrondingsfoutenCorrigeren());
    }
    EXPECT_EQ(num(c, QStringLiteral("SELECT Bedrag FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {inv}), 1.005);
    ui::ScriptedScope s;
    s->expectMessage(ui::Answer::Yes, QStringLiteral("Uitvoeren ?"));
    s->expectMessage(ui::Answer::OK, QStringLiteral("Uitgevoerd!"));
    EXPECT_TRUE(shell::AfrondingsfoutenCorrigeren());
    EXPECT_EQ(num(c, QStringLiteral("SELECT Bedrag FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {inv}), 1.0);
}

TEST(Renumbering, AddsTheBaseAndRefusesNumbersThatAreNotPositiveTooLargeOrTaken)
{
    Dossier d;
    db::Connection c = d.connect();
    addKlant(c, 2, QStringLiteral("B"));                 // the template holds customer 1
    addKlant(c, 3, QStringLiteral("C"));
    addLeverancier(c, 5, QStringLiteral("L"));
    // Sorted by number, so that the lists below can be compared whole and a number held twice
    // appears twice.
    auto numbers = [&](const QString& table) {
        QList<qint64> out;
        for (db::Recordset rs = c.query(QStringLiteral("SELECT Refnr FROM %1 ORDER BY Refnr").arg(table)); !rs.eof();
             rs.moveNext())
            out << rs.value(0).toLong();
        return out;
    };
    // The counter is read before the moves and compared after going up by 10000 and back down
    // again: the round trip must leave it where it began.
    const db::Value counter = c.scalar(QStringLiteral("SELECT KlantenRefnr FROM ParametersBoekhouding"));

    // The result is an optional text: empty when the renumbering was done, otherwise the reason
    // for refusing. EXPECT_FALSE therefore means success here. The flag is false for customers and
    // true for suppliers.
    EXPECT_FALSE(shell::RenumberParties(c, false, 10000));
    EXPECT_EQ(numbers(QStringLiteral("Klanten")), (QList<qint64>{10001, 10002, 10003}));
    EXPECT_EQ(numbers(QStringLiteral("Leveranciers")), (QList<qint64>{5}));
    // A negative base is accepted as long as every resulting number stays above 0: 10001 - 10000 =
    // 1.
    EXPECT_FALSE(shell::RenumberParties(c, false, -10000));
    EXPECT_EQ(numbers(QStringLiteral("Klanten")), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT KlantenRefnr FROM ParametersBoekhouding")), counter);

    struct Refusal {
        bool suppliers;
        qint64 base;
        QString says;
    };
    // Each base is chosen at its limit. Customer 1 with -1 and supplier 5 with -5 would both
    // become 0, and customer 3 with 2147483646 would become 2147483649, beyond the highest signed
    // 32-bit number, 2147483647.
    const QVector<Refusal> refusals = {{false, -1, QStringLiteral("groter zijn dan 0")},
                                       {true, -5, QStringLiteral("groter zijn dan 0")},
                                       {false, 2147483646, QStringLiteral("te groot")}};
    for (const Refusal& r : refusals) {
        const auto refused = shell::RenumberParties(c, r.suppliers, r.base);
        // An assertion that stops the test, since the next line reads the text inside the
        // optional.
        ASSERT_TRUE(refused) << r.base;
        EXPECT_TRUE(refused->contains(r.says)) << refused->toStdString();
    }
    // A dossier whose twins the upgrade could not settle yet has no key on the number.
    c.execute(schema::dropIndexSql(QStringLiteral("Klanten"), QStringLiteral("Refnr")));
    // The second customer 3 can be added only now that the index is gone. Both would move to 103,
    // so the whole move is refused and the numbers stay as they were, the twins included.
    addKlant(c, 3, QStringLiteral("Dubbel"));
    const auto refused = shell::RenumberParties(c, false, 100);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->contains(QStringLiteral("ook krijgt")));
    EXPECT_EQ(numbers(QStringLiteral("Klanten")), (QList<qint64>{1, 2, 3, 3}));
    EXPECT_EQ(numbers(QStringLiteral("Leveranciers")), (QList<qint64>{5}));
}

// Each party keeps its own row through the move, also where its new number is one another
// party still holds, or where the old numbers lie far apart.
TEST(Renumbering, EveryNumberMovesPastTheNumbersOthersStillHold)
{
    Dossier d;
    db::Connection c = d.connect();
    struct Case {
        QList<qint64> numbers;
        qint64 base;
        QList<qint64> renumbered;
    };
    // The cases cover overlap upwards and downwards, negative old numbers, and spans near the
    // 32-bit limits. In the last one the numbers lie 647483647 apart, and a block of that span
    // placed just under -1500000000 begins exactly at -2147483648, the lowest 32-bit value.
    const QVector<Case> cases = {
        {{11, 12, 13}, 1, {12, 13, 14}},
        {{12, 13, 14}, -2, {10, 11, 12}},
        {{-7, -3}, 10, {3, 7}},                     // each takes the other's number negated
        {{-2000000000, -1000000000}, 2000000001, {1, 1000000001}},
        {{-2000000000, 0, 40000000}, 2100000000, {100000000, 2100000000, 2140000000}},
        // The range aside reaches down to the lowest number a party can have, not one below.
        {{-1500000000, -852516353}, 1600000000, {100000000, 747483647}},
    };
    for (const Case& cs : cases) {
        // Also removes the suppliers of the case before, so that one dossier serves for all the
        // cases.
        c.execute(QStringLiteral("DELETE FROM Leveranciers"));
        for (const qint64 n : cs.numbers)
            c.execute(QStringLiteral("INSERT INTO Leveranciers (Refnr, Naam) VALUES (?, ?)"), {n, QString::number(n)});
        EXPECT_FALSE(shell::RenumberParties(c, true, cs.base)) << cs.base;
        QList<qint64> now;
        for (db::Recordset rs = c.query(QStringLiteral("SELECT Naam, Refnr FROM Leveranciers ORDER BY Refnr")); !rs.eof();
             rs.moveNext()) {
            // Compares within one row: new number minus old must be the base. The sorted list
            // alone would also be right if two suppliers had changed places.
            EXPECT_EQ(rs.value(1).toLong() - rs.value(0).toString().toLongLong(), cs.base) << rs.value(0).toString().toStdString();
            now << rs.value(1).toLong();
        }
        EXPECT_EQ(now, cs.renumbered) << cs.base;
    }
}

TEST(Renumbering, TheWindowChecksTheBaseAsksWithTheCountAndRenumbersItsOwnParties)
{
    Dossier d;
    db::Connection c = d.connect();
    addLeverancier(c, 5, QStringLiteral("L"));
    addLeverancier(c, 8, QStringLiteral("M"));
    core::g.gstrDossiernaam = QStringLiteral("Garage Claes");
    struct Case {
        QString typed;
        std::optional<ui::Answer> question;  // the question naming the count
        QString says;                        // the last box ("" none)
        bool closes;
        qint64 lowest;                       // the suppliers' lowest number afterwards
    };
    // Only the last case changes the numbers, so the lowest stays 5 until then. -9 is numeric but
    // refused because supplier 5 would become -4. With 100, suppliers 5 and 8 become 105 and 108.
    // An answer of No keeps the window open without a further box.
    const QVector<Case> cases = {{QString(), std::nullopt, QStringLiteral("Waarde mag niet leeg zijn!"), false, 5},
                                 {QStringLiteral("abc"), std::nullopt, QStringLiteral("Waarde moet numerisch zijn"), false, 5},
                                 {QStringLiteral("-9"), std::nullopt, QStringLiteral("groter zijn dan 0"), false, 5},
                                 {QStringLiteral("100"), ui::Answer::No, QString(), false, 5},
                                 {QStringLiteral("100"), ui::Answer::Yes, QStringLiteral("Uitgevoerd"), true, 105}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        shell::FrmHernummerenKlantenLeveranciers w;
        // 1 makes the window work on the suppliers; it is set before activate.
        w.mintKlantLeverancier = 1;
        w.activate();
        w.TxtBasis->setText(k.typed);
        ui::ScriptedScope s;
        // The scripted text is a part of the message and need not be the whole: the name of the
        // dossier is checked apart further on.
        if (k.question)
            s->expectMessage(*k.question, QStringLiteral("krijgt elke leverancier een nieuw nummer (2 in totaal): de nummers 5 "
                                                         "tot en met 8 worden 105 tot en met 108."));
        if (!k.says.isEmpty())
            s->expectMessage(ui::Answer::OK, k.says);
        w.CmdOK_Click();
        EXPECT_EQ(!w.isLoaded(), k.closes);
        // What the user typed is left in place after a refusal, so that it can be corrected there.
        EXPECT_EQ(w.TxtBasis->text(), k.typed);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT MIN(Refnr) FROM Leveranciers")).toLong(), k.lowest);
        if (k.question) {
            EXPECT_EQ(s->messages().first().defaultButton, ui::DefaultButton::Second);
            EXPECT_TRUE(s->messages().first().text.contains(QStringLiteral("dossier \"Garage Claes\"")));
        }
        if (k.closes) {
            EXPECT_TRUE(s->messages().last().text.contains(QStringLiteral("2 leveranciers, nu genummerd van 105 tot en met 108")))
                << s->messages().last().text.toStdString();
        }
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT MAX(Refnr) FROM Leveranciers")).toLong(), 108);
    // The template's customer keeps number 1: the window moved the suppliers alone.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Refnr FROM Klanten")).toLong(), 1);
}

TEST_F(SmallBooks, OrphanCleanUpRemovesBothKindsAndRecomputesTheStatements)
{
    const qint64 lonely = addOperation(c, s1, 30);       // an operation without a line
    // The stored balances are raised by hand to include the lone 30: 1250.25 + 30 = 1280.25, and
    // 1280.25 - 60 = 1220.25 for the statement after it. The clean-up has to bring both back.
    c.execute(QStringLiteral("UPDATE FinancieelMaster SET Dagsaldo = 1280.25 WHERE FinancieelMasterID = ?"), {s1});
    c.execute(QStringLiteral("UPDATE FinancieelMaster SET Vorig_saldo = 1280.25, Dagsaldo = 1220.25 WHERE FinancieelMasterID = ?"),
              {s2});
    // The relations would refuse a line without an existing operation, so they are put aside while
    // these two are written.
    withoutRelations(c, [&] {
        addLine(c, 9999, 12);                            // a line whose operation is gone
        addLine(c, 0, 13);                               // and one that names none
    });

    // Counting changes nothing, and the clean-up afterwards reports the same figures as removed.
    const shell::OrphanResult found = shell::CountOrphans(c);
    EXPECT_EQ(found.operations, 1);
    EXPECT_EQ(found.lines, 2);
    const shell::OrphanResult r = shell::CleanUpOrphans(c);
    EXPECT_EQ(r.operations, 1);
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(shell::CountOrphans(c).operations + shell::CountOrphans(c).lines, 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelSubmaster WHERE FinancieelSubmasterID = ?"), {lonely})
                  .toLong(),
              0);
    // Three of each are left, those of the fixture: the sound operations and lines survive, and so
    // does every statement.
    EXPECT_EQ(count(c, QStringLiteral("FinancieelSubmaster")), 3);
    EXPECT_EQ(count(c, QStringLiteral("FinancieelDetail")), 3);
    EXPECT_EQ(count(c, QStringLiteral("FinancieelMaster")), 3);
    EXPECT_EQ(dagsaldo(s0), 1000);
    EXPECT_EQ(dagsaldo(s1), 1250.25);
    // The previous balance of s2 is corrected too, and not just the closing balance of the
    // statement that held the orphan.
    EXPECT_EQ(num(c, QStringLiteral("SELECT Vorig_saldo FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {s2}), 1250.25);
    EXPECT_EQ(dagsaldo(s2), 1190.25);
}

TEST_F(SmallBooks, TheCleanUpWindowPassesGateAndQuestionFirst)
{
    const qint64 lonely = addOperation(c, s1, 30);
    withoutRelations(c, [&] {
        addLine(c, 9998, 12);
        addLine(c, 9999, 13);
    });
    setPassword(c, QStringLiteral("PaswoordB"), QStringLiteral("b"));
    shell::FrmControleFinancieel w;
    w.activate();
    {
        ui::ScriptedScope s;
        // A cancelled password prompt ends the run without any message. Here the password comes
        // before the question, the other way round from the deletion window.
        s->expectModal(answer(std::nullopt));
        w.CmdOK_Click();
    }
    {
        ui::ScriptedScope s;
        // The password is asked for again at every press of OK; an earlier correct answer is not
        // remembered.
        s->expectModal(answer(QStringLiteral("b")));
        // what goes and from where, No as the default
        s->expectMessage(ui::Answer::No, QStringLiteral(": 1 verrichting zonder tegenboekingslijn en 2 tegenboekingslijnen "
                                                        "zonder verrichting. De uittreksels blijven; hun saldi worden herrekend."
                                                        "\n\nUitvoeren ?"));
        w.CmdOK_Click();
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_TRUE(s->messages()[0].text.startsWith(QStringLiteral("Uit dossier \"")));
        EXPECT_EQ(s->messages()[0].defaultButton, ui::DefaultButton::Second);
        EXPECT_EQ(s->messages()[0].title, QStringLiteral("Clean up financiele verrichtingen"));
    }
    // Neither the cancelled prompt nor the answer No removed anything, and the window is still
    // there for the third attempt.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelSubmaster WHERE FinancieelSubmasterID = ?"), {lonely})
                  .toLong(),
              1);
    EXPECT_TRUE(w.isLoaded());
    ui::ScriptedScope s;
    s->expectModal(answer(QStringLiteral("b")));
    s->expectMessage(ui::Answer::Yes, QStringLiteral("Uitvoeren ?"));
    s->expectMessage(ui::Answer::OK, QStringLiteral("Uitgevoerd\n\nVerwijderd: 1 verrichting zonder tegenboekingslijn en "
                                                    "2 tegenboekingslijnen zonder verrichting."));
    w.CmdOK_Click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelSubmaster WHERE FinancieelSubmasterID = ?"), {lonely})
                  .toLong(),
              0);
}

TEST_F(SmallBooks, TheCheckUpListsExactlyTheSettledInvoicesWhosePaymentsDiffer)
{
    // B is open, A is paid in full; C (200, paid 150) is the one sales row.
    db::Recordset sales = shell::CheckupFacturen(c, 0);
    ASSERT_EQ(sales.recordCount(), 1);
    EXPECT_EQ(sales.value(QStringLiteral("Factuurnr")).toLong(), 3);
    EXPECT_EQ(sales.value(QStringLiteral("Betaald")).toDouble(), 150);
    db::Recordset purchases = shell::CheckupFacturen(c, 1);
    ASSERT_EQ(purchases.recordCount(), 1);
    EXPECT_EQ(purchases.value(QStringLiteral("Bedrag")).toDouble(), 80);
    EXPECT_EQ(purchases.value(QStringLiteral("Betaald")).toDouble(), 60);

    shell::FrmCheckupFacturen w;
    w.mintKlantOfLeverancier = 0;
    w.activate();
    // The viewer's document is read as plain text, so the title and the names are tested and the
    // layout is not.
    const QString shown = w.CRViewer1->document().toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Verkoopfacturen - Checkup")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Klant drie")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Klant twee")));
}

TEST(RelationTest, PrintsTheLinkFieldsThatNoRelationCovers)
{
    testsupport::TempFolder folder;
    db::Connection c(QStringLiteral("PROVIDER=SQLite; Data Source=") + folder.file(QStringLiteral("r.mdb")) + QStringLiteral(";"));
    // A small schema in which each field tries one rule. KlantenID is covered in VerkoopboekMaster
    // but not in Leveranciers, and BTWcodes_VerkoopID is covered in Talen but not in Rekeningen,
    // so a relation counts only for the table that has it. RekeningenID2 is covered despite its
    // suffix.
    c.executeScript(QStringLiteral(
        "CREATE TABLE Klanten (KlantenID INTEGER PRIMARY KEY);"
        "CREATE TABLE Rekeningen (RekeningenID INTEGER PRIMARY KEY, BTWcodes_VerkoopID INTEGER, IDextra INTEGER, BoekId INTEGER);"
        "CREATE TABLE VerkoopboekMaster (VerkoopboekMasterID INTEGER PRIMARY KEY, KlantenID INTEGER REFERENCES Klanten (KlantenID));"
        "CREATE TABLE Leveranciers (LeveranciersID INTEGER PRIMARY KEY, RekeningenID2 INTEGER REFERENCES Rekeningen (RekeningenID),"
        " KlantenID INTEGER);"
        "CREATE TABLE BTWcodes_Verkoop (BTWcodes_VerkoopID INTEGER PRIMARY KEY);"
        "CREATE TABLE Talen (TalenID INTEGER PRIMARY KEY, BTWcodes_VerkoopID INTEGER REFERENCES BTWcodes_Verkoop (BTWcodes_VerkoopID))"));
    const QStringList lines = shell::UncoveredLinkFields(c);
    QStringList fields;
    // Cuts off everything up to and including the label, which is 8 characters long, and keeps the
    // table and the field.
    for (const QString& l : lines)
        fields << l.mid(l.indexOf(QLatin1String("Tabel : ")) + 8);
    // Sorted because the test sets no order for the printed lines.
    fields.sort();
    // IDextra is listed and BoekId is not: the capital letters ID mark a link field, wherever they
    // stand in the name. The tables' own primary keys are left out as well.
    EXPECT_EQ(fields, (QStringList{QStringLiteral("Leveranciers ;   Veld : KlantenID"),
                                   QStringLiteral("Rekeningen ;   Veld : BTWcodes_VerkoopID"),
                                   QStringLiteral("Rekeningen ;   Veld : IDextra")}));
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("      Tabel : ")));
}

TEST(RelationTest, AsksBeforePrintingAndStartsWithTwoEmptyLines)
{
    Dossier d;
    QStringList printed;
    int calls = 0;
    // Takes the place of the real printing and keeps the lines it is given. It returns true, as a
    // print that succeeded.
    shell::SetRelatiesPrinter([&](const QStringList& l) {
        printed = l;
        ++calls;
        return true;
    });
    {   // No to the question, then Annuleren in the print dialog: nothing is printed
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::No, QStringLiteral("Dit resultaat gaat naar de printer."));
        shell::TestRelaties();
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Verdergaan? "));
        s->expectPrint(false);
        shell::TestRelaties();
    }
    EXPECT_EQ(calls, 0);
    {
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Verdergaan? "));
        s->expectPrint(true);
        shell::TestRelaties();
        ASSERT_EQ(s->prints().size(), 1);
        EXPECT_EQ(s->prints()[0].title, QStringLiteral("Test relaties"));
        EXPECT_FALSE(s->prints()[0].setupOnly);
    }
    // Taken out again before the test ends, because the function refers to local variables that
    // are then gone.
    shell::SetRelatiesPrinter({});
    ASSERT_EQ(calls, 1);
    // Stops the test when there are fewer than two lines, since the next checks read them by
    // index.
    ASSERT_GE(printed.size(), 2);
    EXPECT_TRUE(printed[0].isEmpty());
    EXPECT_TRUE(printed[1].isEmpty());
}

// The print goes where the print dialog left the printer: a file chosen there is written, and a
// file that cannot be written is named in a message instead of passing in silence.
TEST(RelationTest, PrintsIntoTheChosenFileOrSaysWhyItCouldNot)
{
    Dossier d;
    testsupport::TempFolder out;
    QPrinter& printer = ui::printer();
    // The printer is shared, so its file name is kept here and put back at the end; otherwise
    // later prints would go to the file of this test.
    const QString before = printer.outputFileName();
    struct Case {
        QString file;
        bool written;
    };
    const Case cases[] = {
        {out.file(QStringLiteral("relaties.pdf")), true},
        {out.file(QStringLiteral("geen-map/relaties.pdf")), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file.toStdString());
        printer.setOutputFileName(k.file);
        ui::ScriptedScope s;
        s->expectMessage(ui::Answer::Yes, QStringLiteral("Verdergaan? "));
        s->expectPrint(true);
        // The message is expected only for the failure; a print that succeeds has no closing box
        // in the script.
        if (!k.written)
            s->expectMessage(ui::Answer::OK, QStringLiteral("De lijst kon niet afgedrukt worden op het bestand ")
                                                 + QDir::toNativeSeparators(k.file));
        shell::TestRelaties();
        // The size is 0 for a file that does not exist, so one comparison covers both cases.
        EXPECT_EQ(QFileInfo(k.file).size() > 0, k.written);
        if (!k.written) {
            EXPECT_EQ(s->messages().last().icon, ui::Icon::Critical);
        }
    }
    printer.setOutputFileName(before);
}

TEST(DatabaseCommands, SayUitgevoerdOnlyWhenTheRoutineSucceeded)
{
    struct Case {
        std::function<bool()> routine;
        QString says;                       // "" no box
        bool result;
    };
    // The three ways a routine can end: true gives the closing message, false gives no box at all,
    // and a database error is shown as its number and text and turned into false instead of
    // reaching the caller.
    const QVector<Case> cases = {
        {[] { return true; }, QStringLiteral("Uitgevoerd"), true},
        {[] { return false; }, QString(), false},
        {[]() -> bool { throw db::Error(3044, QStringLiteral("Pad niet gevonden")); }, QStringLiteral("3044: Pad niet gevonden"),
         false},
    };
    for (const Case& k : cases) {
        ui::ScriptedScope s;
        if (!k.says.isEmpty())
            s->expectMessage(ui::Answer::OK, k.says);
        EXPECT_EQ(shell::RunDatabaseCommand(k.routine, QStringLiteral("Creatie Intrastat")), k.result);
        if (!k.says.isEmpty()) {
            ASSERT_EQ(s->messages().size(), 1);
            // The name passed with the routine becomes the title of the box, for the error as well
            // as for the success.
            EXPECT_EQ(s->messages()[0].title, QStringLiteral("Creatie Intrastat"));
        }
    }
}

TEST(ShellCommand, StartsWhatIsTypedAndNothingOnCancelOrEmpty)
{
    QStringList started;
    shell::SetCommandStarter([&](const QString& line) {
        // The line is recorded before the outcome is decided, so a command that fails to start is
        // in the list too.
        started << line;
        return !line.startsWith(QLatin1String("kapot"));
    });
    // No value stands for Cancel and an empty text for OK with nothing typed; neither reaches the
    // starter. The third shows that the line is passed on whole, with its option.
    const QVector<std::optional<QString>> answers = {std::nullopt, QString(), QStringLiteral("/usr/bin/prog --optie x"),
                                                     QStringLiteral("kapot")};
    for (const auto& a : answers) {
        ui::ScriptedScope s;
        s->expectInput(a, QStringLiteral("Commando:"));
        if (a && a->startsWith(QLatin1String("kapot")))
            s->expectMessage(ui::Answer::OK, QStringLiteral("kon niet gestart"));
        shell::ShellCommando();
    }
    // Removed for the same reason as the substitute printer above: it writes to a list that ends
    // with this test.
    shell::SetCommandStarter({});
    EXPECT_EQ(started, (QStringList{QStringLiteral("/usr/bin/prog --optie x"), QStringLiteral("kapot")}));
}

} // namespace
