/*
 * Tests saving and deleting bank operations, and matching accounts, mostly against a dossier that
 * each test creates for itself. Many tests only pass that dossier to a shared case in banktest,
 * which holds the steps and the checks. The refusals are written out here: each case starts from a
 * fresh request, changes it or its context, and compares the messages and a snapshot of the
 * database with the one taken before. The fixture resets the global state around its tests; the
 * matching tests at the end stand outside it.
 */
#include "Cases.h"

#include "core/Globals.h"

#include <gtest/gtest.h>

namespace {

// Globals and armed faults outlive a single test, so they are cleared here rather than in the
// bodies.
class FilePosting : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    // Runs even when a body stopped at a failed ASSERT, so a fault that is still armed cannot
    // reach the next test. The dossier is a local of the body and is already destroyed by then.
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
};

// The steps take the dossier as a parameter and so are not tied to the file dossier used here.
TEST_F(FilePosting, SaveAndDeleteCases)
{
    testsupport::FileDossier d;
    banktest::saveAndDeleteCases(d);
}

TEST_F(FilePosting, UndoEdges)
{
    testsupport::FileDossier d;
    banktest::undoEdges(d);
}

TEST_F(FilePosting, StatementDeleteUndoesAll)
{
    testsupport::FileDossier d;
    banktest::statementDeleteUndoesAll(d);
}

TEST_F(FilePosting, Symmetry)
{
    testsupport::FileDossier d;
    banktest::symmetry(d);
}

TEST_F(FilePosting, EachFailingStepRollsBack)
{
    testsupport::FileDossier d;
    banktest::eachFailingStepRollsBack(d);
}

TEST_F(FilePosting, KilledSaveLeavesNothing)
{
    testsupport::FileDossier d;
    banktest::killedSaveLeavesNothing(d);
}

TEST_F(FilePosting, ConcurrentPostings)
{
    testsupport::FileDossier d;
    banktest::concurrentPostings(d);
}

TEST_F(FilePosting, OpeningBalance)
{
    testsupport::FileDossier d;
    banktest::openingBalance(d);
}

// The checks of the save in their order, each refusal with its text, icon and title; a
// refused save writes nothing.
TEST_F(FilePosting, SaveChecks)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    const banktest::Books b(c);
    using financial::Icon;
    // One line of 100 that balances the operation of "100" built for each case, so a refusal comes
    // from the change alone.
    const financial::Regels paid{b.K(b.f100, 100, false)};
    // change may alter the operation, the context or both. texts is the complete list of messages
    // in order, so an extra message fails as much as a missing one.
    struct Case {
        const char* name;
        std::function<void(financial::Verrichting&, engine::DossierContext&)> change;
        QStringList texts;
    };
    // The number after this text is the amount minus the sum of the lines: 99.99 against 100 gives
    // -0.01 and 100.5 gives 0.5. An amount that cannot be read, such as "1O0", counts as 0 and
    // gives -100.
    const QString balance = QStringLiteral("Som van tegenboekingen NIET gelijk aan bedrag van verrichting\r\nVerschil : ");
    // Some refusals end the checks and others add up. In a closed year the number "x" draws no
    // message of its own, yet the balance is still compared. A wrong statement number and a wrong
    // balance are reported together, the number first. The blocked month is index 2 because that
    // is the month the operation is booked in.
    const Case cases[] = {
        {"closed year: only the balance check runs", [](auto& v, auto& ctx) { ctx.boekjaarAfgesloten = true; v.uittrekselnr = "x"; v.bedrag = "99.99"; },
         {"Het huidig boekjaar is reeds afgesloten", balance + financial::PlainAmount(-0.01)}},
        {"no month", [](auto& v, auto&) { v.boekmaand = QDate(); }, {"Onvoldoende gegevens om verrichting op te slaan"}},
        {"month outside the year", [](auto& v, auto&) { v.boekmaand = QDate(2025, 1, 1); },
         {"Deze boekingsmaand behoort niet tot het huidige boekjaar"}},
        {"blocked month", [](auto&, auto& ctx) { ctx.boekmaanden[2].Afgesloten = true; }, {"Deze boekingsmaand is reeds afgesloten"}},
        {"number 12a", [](auto& v, auto&) { v.uittrekselnr = "12a"; }, {"Uittrekselnr: niet leeg en numerisch"}},
        {"number 0", [](auto& v, auto&) { v.uittrekselnr = "0"; }, {"Uittrekselnr: groter dan 0"}},
        {"number -3", [](auto& v, auto&) { v.uittrekselnr = "-3"; }, {"Uittrekselnr: groter dan 0"}},
        {"statement date", [](auto& v, auto&) { v.datum = "31-02-2024"; }, {"Datum uittreksel: geen datumveld"}},
        {"date after the year", [](auto& v, auto&) { v.datum = "01-01-2025"; }, {"Datum uittreksel behoort niet tot huidig boekjaar"}},
        {"amount", [](auto& v, auto&) { v.bedrag = "1O0"; }, {"Bedrag: niet leeg en numerisch", balance + financial::PlainAmount(-100)}},
        {"operation date", [](auto& v, auto&) { v.datumDetail = ""; }, {"Datum verrichting: geen datumveld"}},
        {"category empty", [](auto& v, auto&) { v.categorie = "  "; }, {"Soort: niet leeg"}},
        {"category k", [](auto& v, auto&) { v.categorie = "k"; }, {"Soort = K(lant), L(everancier), R(ekening)"}},
        {"category K with blank", [](auto& v, auto&) { v.categorie = "K "; }, {"Soort = K(lant), L(everancier), R(ekening)"}},
        {"unbalanced, several boxes", [](auto& v, auto&) { v.bedrag = "100.5"; v.uittrekselnr = "0"; },
         {"Uittrekselnr: groter dan 0", balance + financial::PlainAmount(0.5)}},
        {"no lines", [](auto& v, auto&) { v.regels.clear(); v.bedrag = ""; },
         {"Een verrichting zonder tegenboekingen kan niet opgeslagen worden"}},
        {"cost centre required", [&](auto& v, auto& ctx) {
             // The lines add up to 100 + 0 + 5 - 5 - 5 = 95, which matches the amount set below,
             // so the balance check stays quiet and only the cost centre is reported. Two lines of
             // -5 give one message, not two.
             ctx.kostenplaatsRequired = true;
             financial::Regel r = b.Rk(b.opzet.r657.id, -5);
             financial::Regel zero = b.Rk(b.opzet.r657.id, 0);
             financial::Regel r4 = b.Rk(11, 5);
             r4.nr = "440000";
             v.regels << zero << r4 << r << r;
             v.bedrag = "95";
         }, {"Vul kostenplaats in"}},
    };
    // Taken once, after the books are filled; as no case may write, the same snapshot serves them
    // all.
    const QStringList before = banktest::snapshot(c);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Context and operation are built anew for each case, otherwise a closed year or month
        // would carry over into the next one.
        engine::DossierContext ctx = b.context();
        financial::Verrichting v = b.operation(QStringLiteral("100"), paid);
        k.change(v, ctx);
        const financial::SaveResult r = financial::SaveOperation(ctx, b.opzet, v);
        EXPECT_FALSE(r.saved());
        QStringList texts;
        for (const financial::Melding& m : r.meldingen)
            texts << m.text;
        EXPECT_EQ(texts, k.texts);
        EXPECT_EQ(banktest::snapshot(c), before);
    }
    // Amounts that differ only beyond the decimals, and an empty amount, are accepted.
    financial::Verrichting v = b.operation(QStringLiteral("100.004"), paid);
    // 100.004 against 100 leaves 0.004, which disappears at two decimals. From here on the saves
    // do write, so the snapshot no longer applies.
    EXPECT_TRUE(financial::SaveOperation(b.context(), b.opzet, v).saved());
    // Uses another invoice, as f100 has just been paid by the save above. With no amount typed the
    // operation takes the sum of its lines, and the 200 is read back from the stored row to prove
    // it.
    v = b.operation(QString(), {b.K(b.f200, 200, false)});
    const financial::SaveResult r = financial::SaveOperation(b.context(), b.opzet, v);
    ASSERT_TRUE(r.saved());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Bedrag FROM FinancieelSubmaster WHERE FinancieelSubmasterID = ?"), {r.financieelSubmasterID}).toDouble(), 200);
}

// The delete refusals in their order.
TEST_F(FilePosting, DeleteChecks)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    const banktest::Books b(c);
    // A stored operation gives the requests a real id, so a refusal cannot come from a missing
    // row.
    const financial::SaveResult saved = banktest::save(b, b.operation(QStringLiteral("100"), {b.K(b.f100, 100, false)}));
    // statement picks DeleteStatement or DeleteOperation. An empty text means that the delete is
    // refused without any message, as with a new operation pending.
    struct Case {
        const char* name;
        bool statement;
        std::function<void(financial::DeleteRequest&, engine::DossierContext&)> change;
        QString text;
        QString title;
    };
    // The same state can be worded differently for each kind of delete: without a month the text
    // names the statement or the operation. Statement 0, the opening balance, is not deleted as an
    // operation, and as a statement it is refused while newer statements exist.
    const Case cases[] = {
        {"closed year", true, [](auto&, auto& ctx) { ctx.boekjaarAfgesloten = true; }, "Het huidig boekjaar is reeds afgesloten", "Opslaan"},
        {"no month, statement", true, [](auto& r, auto&) { r.boekmaand = QDate(); }, "Onvoldoende gegevens om uittreksel op te verwijderen", "Opslaan"},
        {"no month, operation", false, [](auto& r, auto&) { r.boekmaand = QDate(); }, "Onvoldoende gegevens om verrichting op te verwijderen", "Opslaan"},
        {"blocked month", false, [](auto&, auto& ctx) { ctx.boekmaanden[2].Afgesloten = true; }, "Deze boekingsmaand is reeds afgesloten", "ActieveBoekmaand"},
        {"new operation pending", true, [](auto& r, auto&) { r.newOperationMode = true; }, "", ""},
        {"edits pending", false, [](auto& r, auto&) { r.editPending = true; },
         "Verwijderen is enkel mogelijk indien er nog geen wijzigingen zijn aangebracht ", "Verwijderen verrichting"},
        {"opening balance with newer statements", true, [](auto& r, auto&) { r.uittrekselnr = "0"; r.newerStatementExists = true; },
         "Het beginsaldo kan enkel verwijderd worden als er geen uittreksels zijn", "Verwijderen uittreksel"},
        {"operation of statement 0", false, [](auto& r, auto&) { r.uittrekselnr = "0"; },
         "Kies verwijderen uittreksel voor het verwijderen van het beginsaldo", "Verwijderen verrichting"},
        {"only operation", false, [](auto& r, auto&) { r.operations = 1; },
         "Kies Verwijderen uittreksel' om deze verrichting (+ uittreksel) te verwijderen\r\n( Reden: er is slechts 1 verrichting op dit uittreksel )",
         "Verwijderen verrichting"},
    };
    const QStringList before = banktest::snapshot(c);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::DossierContext ctx = b.context();
        financial::DeleteRequest r = banktest::request(b, b.s1, saved.financieelSubmasterID, 2);
        k.change(r, ctx);
        bool asked = false;
        // Answers yes, so nothing but the checks can hold the delete back. asked has to stay
        // false: a refusal comes before the question.
        const auto confirm = [&] { asked = true; return true; };
        const financial::DeleteResult res = k.statement ? financial::DeleteStatement(ctx, b.opzet, r, confirm)
                                                        : financial::DeleteOperation(ctx, b.opzet, r, confirm);
        EXPECT_FALSE(res.deleted());
        EXPECT_FALSE(asked);
        // An ASSERT, because the first message is read right after it.
        ASSERT_EQ(res.meldingen.size(), k.text.isEmpty() ? 0 : 1);
        if (!k.text.isEmpty()) {
            EXPECT_EQ(res.meldingen[0].text, k.text);
            EXPECT_EQ(res.meldingen[0].title, k.title);
        }
        EXPECT_EQ(banktest::snapshot(c), before);
    }
    // No to the question changes nothing.
    EXPECT_FALSE(financial::DeleteStatement(b.context(), b.opzet, banktest::request(b, b.s1, 0, 1), [] { return false; }).deleted());
    EXPECT_EQ(banktest::snapshot(c), before);
    // The opening balance as the only statement can go.
    const qint32 kas = banktest::insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving) VALUES ('KAS', 'Kas')"));
    const qint32 s0 = banktest::insert(c, QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Uittrekselnr, Datum, "
                                                         "Dagsaldo, Vorig_saldo) VALUES (?, ?, 0, ?, 5, 5)"),
                                       {kas, b.months[0].BoekmaandenID, db::Value(QDate(2024, 1, 1))});
    // The request is made for the books' own journal and then pointed at the inserted row:
    // journal, number and month have to agree with it.
    financial::DeleteRequest only = banktest::request(b, s0, 0, 0);
    only.dagboekenID = kas;
    only.uittrekselnr = "0";
    only.boekmaand = QDate(2024, 1, 1);
    EXPECT_TRUE(financial::DeleteStatement(b.context(), b.opzet, only, [] { return true; }).deleted());
}

TEST_F(FilePosting, LinesReadBack)
{
    testsupport::FileDossier d;
    banktest::linesReadBack(d);
}

} // namespace

// Not on the fixture, so it resets the globals itself. A failed ASSERT inside matching leaves only
// that function, so the closing reset still runs.
TEST(FileMatching, SuspenseAndGeneralAccounts)
{
    core::resetGlobals();
    testsupport::FileDossier d;
    banktest::matching(d);
    core::resetGlobals();
}

// Needs neither database nor globals. With a length of 6, "55" finds 550000, the too long
// "6570001" finds 657000, and 0 means that no account fits.
TEST(FileMatching, ResolveTypedAccount)
{
    const QVector<financial::AccountItem> accounts{{18, "550000", "Bank"}, {23, "657000", "Betalingsverschillen"}};
    EXPECT_EQ(financial::ResolveAccount(accounts, "55", 6), 18);
    EXPECT_EQ(financial::ResolveAccount(accounts, "6570001", 6), 23);
    EXPECT_EQ(financial::ResolveAccount(accounts, "99", 6), 0);
}
