// The registers' plain classes: counter, save checks and what a save stores, lookups, the list
// and the account tab, field rules, labels and text-block pieces; on a file dossier, and from
// tests/pg on a server one.
#include "PartyCases.h"

#include "core/BelgianChecks.h"
#include "core/Iban.h"
#include "core/Globals.h"
#include "platform/ui/ScriptedResponder.h"
#include "reportdefs/crPartijen.h"
#include "tests/support/Engines.h"
#include "tests/support/Workstation.h"

#include <gtest/gtest.h>

VELORA_ON_BOTH_ENGINES();

using namespace partytest;
using parties::Fields;

namespace {

// Gives each test a fresh dossier with an open connection for the register k(). Tests take table,
// key and group names from parties::reg(k()), since each body runs for customers and for
// suppliers.
class Registers : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        // The dossier must exist before OpenDossier, which takes no argument and opens the one
        // just set up.
        dossier = std::make_unique<testsupport::EngineDossier>();
        c = core::OpenDossier();
    }
    void TearDown() override
    {
        // Closed before the dossier is dropped, so that no connection is still open on it when it
        // goes.
        c.close();
        dossier.reset();
        core::resetGlobals();
    }
    Kind k() const { return GetParam(); }
    qint64 counter() { return parties::readCounter(c, k()); }
    // Just the fields a save insists on; SaveChecksRunInOrderAndEveryOneShows expects no message
    // for them. Tests change or add a field to provoke one outcome.
    Fields valid(const QString& refnr = "77", const QString& naam = "Nieuwe Partij")
    {
        return {{"Refnr", refnr}, {"Naam", naam}, {"Status", "1"}};
    }
    // Reads the column straight from the table, so a test sees what was stored and not what
    // readParty makes of it. Only the key can be bound; the names go in as text.
    db::Value stored(qint64 key, const QString& column)
    {
        const auto& r = parties::reg(k());
        return c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, r.table, r.key), {key});
    }

    // Declared before c: members are destroyed in reverse order, so the connection goes before the
    // dossier.
    std::unique_ptr<testsupport::EngineDossier> dossier;
    db::Connection c;
};

TEST_P(Registers, CounterIsTakenOnceAndGivenBackOnlyWhileStillTheLast)
{
    struct Case { const char* what; int othersTaking; QString field; qint64 after; };
    // Taking 57 moves the counter to 58. Giving 57 back restores it only while the counter still
    // stands at 58 and the field still reads 57. Once another has taken 58 the counter stays at
    // 59, or 58 would be handed out twice.
    const Case cases[] = {
        {"no one else", 0, "57", 57},
        {"another took 58", 1, "57", 59},
        {"the field was changed", 0, "70", 58},
        {"the field holds no number", 0, "5x", 58},
    };
    for (const Case& cs : cases) {
        parties::setCounter(c, k(), 57);
        EXPECT_EQ(parties::takeNumber(c, k()), 57) << cs.what;
        EXPECT_EQ(counter(), 58) << cs.what;
        for (int i = 0; i < cs.othersTaking; ++i)
            parties::takeNumber(c, k());
        parties::giveBack(c, k(), cs.field);
        EXPECT_EQ(counter(), cs.after) << cs.what;
    }
}

TEST_P(Registers, CounterRefusesNumbersBelowOneAndAnOverflow)
{
    for (int bad : {0, -5}) {
        EXPECT_THROW(parties::setCounter(c, k(), bad), db::Error) << bad;
        // The counter's starting value is not fixed here, so the test only asks that the refused
        // value was not stored.
        EXPECT_NE(counter(), bad);
    }
    // At the largest qint32, 2147483647, there is no next value to store. Taking must fail and
    // leave the counter as it was.
    parties::setCounter(c, k(), std::numeric_limits<qint32>::max());
    EXPECT_THROW(parties::takeNumber(c, k()), db::Error);
    EXPECT_EQ(counter(), std::numeric_limits<qint32>::max());
}

// Two workstations press "Nieuw" at one moment, again and again, each storing the party it
// was given: every number is handed out once, and the counter stands after the highest.
TEST_P(Registers, TwoWorkstationsTakingNumbersAtOnceNeverShareOne)
{
    constexpr int kEach = 120;
    const auto& r = parties::reg(k());
    // The lower start has to come first. The counts below take in every Refnr from start upwards,
    // so a round at 301 run after the one at 5001 would find 480 parties instead of 240.
    for (const qint32 start : {301, 5001}) {
        SCOPED_TRACE(start);
        parties::setCounter(c, k(), start);
        // A workstation that meets the other's write lock past the busy time is told so, nothing
        // saved, and its user tries again: a loaded file server starves one writer now and then.
        auto again = [](const auto& step) {
            // Repeats a step on error numbers 5 and 6 only. Other errors, and the tenth failure in
            // a row, are passed on and fail the test.
            for (int tries = 1;; ++tries) {
                try {
                    return step();
                } catch (const db::Error& e) {
                    if ((e.number() != 5 && e.number() != 6) || tries == 10)
                        throw;
                }
            }
        };
        // Each workstation opens a connection of its own, so the two compete for the counter as
        // separate users instead of sharing c.
        auto taker = [&] {
            db::Connection o = core::OpenDossier();
            for (int i = 0; i < kEach; ++i) {
                const qint32 nr = again([&] { return parties::takeNumber(o, k()); });
                // Retried apart from takeNumber: a store that meets a lock is tried again with the
                // same nr, so no number is lost and the totals below stay exact.
                again([&] { return addParty(o, k(), nr, QStringLiteral("Werkpost")); });
            }
            return 0;
        };
        testsupport::Workstation one(taker), two(taker);
        ASSERT_TRUE(one.go());
        ASSERT_TRUE(two.go());
        EXPECT_EQ(one.result(), 0);
        EXPECT_EQ(two.result(), 0);
        const QString mine = QStringLiteral(" FROM %1 WHERE Refnr >= ?").arg(r.table);
        // With start 301 the two rounds of 120 must leave 240 different numbers in 240 rows, the
        // highest 540 and the counter at 541. Distinct and plain count together rule out a shared
        // number, and the highest rules out a gap.
        EXPECT_EQ(c.scalar("SELECT COUNT(DISTINCT Refnr)" + mine, {start}).toLong(), 2 * kEach);
        EXPECT_EQ(c.scalar("SELECT COUNT(*)" + mine, {start}).toLong(), 2 * kEach);
        EXPECT_EQ(c.scalar("SELECT MAX(Refnr)" + mine, {start}).toLong(), start + 2 * kEach - 1);
        EXPECT_EQ(counter(), start + 2 * kEach);
    }
}

TEST_P(Registers, SaveChecksRunInOrderAndEveryOneShows)
{
    addParty(c, k(), 40, "Bestaande");
    struct Case { Fields f; QStringList messages; };
    const QString dup = QStringLiteral("Nr: een andere %1 heeft dit nummer al").arg(parties::reg(k()).word);
    // A failed check does not stop the later ones, and the messages come in a fixed order: number,
    // name, payment days, IBAN with BIC, status. A name of spaces counts as empty, while leading
    // spaces before text are accepted. Empty payment days pass; "abc" does not.
    const QVector<Case> cases = {
        {valid(), {}},
        {{{"Refnr", ""}, {"Naam", ""}, {"IBAN", "BE71096123456769"}, {"Status", "1"}},
         {"Nr: niet leeg en numerisch", "Naam: niet leeg", "Vul zowel IBAN als BIC in"}},
        {{{"Refnr", "abc"}, {"Naam", "   "}, {"Betalingsdagen", "abc"}, {"BIC", "GKCCBEBB"}, {"Status", "x"}},
         {"Nr: niet leeg en numerisch", "Naam: niet leeg", " Aantal dagen betalingsvoorwaarde: numerisch",
          "Vul zowel IBAN als BIC in", "Status: numerisch"}},
        {valid("0"), {"Nr: >0"}},
        {valid("-5"), {"Nr: >0"}},
        {valid("40"), {dup}},
        {valid("2,5"), {}},                     // a whole-number field reads 2,5 as 2
        {{{"Refnr", "78"}, {"Naam", "  Voor"}, {"Betalingsdagen", ""}, {"Status", ""}}, {"Status: numerisch"}},
    };
    for (const Case& cs : cases)
        EXPECT_EQ(parties::saveMessages(c, k(), cs.f, 0), cs.messages) << cs.f.value("Refnr").toStdString();
    // the party's own number is no duplicate
    const qint64 own = addParty(c, k(), 41, "Eigen");
    // Passing the party's own key leaves it out of the duplicate test; the 0 used above stands for
    // a party not stored yet.
    EXPECT_TRUE(parties::saveMessages(c, k(), valid("41"), own).isEmpty());
}

TEST_P(Registers, SaveStoresEmptyAsTheTableSaysAndKeepsTheLanguage)
{
    Fields f = valid("90", "  Bouw & Co. 2");
    // Masked fields that were never filled in still hold their placeholder text. It has to be
    // recognised and stored as empty, or each such party would appear to have a number.
    f["BTWnr"] = parties::kEmptyVatMask;
    f["Banknr"] = parties::kEmptyBankMask;
    f["LandenID"] = "";
    f["Betalingsdagen"] = "";
    // Key 0 makes save insert a row and return its new key; further on an existing key updates
    // that row and comes back unchanged.
    const qint64 key = parties::save(c, k(), f, 0);
    // Stripping drops spaces, "&" and "." and turns letters to capitals, while Naam itself keeps
    // its leading spaces.
    EXPECT_EQ(stored(key, "StrippedNaam").toString(), "BOUWCO2");
    EXPECT_EQ(stored(key, "Naam").toString(), "  Bouw & Co. 2");
    // Text columns left empty, or not given at all, are stored as '' and not as null. The key and
    // number columns in the next loop go the other way: for them empty means null.
    for (const char* empty : {"BTWnr", "Banknr", "IBAN", "BIC", "Woonplaats"}) {
        EXPECT_FALSE(stored(key, empty).isNull()) << empty;
        EXPECT_EQ(stored(key, empty).toString(), "") << empty;
    }
    for (const char* null : {"LandenID", "GemeentenID", "Betalingsdagen", "BetalingsvoorwaardenID", "RekeningenID"})
        EXPECT_TRUE(stored(key, null).isNull()) << null;
    EXPECT_EQ(stored(key, "TalenID").toLong(), 1);

    // a partly filled mask is stored as shown; a second language is kept
    c.execute("INSERT INTO Talen (TalenID, Taal) VALUES (2, 'Frans')");
    // Set by SQL because f carries no TalenID. An update that wrote the language 1 of a new party
    // again would show in the check for 2 below.
    c.execute(QStringLiteral("UPDATE %1 SET TalenID = 2 WHERE %2 = ?").arg(parties::reg(k()).table, parties::reg(k()).key),
              {key});
    f["BTWnr"] = "0123-___-___";
    f["LandenID"] = "1";
    f["Betalingsdagen"] = "30";
    EXPECT_EQ(parties::save(c, k(), f, key), key);
    EXPECT_EQ(stored(key, "BTWnr").toString(), "0123-___-___");
    EXPECT_EQ(stored(key, "LandenID").toLong(), 1);
    EXPECT_EQ(stored(key, "Betalingsdagen").toLong(), 30);
    EXPECT_EQ(stored(key, "TalenID").toLong(), 2);

    // a party deleted meanwhile is an error, not a new row
    parties::remove(c, k(), key);
    EXPECT_THROW(parties::save(c, k(), f, key), db::Error);
}

TEST_P(Registers, DeletingAPartyStillNamedElsewhereIsRefused)
{
    // A party that documents name must count as in use, and one that nothing names must not.
    const Documents docs(c, k());
    EXPECT_TRUE(parties::inUse(c, k(), docs.party));
    const qint64 free = addParty(c, k(), 800, "Los");
    EXPECT_FALSE(parties::inUse(c, k(), free));
}

TEST_P(Registers, CodeLookupsCompareExactly)
{
    // The code F30 is stored twice on purpose: the lookup must settle on the first row, whose key
    // is kept here.
    const qint64 f30 = insert(c, "INSERT INTO Betalingsvoorwaarden (Betalingsvoorwaarde, Omschrijving) VALUES ('F30', 'x')");
    insert(c, "INSERT INTO Betalingsvoorwaarden (Betalingsvoorwaarde, Omschrijving) VALUES ('F30', 'tweede')");
    // Stored ahead of the row with '', so both "" and "   " are expected to find this one: blank
    // codes count as equal, and the first row wins.
    const qint64 blank = insert(c, "INSERT INTO BTWsysteem_Inkoop (BTWsysteemCode) VALUES ('  ')");
    insert(c, "INSERT INTO BTWsysteem_Inkoop (BTWsysteemCode) VALUES ('')");
    const qint64 bouw = insert(c, QStringLiteral("INSERT INTO %1 (Groep1, Omschrijving) VALUES ('BOUW', 'x')").arg(parties::reg(k()).groups + "1"));
    struct Case { parties::CodeTable t; QString code; std::optional<qint64> key; };
    // Two rules stand side by side. Payment terms and groups compare to the letter, so "f30", "F30
    // " and "Bouw" find nothing. VAT codes and systems ignore case and trailing spaces, so "ed "
    // finds ED and "3 " finds 3.
    const QVector<Case> cases = {
        {parties::CodeTable::Betalingsvoorwaarde, QString("f30").toUpper(), f30},     // the first of two
        {parties::CodeTable::Betalingsvoorwaarde, "f30", std::nullopt},
        {parties::CodeTable::Betalingsvoorwaarde, "F30 ", std::nullopt},
        {parties::CodeTable::BTWsysteem, "", blank},
        {parties::CodeTable::BTWsysteem, "   ", blank},
        // VAT codes and systems by the rule every field and journal line shares
        {parties::CodeTable::BTWsysteem, "ed ", c.scalar("SELECT BTWsysteem_InkoopID FROM BTWsysteem_Inkoop WHERE BTWsysteemCode = 'ED'").toLong()},
        {parties::CodeTable::BTWcodeVerkoop, "ed", c.scalar("SELECT BTWcodes_VerkoopID FROM BTWcodes_Verkoop WHERE BTWcode = 'ED'").toLong()},
        {parties::CodeTable::BTWcodeInkoop, "3 ", c.scalar("SELECT BTWcodes_InkoopID FROM BTWcodes_Inkoop WHERE BTWcode = '3'").toLong()},
        {parties::CodeTable::BTWcodeInkoop, "Q", std::nullopt},
        {parties::CodeTable::Groep1, "G1", std::nullopt},
        {parties::CodeTable::Groep1, "BOUW", bouw},
        {parties::CodeTable::Groep1, "Bouw", std::nullopt},
    };
    for (const Case& cs : cases)
        EXPECT_EQ(parties::lookupCode(c, k(), cs.t, cs.code), cs.key) << cs.code.toStdString();

    struct Pad { QString typed, padded; };
    // With a width of 6, "7" is filled up with zeros on the right to 700000, an eight-digit number
    // is cut to its first six digits, and an empty text becomes all zeros.
    for (const Pad& p : {Pad{"7", "700000"}, Pad{"40000012", "400000"}, Pad{"", "000000"}})
        EXPECT_EQ(parties::padAccount(p.typed, 6), p.padded);
    const qint64 acc = account(c, "700000");
    EXPECT_EQ(parties::lookupAccount(c, "700000"), acc);
    // lookupAccount does not pad: a short number has to go through padAccount first to be found.
    EXPECT_EQ(parties::lookupAccount(c, "7"), std::nullopt);

    EXPECT_EQ(parties::lookupCountry(c, "B")->isoCode, "BE");
    EXPECT_FALSE(parties::lookupCountry(c, "XX").has_value());
    // Another code of one country finds it and gives back the program's own: the two-letter
    // code ("DE"), the VAT prefix ("EL"); a land code wins over another country's other code.
    struct Other { QString typed, landCode; };
    for (const Other& o : {Other{"DE", "D"}, Other{"IT", "I"}, Other{"EL", "GR"}, Other{"GR", "GR"}, Other{"NL", "NL"}}) {
        const auto land = parties::lookupCountry(c, o.typed);
        ASSERT_TRUE(land.has_value()) << o.typed.toStdString();
        EXPECT_EQ(land->landCode, o.landCode) << o.typed.toStdString();
    }
    EXPECT_TRUE(parties::isoCodeKnown(c, "BE"));
    // The ISO code is compared with its case, so "be" is unknown although BE exists.
    EXPECT_FALSE(parties::isoCodeKnown(c, "be"));
    EXPECT_EQ(parties::dossierCountry(c), QString("B"));
    // The dossier's country follows from the ISO code stored with it. A code that belongs to no
    // country gives no result instead of a default.
    c.execute("UPDATE Dossier SET ISOcode = 'QQ' WHERE DossierID = 1");
    EXPECT_FALSE(parties::dossierCountry(c).has_value());
}

TEST_P(Registers, DuplicateVatNumberNamesTheFirstParty)
{
    addParty(c, k(), 12, "Een", "BTWnr", {"0123-456-749"});
    addParty(c, k(), 13, "Twee", "BTWnr", {"0123-456-749"});
    // The answer is the party's Refnr, not its key, and the lower of the two here. The number must
    // match whole: without its last digit it finds no one, and text with quotes is compared as an
    // ordinary value.
    EXPECT_EQ(parties::partyWithVatNumber(c, k(), "0123-456-749"), 12);
    EXPECT_EQ(parties::partyWithVatNumber(c, k(), "0123-456-74"), std::nullopt);
    EXPECT_EQ(parties::partyWithVatNumber(c, k(), "' OR ''='"), std::nullopt);
}

// The shared cases open a second connection to the fixture's dossier and do their work on that
// one, beside c.
TEST_P(Registers, AccountTab) { checkAccount(*dossier, k()); }
TEST_P(Registers, ListStartTextsAndFilter) { checkListAndFilter(*dossier, k()); }

INSTANTIATE_TEST_SUITE_P(BothRegisters, Registers, ::testing::Values(Kind::Klant, Kind::Leverancier),
                         [](const auto& info) { return std::string(name(info.param)); });

TEST(FieldRules, MasksFollowTheCountryAndAnEmptyMaskIsStoredEmpty)
{
    struct Case { QString code; QString vat, bank; };
    // The two masks go by different codes: the VAT mask by the ISO code BE, the bank mask by the
    // land code B. Lower-case "be" gets neither.
    for (const Case& cs : {Case{"BE", "####-###-###", ""}, Case{"B", "", "###-#######-##"}, Case{"NL", "", ""},
                           Case{"", "", ""}, Case{"be", "", ""}}) {
        EXPECT_EQ(parties::vatMask(cs.code), cs.vat) << cs.code.toStdString();
        EXPECT_EQ(parties::bankMask(cs.code), cs.bank) << cs.code.toStdString();
    }
    // Only a mask with nothing filled in is reduced to empty text. As soon as some digits stand in
    // it, as in the third check, it is kept as shown.
    EXPECT_EQ(parties::storedText("____-___-___", parties::kEmptyVatMask), "");
    EXPECT_EQ(parties::storedText("___-_______-__", parties::kEmptyBankMask), "");
    EXPECT_EQ(parties::storedText("001-_______-__", parties::kEmptyBankMask), "001-_______-__");
}

TEST(FieldRules, BelgianBankNumberCheckDigits)
{
    struct Case { QString nr; bool ok; };
    // The last two digits are the first ten modulo 97, with 97 written where the remainder is 0.
    // 0012345678 leaves 3, so 03 is right and 04 wrong; 0000000097 leaves 0, so it ends in 97 and
    // not in 00. An empty number or empty mask passes.
    for (const Case& cs : {Case{"001-2345678-03", true}, Case{"001-2345678-04", false}, Case{"___-_______-__", true},
                           Case{"", true}, Case{"000-0000097-97", true}, Case{"000-0000097-00", false}})
        EXPECT_EQ(core::Check_Banknr(true, cs.nr, true), cs.ok) << cs.nr.toStdString();
    // With the first argument false, the number that failed above is accepted: the check digits
    // are not applied.
    EXPECT_TRUE(core::Check_Banknr(false, QString("001-2345678-04"), true));
    ui::ScriptedScope script;
    // The first eight digits, 01234567, leave 48 modulo 97, and 97 - 48 = 49, the last two digits.
    EXPECT_TRUE(core::Check_BTWNR(true, QString("0123-456-749")));
}

TEST(FieldRules, IbanAndBicAreDerivedOnlyForABelgianNumberWithBothEmpty)
{
    struct Case { QString land, banknr, iban, bic; bool derived; };
    // Each later row differs from the first in one value, so each condition is tested by itself.
    // An IBAN or BIC that is already there, even an incomplete "BE1", blocks the derivation of
    // both.
    const Case cases[] = {
        {"B", "001-2345678-03", "", "", true},
        {"NL", "001-2345678-03", "", "", false},
        {"", "001-2345678-03", "", "", false},
        {"B", "001-2345678-03", "", "GEBABEBB", false},
        {"B", "001-2345678-03", "BE1", "", false},
        {"B", "___-_______-__", "", "", false},
    };
    for (const Case& cs : cases) {
        const auto d = parties::deriveIbanBic(cs.land, cs.banknr, cs.iban, cs.bic, "BE");
        EXPECT_EQ(d.has_value(), cs.derived) << cs.land.toStdString() << " " << cs.banknr.toStdString();
        if (d) {
            // Compared with the core functions and not with fixed text: this test is about when
            // the pair is derived, not about the digits.
            EXPECT_EQ(d->iban, core::GenerateIBAN(cs.banknr, "BE"));
            EXPECT_TRUE(d->iban.startsWith("BE"));
            EXPECT_EQ(d->bic, core::GenerateBIC(cs.banknr, "BE"));
        }
    }
}

TEST(Printouts, AddressLabelLinesAndPositions)
{
    // Built in memory with the columns a label reads, so no dossier is needed. Naam2 and Adres2
    // are left unset to show what a missing line does.
    db::Recordset rs({{"Aanhef"}, {"Naam"}, {"Naam2"}, {"Adres"}, {"Adres2"}, {"LandCode"}, {"Postnr"}, {"Gemeente"},
                      {"Woonplaats"}});
    rs.addNew();
    rs.setValue("Aanhef", "");
    rs.setValue("Naam", "De Smet");
    rs.setValue("Adres", "Kerkstraat 1");
    rs.setValue("LandCode", "B");
    rs.setValue("Postnr", "9000");
    rs.setValue("Gemeente", "Gent");
    rs.setValue("Woonplaats", "Paris");
    rs.update();
    const QString four(4, ' '), ninety(90, ' ');
    struct Case { int n; int above; QString indent; };
    // Labels lie in two columns: odd numbers are indented by 4 spaces, even ones by 90. Labels 1
    // and 2 share a row and so have the same 2 empty lines above them; 16, the last, has 52.
    for (const Case& cs : {Case{1, 2, four}, Case{2, 2, ninety}, Case{13, 45, four}, Case{16, 52, ninety}}) {
        const parties::Label l = parties::addressLabel(cs.n, rs);
        EXPECT_EQ(l.emptyLinesAbove, cs.above) << cs.n;
        // A label keeps its five lines even when fields are empty: those for Naam2 and Adres2 hold
        // only the indent, so the lines below do not move up. For a Belgian address the last line
        // is postcode and town, and Woonplaats is passed over.
        EXPECT_EQ(l.lines, QStringList({cs.indent + "De Smet", cs.indent, cs.indent + "Kerkstraat 1", cs.indent,
                                        cs.indent + "9000  Gent"}))
            << cs.n;
    }
    // With another land code the last line becomes Woonplaats. The form of address goes before the
    // name with one space, whereas the empty one above left no space behind.
    rs.setValue("LandCode", "F");
    rs.setValue("Aanhef", "Mevr.");
    rs.update();
    const parties::Label foreign = parties::addressLabel(3, rs);
    EXPECT_EQ(foreign.lines.first(), four + "Mevr. De Smet");
    EXPECT_EQ(foreign.lines.last(), four + "Paris");

    struct Number { QString text; std::optional<int> n; };
    // Numbers 1 to 16 are accepted. Comma and point both work as decimal sign, and halves go to
    // the even neighbour: 2,5 gives 2 and 3.5 gives 4.
    for (const Number& cs : {Number{"1", 1}, Number{"16", 16}, Number{"0", std::nullopt}, Number{"17", std::nullopt},
                             Number{"abc", std::nullopt}, Number{"", std::nullopt}, Number{"2,5", 2}, Number{"3.5", 4}})
        EXPECT_EQ(parties::labelNumber(cs.text), cs.n) << cs.text.toStdString();
}

TEST(TextBlocks, PlatesAndChassisText)
{
    struct Case { QString info; QStringList pieces; };
    // Outer spaces are dropped, then each single space separates. Two spaces in a row therefore
    // leave an empty piece between them, and a comma does not split.
    for (const Case& cs : {Case{"1-ABC-123 2-DEF-456", {"1-ABC-123", "2-DEF-456"}},
                           Case{"  1-ABC-123 2-DEF-456  ", {"1-ABC-123", "2-DEF-456"}},
                           Case{"A  B", {"A", "", "B"}}, Case{"A,B", {"A,B"}}, Case{"abc", {"abc"}}})
        EXPECT_EQ(parties::plates(cs.info), cs.pieces) << cs.info.toStdString();
    // The block's own text is turned to capitals, but the number keeps its case, as the x in
    // WVW123x shows. It goes in after the colon of the chassis word with one space, which remains
    // even when the number is empty. Text without that word only changes to capitals.
    EXPECT_EQ(parties::chassisText("Wagen chassisnr: en meer", "WVW123x"), "WAGEN CHASSISNR: WVW123x EN MEER");
    EXPECT_EQ(parties::chassisText("Chassisnummer:", ""), "CHASSISNUMMER: ");
    EXPECT_EQ(parties::chassisText("chassis:", "9"), "CHASSIS: 9");
    EXPECT_EQ(parties::chassisText("Geen merkteken", "9"), "GEEN MERKTEKEN");
}

TEST(Search, CriterionByOrder)
{
    // The number order takes digits only and gives no criterion for "12a". The name is searched in
    // stripped form, so its quote disappears; the info is searched as typed, so its quote is
    // doubled to stay inside the SQL text.
    EXPECT_EQ(parties::searchCriterion(parties::kSortNr, "12"), QString("Refnr >= 12"));
    EXPECT_FALSE(parties::searchCriterion(parties::kSortNr, "12a").has_value());
    EXPECT_EQ(parties::searchCriterion(parties::kSortNaam, "o'brien"), QString("StrippedNaam >= 'OBRIEN'"));
    EXPECT_EQ(parties::searchCriterion(parties::kSortInfo, "o'b"), QString("Info >= 'o''b'"));
}

} // namespace

namespace {

TEST_P(Registers, StatementAndFullListOfOneParty)
{
    const Documents docs(c, k());
    const parties::Account a = parties::readAccount(c, k(), docs.party, false);
    const report::Table t = parties::statementTable(a, "Rekening Houder", 500);
    // invoice 1 twice (two payments, its amount once), the others once each
    ASSERT_EQ(t.rows.size(), 5);
    double documents = 0, paid = 0;
    QStringList numbers;
    for (const auto& row : t.rows) {
        documents += row[t.column("Bedrag")].toDouble();
        paid += row[t.column("Betaald")].toDouble();
        numbers << row[t.column("Factuurnr")].toString();
    }
    // The sum is 180 only because the second row of invoice 1 does not repeat its amount; with 100
    // on both rows it would be 280.
    EXPECT_DOUBLE_EQ(documents, 180.0);
    EXPECT_DOUBLE_EQ(paid, 90.0);
    EXPECT_EQ(numbers, QStringList({"3", "4", "2", "1", "1"}));
    EXPECT_EQ(parties::statementTitle(k(), true),
              k() == Kind::Klant ? "Klanten - Openstaande rekeningen" : "Leveranciers - Openstaande rekeningen");
    EXPECT_EQ(parties::statementTitle(k(), false), k() == Kind::Klant ? "Klanten - Rekeningen" : "Leveranciers - Rekeningen");

    report::Report r(reportdefs::crRekeningenPartij());
    r.setData(t);
    r.SetText("Titel", parties::statementTitle(k(), false));
    const QString text = r.toPlainText();
    EXPECT_TRUE(text.contains("Rekening Houder"));
    EXPECT_TRUE(text.contains("VOLLEDIG"));

    const qint64 key = addParty(c, k(), 600, "Volledig", "Aanhef, Adres, ISOcode, BTWnr, Woonplaats",
                                {"Firma", "Markt 1", "NL", "123", "Utrecht"});
    // The filter on the number brings the list down to the party just added, so the current row
    // must be that one whatever else the register holds.
    parties::LoadedList l = parties::loadList(c, k(), parties::kSortNr, "", *parties::filterCondition(k(), "TxtRefnr", "600"));
    ASSERT_EQ(l.rs.value(parties::reg(k()).key).toLong(), key);
    const report::Table full = parties::fullListTable(k(), parties::readParty(c, k(), key));
    ASSERT_EQ(full.rows.size(), 1);
    // The table joins fields for printing: Aanhef goes before Naam, and ISOcode before BTWnr, each
    // with one space between.
    EXPECT_EQ(full.rows[0][full.column("Naam")].toString(), "Firma Volledig");
    EXPECT_EQ(full.rows[0][full.column("Woonplaats")].toString(), "Utrecht");
    EXPECT_EQ(full.rows[0][full.column("BTWnr")].toString(), "NL 123");
}

TEST_P(Registers, TheListReadsTheGridColumnsAndAPartyIsReadWholeByItsKey)
{
    const auto& r = parties::reg(k());
    const qint64 key = addParty(c, k(), 610, "Lijst Partij", "Adres, Woonplaats, Memo", {"Kerkstraat 2", "Gent", "lang memo"});
    for (int sort : {parties::kSortNr, parties::kSortNaam, parties::kSortInfo}) {
        SCOPED_TRACE(sort);
        // The address is filtered on although the list does not return it, and "kerk" finds
        // "Kerkstraat 2" in each of the three orders.
        const parties::LoadedList l = parties::loadList(c, k(), sort, "", *parties::filterCondition(k(), "TxtAdres", "kerk"));
        QStringList columns;
        for (int i = 0; i < l.rs.fieldCount(); ++i)
            columns << l.rs.fieldName(i).toLower();     // the server folds unquoted names
        // The order of the columns is part of the check. Fields such as Adres and Memo must stay
        // out of the list; they come from readParty when one party is opened.
        EXPECT_EQ(columns, QStringList({"naam", "refnr", "strippednaam", r.key.toLower(), "info"}));
        ASSERT_EQ(l.rs.recordCount(), 1);
        EXPECT_EQ(l.rs.value(r.key).toLong(), key);
    }
    const db::Recordset whole = parties::readParty(c, k(), key);
    ASSERT_FALSE(whole.eof());
    EXPECT_EQ(whole.value("Adres").toString(), "Kerkstraat 2");
    EXPECT_EQ(whole.value("Memo").toString(), "lang memo");
    EXPECT_EQ(whole.value("Refnr").toLong(), 610);
    EXPECT_TRUE(whole.value("LandCode").isNull());            // the joins come along
    // An unknown key gives an empty recordset, not an error, so callers have to test eof before
    // they read a value.
    EXPECT_TRUE(parties::readParty(c, k(), key + 1000).eof());
}

// The info order puts the customers without an info first, on either engine.
TEST_P(Registers, TheInfoOrderPutsCustomersWithoutInfoFirst)
{
    if (k() != Kind::Klant)
        return;                                 // suppliers have no info order
    // The rows are added as B, none, A, so neither the order of entry nor that by number can pass
    // for the expected 632, 633, 631.
    addParty(c, k(), 631, "Met B", "Info", {"B-info"});
    addParty(c, k(), 632, "Zonder");
    addParty(c, k(), 633, "Met A", "Info", {"A-info"});
    parties::LoadedList l = parties::loadList(c, k(), parties::kSortInfo, "", {});
    QList<qint64> order;
    // Parties the dossier already holds are skipped by their number, so the check does not depend
    // on how many there are.
    for (l.rs.moveFirst(); !l.rs.eof(); l.rs.moveNext())
        if (l.rs.value("Refnr").toLong() > 630)
            order << l.rs.value("Refnr").toLong();
    EXPECT_EQ(order, QList<qint64>({632, 633, 631}));
}

TEST_P(Registers, NumberPlateBlocksWithTheirTextInOneStep)
{
    // Three states are told apart: no standard block gives an empty result, a block without its
    // text is an error, and a complete block returns its text.
    EXPECT_FALSE(parties::standardBlock(c).has_value());
    const qint64 car = insert(c, "INSERT INTO Tekstblokken (Code) VALUES ('CAR')");
    EXPECT_THROW(parties::standardBlock(c), db::Error);          // a block without its text
    // Only the first ? is a parameter. The one inside the quotes belongs to the text, which is why
    // a single value is bound.
    c.execute("INSERT INTO TekstblokOmschrijvingen (TekstblokkenID, TalenID, Omschrijving) VALUES (?, 1, 'Wagen chassis: ?')", {car});
    const auto s = parties::standardBlock(c);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->text, "Wagen chassis: ?");
    const std::optional<qint64> made = parties::createBlock(c, "CAR1-ABC-123", parties::chassisText(s->text, "X9"));
    ASSERT_TRUE(made.has_value());
    const qint64 id = *made;
    EXPECT_TRUE(parties::blockExists(c, "CAR1-ABC-123"));
    // A second one of the code, as another workstation would make it after its own look: none.
    EXPECT_FALSE(parties::createBlock(c, "CAR1-ABC-123", QStringLiteral("Ander")).has_value());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM Tekstblokken WHERE Code = 'CAR1-ABC-123'").toLong(), 1);
    // The first text is still there, not "Ander". The ? of the standard text is kept and stands
    // behind the inserted number X9.
    EXPECT_EQ(c.scalar("SELECT Omschrijving FROM TekstblokOmschrijvingen WHERE TekstblokkenID = ?", {id}).toString(),
              "WAGEN CHASSIS: X9 ?");
}

} // namespace
