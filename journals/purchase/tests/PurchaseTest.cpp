/*
 * Runs the purchase-journal cases of namespace purchasetest on a file dossier. The fixture clears
 * the process-wide globals, builds a new dossier for the running test and lends it by reference to
 * the case function. Apart from the last test, which is written out here, the test bodies hold
 * nothing but that call. The last one passes faulty documents to the save, directly or through
 * Books, and compares the messages with exact lists, so text, order and number all count.
 */
#include "Cases.h"
#include "VatCases.h"
#include "core/Globals.h"

#include <gtest/gtest.h>

using purchasetest::Books;
using purchasetest::insert;
using purchasetest::texts;
using purchase::Icon;
using purchase::InkoopLijn;
using purchase::Melding;

namespace {

class FilePurchase : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        // The dossier is built after the reset, so it starts from clean globals. It must be new
        // for each test because cases damage theirs: vatButton ends with BTWvoeten renamed, and
        // counterBookingRefusals renumbers account 411000.
        file.emplace();
    }
    void TearDown() override
    {
        // Runs after a failed assertion too, so a fault armed by one test cannot fire in the next.
        engine::faults::disarm();
        core::resetGlobals();
    }
    // Optional, so that construction can wait for SetUp; it is destroyed with the fixture, after
    // TearDown has run.
    std::optional<testsupport::FileDossier> file;
    // Valid only once SetUp has filled the optional; dereferencing it earlier is undefined
    // behaviour.
    testsupport::FileDossier& dossier() { return *file; }
};

TEST_F(FilePurchase, SavePostsDocumentLinesAndBalances) { purchasetest::savePostsDocumentLinesAndBalances(dossier()); }
TEST_F(FilePurchase, OpenFlagFollowsThePayments) { purchasetest::openFlagFollowsThePayments(dossier()); }
TEST_F(FilePurchase, InvestmentsAndQuantitiesSurvive) { purchasetest::investmentsAndQuantitiesSurvive(dossier()); }
TEST_F(FilePurchase, EachFailingStepRollsBack) { purchasetest::eachFailingStepRollsBack(dossier()); }
TEST_F(FilePurchase, NumbersFollowTheBookingMonths) { purchasetest::numbersFollowTheBookingMonths(dossier()); }
TEST_F(FilePurchase, Numbering) { purchasetest::numbering(dossier()); }
TEST_F(FilePurchase, NumberingRace) { purchasetest::numberingRace(dossier()); }
TEST_F(FilePurchase, Deletion) { purchasetest::deletion(dossier()); }
TEST_F(FilePurchase, BlockedMonthKeepsItsDocuments) { purchasetest::blockedMonthKeepsItsDocuments(dossier()); }
TEST_F(FilePurchase, CounterBookings) { purchasetest::counterBookings(dossier()); }
TEST_F(FilePurchase, InvoiceList) { purchasetest::invoiceList(dossier()); }
// For example, 100 including 21 % gives 82,64 net and 17,35 VAT; the missing cent goes onto the
// 411 line, making 17,36.
TEST_F(FilePurchase, VatSplit) { purchasetest::vatSplit(dossier()); }
TEST_F(FilePurchase, ConsistencyChecks) { purchasetest::consistencyChecks(dossier()); }
TEST_F(FilePurchase, VatButton) { purchasetest::vatButton(dossier()); }
TEST_F(FilePurchase, CounterBookingRefusals) { purchasetest::counterBookingRefusals(dossier()); }
TEST_F(FilePurchase, EveryRoadUnderTheHeadersSystem) { purchasetest::everyRoadUnderTheHeadersSystem(dossier()); }

// The checks before the save, in their order: the header's messages all at once, a closed
// year alone, then cost centre, lines and difference one at a time; nothing is written.
TEST_F(FilePurchase, ChecksInOrder)
{
    db::Connection c = dossier().connect();
    const Books b(c);
    const QString info = QStringLiteral("Opslaan");
    purchase::InkoopDocument leeg;
    leeg.dagboekenID = 2;
    leeg.soort = QStringLiteral("X");
    EXPECT_EQ(texts(b.save(leeg).meldingen),
              (QStringList{"Boekmaand: geen datumveld", "Factuurnr: een getal, zonder decimalen", "Bedrag: niet leeg en numerisch",
                           "Leverancier: niet leeg", "Datum: geen datumveld", "Vervaldag: geen datumveld",
                           "Soort = F(actuur), C(reditnota)"}));
    purchase::InkoopDocument doc = b.invoice(0, 1);
    doc.soort.clear();
    // An empty kind is told apart from the unknown "X" above and gets its own text.
    EXPECT_EQ(texts(b.save(doc).meldingen), (QStringList{"Deze boekingsmaand is reeds afgesloten", "Factuurnr: >0", "Soort: niet leeg"}));
    doc = b.invoice(5, 3);
    doc.factuurnr = QStringLiteral("4,5");          // rounded, it would be stored as 4
    EXPECT_EQ(texts(b.save(doc).meldingen), QStringList{"Factuurnr: een getal, zonder decimalen"});
    doc = b.invoice(5, 3);
    doc.boekmaand = QStringLiteral("03-2023");
    EXPECT_EQ(texts(b.save(doc).meldingen), QStringList{"Deze boekingsmaand behoort niet tot het huidige boekjaar"});
    // The document that drew seven messages above now draws one: a closed year keeps the header's
    // messages back.
    engine::DossierContext closed = b.context();
    closed.boekjaarAfgesloten = true;
    EXPECT_EQ(purchase::SaveDocument(closed, leeg, b.types).meldingen,
              (QVector<Melding>{{"Het huidig boekjaar is reeds afgesloten", info, Icon::Critical}}));

    engine::DossierContext kost = b.context();
    kost.kostenplaatsRequired = true;
    doc = b.invoice(4, 3);
    // 100 + 21 + 12,5 + 0, so the last of the three saves also passes the difference check.
    doc.bedrag = QStringLiteral("133,5");
    doc.lijnen.push_back(b.line(b.diensten, QStringLiteral("610000"), 12.5));
    doc.lijnen.push_back(b.line(b.diensten, QStringLiteral("610000"), 0));
    EXPECT_EQ(texts(purchase::SaveDocument(kost, doc, b.types).meldingen), QStringList{"Vul kostenplaats in"});
    // The 12,5 line still lacks a cost centre, so the same single message returns; it is not
    // repeated per line.
    doc.lijnen[0].kostenplaatsenID = qint32(b.kost);
    EXPECT_EQ(texts(purchase::SaveDocument(kost, doc, b.types).meldingen), QStringList{"Vul kostenplaats in"});
    doc.lijnen[2].kostenplaatsenID = qint32(b.kost);     // the 0 line needs none
    EXPECT_EQ(purchase::SaveDocument(kost, doc, b.types).outcome, purchase::Outcome::Saved);

    // 60 + 21 against 100 leave 19.
    purchase::InkoopDocument verschil = b.invoice(6, 3);
    verschil.bedrag = QStringLiteral("100");
    verschil.lijnen[0].bedrag = 60;
    // Stays set for the rest of this test, where the difference is expected as "0,01" with a
    // comma.
    core::g.gblnDecimaleKomma = true;
    const purchase::SaveResult v = b.save(verschil);
    EXPECT_EQ(v.meldingen, (QVector<Melding>{{"Er is nog een verschil van:19", "Tegenboeking", Icon::Information}}));
    EXPECT_TRUE(v.focusLijnen);
    // Lines of 33,333 + 33,333 + 33,334 make 100 as typed but would be stored as 99,99; stored
    // as 33,33 + 33,33 + 33,34 they make the 100 that is stored.
    purchase::InkoopDocument drie = b.invoice(5, 3);
    drie.bedrag = QStringLiteral("100");
    drie.lijnen = {b.line(b.aankoop, "604000", 33.333), b.line(b.aankoop, "604000", 33.333), b.line(b.aankoop, "604000", 33.334)};
    const purchase::SaveResult afgerond = b.save(drie);
    EXPECT_EQ(afgerond.meldingen, (QVector<Melding>{{"Er is nog een verschil van:0,01", "Tegenboeking", Icon::Information}}));
    EXPECT_TRUE(afgerond.focusLijnen);
    // As typed the lines now add up to 100,006, yet the save accepts them, because each is rounded
    // before the sum is compared.
    drie.lijnen[2].bedrag = 33.34;
    const qint32 stored = b.saved(drie);
    EXPECT_DOUBLE_EQ(purchasetest::num(c, QStringLiteral("SELECT SUM(Bedrag) FROM InkoopboekDetail WHERE InkoopboekMasterID = ?"),
                                       {stored}),
                     100);

    // A line of only a cost centre goes; one of only a remark stays and has no account.
    purchase::InkoopDocument blanco = b.invoice(6, 3);
    InkoopLijn centre;
    centre.kostenplaatsenID = qint32(b.kost);
    InkoopLijn remark;
    remark.info = QStringLiteral("x");
    blanco.lijnen << centre << remark;
    const purchase::SaveResult r = purchase::SaveDocument(b.context(), blanco, b.types);
    // Both messages concern the remark line, which lacks an account as well as an amount.
    EXPECT_EQ(r.meldingen, (QVector<Melding>{{"Niet gedefinieerd", "Rekeningnummer", Icon::Information},
                                             {"Moet ingevuld worden", "Bedrag", Icon::Information}}));
    // Two lines from invoice plus two added make four; the save removes one from the caller's own
    // document, even though it refuses it.
    EXPECT_EQ(blanco.lijnen.size(), 3);
}

} // namespace
