// Letterheads and free letters: the pair's row, the save with its one addressee, and the
// stored letter as plain text.
#include "correspondence/letters/Letters.h"
#include "correspondence/testing/World.h"
#include "platform/db/Error.h"
#include "platform/report/Report.h"
#include "tests/support/Engines.h"

#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

using namespace correspondence;

namespace {

TEST(Letterheads, PairRowsAndNulls)
{
    testsupport::EngineDossier d;
    db::Connection c = d.connect();
    const auto journals = salesJournals(c);
    ASSERT_FALSE(journals.isEmpty());
    const qint64 vd = journals.front().id;
    // A pair without a row must give nullopt, which differs from the row of Nulls that the next
    // save creates.
    EXPECT_FALSE(loadLetterhead(c, 1, vd));
    saveLetterhead(c, 1, vd, {});                  // every field empty still makes the pair's row
    auto h = loadLetterhead(c, 1, vd);
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->value("Dossiernaam").isNull());
    saveLetterhead(c, 1, vd, {{"Dossiernaam", "Bouw NV"}, {"Faxnr", "09/1"}});
    saveLetterhead(c, 1, vd, {{"Dossiernaam", "Bouw NV"}});      // a cleared field becomes Null
    h = loadLetterhead(c, 1, vd);
    EXPECT_EQ(h->value("Dossiernaam").toString(), "Bouw NV");
    EXPECT_TRUE(h->value("Faxnr").isNull());
    // Three saves for the same pair leave one row, so the later ones were updates and not inserts.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Briefhoofding").toLong(), 1);
    for (const Choice& j : journals)
        EXPECT_TRUE(c.scalar("SELECT Code FROM Dagboeken WHERE DagboekenID = ?", {j.id}).toString().startsWith("VD"));
}

// A pair without a letterhead starts from the company data as Firmagegevens keeps it.
TEST(Letterheads, AMissingOneIsProposedFromTheCompanyData)
{
    testsupport::EngineDossier d;
    db::Connection c = d.connect();
    // The country code is stored in lower case on purpose for this check: the proposal must raise
    // it to "BE" and put a space before the number.
    c.execute("UPDATE Dossier SET Dossiernaam = 'Bakkerij Peeters', Adres = 'Kerkstraat 4', Woonplaats = '9000 Gent', "
              "ISOcode = 'be', BTWnr = '0123.456.749', Telefoonnr = '09 222 33 44', eMail = 'info@peeters.be'");
    const Letterhead h = proposedLetterhead(c);
    EXPECT_EQ(h.value("Dossiernaam").toString(), "Bakkerij Peeters");
    EXPECT_EQ(h.value("Adres").toString(), "Kerkstraat 4");
    EXPECT_EQ(h.value("Woonplaats").toString(), "9000 Gent");
    EXPECT_EQ(h.value("BTWnr").toString(), "BE 0123.456.749");
    EXPECT_EQ(h.value("Telefoonnr").toString(), "09 222 33 44");
    EXPECT_EQ(h.value("eMail").toString(), "info@peeters.be");
    // The proposal leaves out columns the company data does not supply, so the key is absent and
    // not merely Null.
    EXPECT_FALSE(h.contains("Faxnr"));
    // With the company record gone the proposal must still return, with a Null name, and not raise
    // an error.
    c.execute("DELETE FROM Dossier");
    EXPECT_TRUE(proposedLetterhead(c).value("Dossiernaam").isNull());
}

TEST(Letters, SaveKeepsOneAddressee)
{
    testsupport::EngineDossier d;
    corrtest::regional();
    db::Connection c = d.connect();
    const corrtest::World w = corrtest::seed(c);
    // The order matters in this comparison: the code message comes before the one about the party.
    EXPECT_EQ(letterMessages("", Addressee::Klant, 0), QStringList({"Code: niet leeg", "Klant: niet leeg"}));
    EXPECT_EQ(letterMessages("A", Addressee::Leverancier, 0), QStringList({"Leverancier: niet leeg"}));
    const qint64 id = saveLetter(c, 0, "BRIEF1", Addressee::Klant, w.devries, "Tekst");
    // Saving under the same id with the other kind turns the customer's letter into a supplier's;
    // the next two checks look at both link columns.
    saveLetter(c, id, "BRIEF1", Addressee::Leverancier, w.obrien, "Tekst");
    EXPECT_TRUE(c.scalar("SELECT KlantenID FROM Brieven WHERE BrievenID = ?", {id}).isNull());
    EXPECT_EQ(c.scalar("SELECT LeveranciersID FROM Brieven WHERE BrievenID = ?", {id}).toLong(), w.obrien);
    // A new letter may not reuse an existing code. The count after it shows that the refused save
    // left no row behind.
    EXPECT_THROW(saveLetter(c, 0, "BRIEF1", Addressee::Klant, w.devries, "dubbel"), db::Error);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Brieven").toLong(), 1);
    // "102" is the number a user types, matched against Refnr; the result carries the party's key,
    // which is a separate value.
    EXPECT_EQ(partyByNumber(c, Addressee::Klant, "102")->id, w.devos);
    EXPECT_FALSE(partyByNumber(c, Addressee::Klant, "abc"));
    // The lookup stays within the table of the requested kind, and no supplier has number 101.
    EXPECT_FALSE(partyByNumber(c, Addressee::Leverancier, "101"));
}

// The stored letter: left or right, fax on and off, a Belgian and a foreign town, the
// letterhead of the addressee's language or its message.
TEST(Letters, PrintoutAsText)
{
    testsupport::EngineDossier d;
    corrtest::regional();
    db::Connection c = d.connect();
    const corrtest::World w = corrtest::seed(c);
    const qint64 be = saveLetter(c, 0, "BE", Addressee::Klant, w.devries, "Geachte <<Naam>>,\nDank voor uw bestelling.");
    const qint64 nl = saveLetter(c, 0, "NL", Addressee::Klant, w.zwart, "Bonjour");
    // The only letterhead is for language 1. The other customer's language has none, which the
    // last case relies on. The journal plays no part, because firstLetterhead selects by language
    // alone.
    corrtest::put(c, "Briefhoofding", {{"TalenID", 1}, {"DagboekenID", 1}, {"Dossiernaam", "Bouw NV"}, {"BTWnr", "BE 0123.456.789"}});
    // The options are given in the order plaatsNAW, briefhoofding, faxnr. A non-null error means
    // that the build must throw that text, and the has and hasNot lists are then not looked at.
    struct Case { const char* name; qint64 letter; LetterOptions o; QStringList has, hasNot; const char* error; };
    const Case cases[] = {
        {"left with fax and letterhead", be, {0, true, true}, {"Bouw NV", "BE 0123.456.789", "de Vries", "9000  Gent", "09/111.11.11",
                                                              "Dank voor uw bestelling."}, {"Geachte <<Naam>>"}, nullptr},
        {"right without fax", be, {1, true, false}, {"Bouw NV", "Geachte de Vries,"}, {"09/111.11.11"}, nullptr},
        {"without letterhead", be, {0, false, true}, {"de Vries"}, {"Bouw NV"}, nullptr},
        {"a foreign town", nl, {0, false, true}, {"NL Amsterdam", "Bonjour"}, {}, nullptr},
        {"no letterhead in the language", nl, {0, true, true}, {}, {}, "Vul eerst de briefhoofding in via Hulpbestanden , Briefhoofding"},
    };
    QString leftText, rightText;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.error) {
            try {
                buildStoredLetter(c, k.letter, k.o);
                // Reached only when the build did not throw; without it a missing error would pass
                // unnoticed.
                ADD_FAILURE() << "no message";
            } catch (const db::Error& e) {
                EXPECT_EQ(e.description(), QString::fromUtf8(k.error));
            }
            continue;
        }
        auto r = buildStoredLetter(c, k.letter, k.o);
        EXPECT_EQ(r->definition().name, k.o.plaatsNAW == 0 ? "crBrief" : "crBrief_rechts");
        const QString text = r->toPlainText();
        for (const QString& s : k.has)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        for (const QString& s : k.hasNot)
            EXPECT_FALSE(text.contains(s)) << s.toStdString();
    }
    // The addressee block moves to the right.
    const auto lineOf = [](const QString& text, const QString& what) -> qsizetype {
        for (const QString& l : text.split('\n'))
            if (l.contains(what))
                return l.indexOf(what);
        return -1;
    };
    // Both printouts leave out the letterhead, so the two calls differ only in the placing option.
    // The same street must start further left in the first.
    EXPECT_LT(lineOf(buildStoredLetter(c, be, {0, false, true})->toPlainText(), "Kerkstraat 1"),
              lineOf(buildStoredLetter(c, be, {1, false, true})->toPlainText(), "Kerkstraat 1"));
}

} // namespace
