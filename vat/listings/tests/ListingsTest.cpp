/*
 * Checks the listings from database rows to the bytes on disk. The worked books are read into
 * rows, turned into fixed-width records and written, and the file is compared with records
 * assembled here by hand. Other tests skip the database and pass hand-made rows and identities
 * straight to the record builders, to reach refusals, odd blanks and rounding. The last test
 * exports Intrastat lines to a separate database file and reads that back over a connection of its
 * own. Tests that expect a refusal also look at its message or at the file left behind.
 */
#include "core/posting/Faults.h"
#include "platform/db/Error.h"
#include "schema/sidedb/SideDatabases.h"
#include "vat/listings/Intrastat.h"
#include "vat/listings/ListingFiles.h"
#include "vat/listings/tests/Cases.h"

#include <QFile>
#include <algorithm>
#include <functional>

namespace {

using namespace vat::listings;

// Globals are reset on both sides of a test, so it neither inherits settings nor leaves them to
// the next one. Faults are disarmed as well, in case a test ends early with one still set.
class Listings : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
};

// Fixed-width fields for the expected records, written apart from the writer.
QString L(const QString& t, int w) { return t.leftJustified(w, QLatin1Char(' '), true); }
// Unlike L, this does not cut: a value wider than its field makes the record too long, and the
// length check in fileBytes reports it.
QString R(const QString& t, int w) { return t.rightJustified(w, QLatin1Char(' ')); }
QString B(int w) { return QString(w, QLatin1Char(' ')); }

// Joins the records as the file should hold them: Latin-1, with CR LF after each one, the last
// included. The length check compares characters before the conversion, so a wrong width in the
// expected text shows up as itself and not only as differing bytes.
QByteArray fileBytes(const QStringList& lines)
{
    QByteArray b;
    for (const QString& l : lines) {
        EXPECT_EQ(l.size(), 128) << l.toStdString();
        b += l.toLatin1() + "\r\n";
    }
    return b;
}

// A file that cannot be opened gives the same empty result as an empty file, so compare it with
// content that is known not to be empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(Listings, CustomerListingRowsAndMissingNumbers)
{
    testsupport::FileDossier d;
    listtest::customerListingOf2024(d);
}

TEST_F(Listings, IntraListingRows)
{
    testsupport::FileDossier d;
    listtest::intraListingOfQuarter(d);
}

TEST_F(Listings, BtwlistFileOfTheWorkedYear)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    listtest::Books b(c);
    listtest::customerYear(b);
    const DossierIdentiteit id = DossierIdentiteit::read(c);
    const QString path = d.file(QStringLiteral("BTWLIST.TXT"));
    WriteRecords(path, BTWlistRecords(id, 2024, GetListingData(c, 2024, 250, 6), 2));

    // The widths add up to the record length: 6 + 32 + 24 + 27 + 1 + 10 + 20 + 5 + 3 = 128.
    const QString head = QStringLiteral("000000") + L("Boekhouding Janssens BV", 32) + L("Kerkstraat 1", 24) + L("9000 Gent", 27) +
                         "B" + "0999888777" + B(20) + "E2024" + B(3);
    // Amounts are passed in cents and right-aligned in 10 positions each: a turnover of 1250 is
    // "125000", a VAT of 262.5 is "26250".
    auto detail = [](const char* nr, const char* btwnr, const char* omzet, const char* btw) {
        return QString::fromLatin1(nr) + B(83) + "B" + L(btwnr, 10) + R(omzet, 10) + R(btw, 10) + B(8);
    };
    // The trailer adds up the seven customers, the negative one included: 1250 + 250 - 100 + 300 +
    // 300 + 400 + 1234.56 = 3634.56, written as 363456, and 262.5 - 21 = 241.5, written as 24150.
    const QStringList expected = {
        head,
        detail("000001", "0123456789", "125000", "26250"),
        detail("000002", "0200000001", "25000", "0"),
        detail("000003", "0400000001", "-10000", "-2100"),
        detail("000004", "0500000001", "30000", "0"),
        detail("000005", "0600000001", "30000", "0"),
        detail("000006", "0700000001", "40000", "0"),
        detail("000007", "0800000001", "123456", "0"),
        QStringLiteral("999999") + R("363456", 16) + R("24150", 16) + B(51) + "B" + "0999888777" + B(28),
    };
    EXPECT_EQ(readAll(path), fileBytes(expected));
}

TEST_F(Listings, IntralistFileOfTheWorkedQuarter)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    listtest::Books b(c);
    listtest::intraQuarter(b);
    const QString path = d.file(QStringLiteral("INTRALIST.TXT"));
    // The quarter lists two customers without country code or number: the file waits for them.
    QVector<IntraRij> rows = SelectKwartaallisting(c, QDate(2024, 4, 1), QDate(2024, 6, 1));
    // Building the records must throw before anything is written. The message names Zonder land
    // because its empty country code sorts it before Spanje SL, and the first incomplete row ends
    // the work.
    try {
        IntralistRecords(DossierIdentiteit::read(c), QDate(2024, 4, 1), QDate(2024, 6, 1), rows, 2, QStringLiteral("dd-MM-yyyy"));
        ADD_FAILURE() << "written without Zonder land and Spanje SL";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Klant Zonder land heeft geen landcode"));
    }
    // With the incomplete customers taken out, the same rows must be accepted.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const IntraRij& r) { return r.ontbreekt(); }), rows.end());
    WriteRecords(path, IntralistRecords(DossierIdentiteit::read(c), QDate(2024, 4, 1), QDate(2024, 6, 1), rows, 2, QStringLiteral("dd-MM-yyyy")));
    // Country, ten digits and two blanks: 14 positions, the same in header and trailer.
    const QString aangever = QStringLiteral("BE0999888777  ");
    // The fields up to the kind letter take 6 + 32 + 24 + 28 + 2 + 12 + 1 = 105 positions. The
    // amount and its blanks share the other 23, so the record stays at 128 whichever way the
    // amount is aligned.
    auto detail = [](const char* nr, const char* naam, const QString& adres, const char* stad, const char* iso, const char* btwnr,
                     const char* soort, const char* bedrag) {
        // A negative amount is right-aligned in 12 positions (106-117), then 11 blanks.
        const int w = bedrag[0] == '-' ? 12 : 13;
        return QString::fromLatin1(nr) + L(naam, 32) + L(adres, 24) + L(stad, 28) + iso + L(btwnr, 12) + soort + R(bedrag, w) + B(23 - w);
    };
    // The street holds a counter that runs on across tests, so it is read back instead of written
    // out here.
    const QString dieStraat = c.scalar(QStringLiteral("SELECT Adres FROM Klanten WHERE Naam = 'Duits GmbH'")).toString();
    const QString alphaStraat = c.scalar(QStringLiteral("SELECT Adres FROM Klanten WHERE Naam = 'Alpha SARL'")).toString();
    const QString nlStraat = c.scalar(QStringLiteral("SELECT Adres FROM Klanten WHERE Naam = 'Nederland BV'")).toString();
    // Six rows become four records. Alpha and Beta share a number and merge into 100 + 50 = 150
    // under the name and address of Alpha, the first of them; Italia, whose lines cancel to 0,
    // gets none. The trailer holds -5.25 + 150 + 1000 + 200 = 1344.75 as 134475, and the count 4.
    const QStringList expected = {
        QStringLiteral("000000") + L("Boekhouding Janssens BV", 32) + L("Kerkstraat 1", 24) + L("9000 Gent", 28) + aangever + " " +
            "01-04-2024 01-06-2024E" + B(1),
        detail("000001", "Duits GmbH", dieStraat, "Berlin", "DE", "111222333", "L", "-525"),
        detail("000002", "Alpha SARL", alphaStraat, "Paris", "FR", "12345678901", "L", "15000"),
        detail("000003", "Nederland BV", nlStraat, "Amsterdam", "NL", "123456789B01", "L", "100000"),
        detail("000004", "Nederland BV", nlStraat, "Amsterdam", "NL", "123456789B01", "S", "20000"),
        QStringLiteral("999999") + B(84) + aangever + " " + R("134475", 13) + "000004" + B(4),
    };
    EXPECT_EQ(readAll(path), fileBytes(expected));
    // The negative amount ends in position 117, a positive one in 118; the total keeps 13 either way.
    EXPECT_EQ(readAll(path).split('\n').value(1).mid(105, 13), QByteArray("        -525 "));
    EXPECT_EQ(readAll(path).split('\n').value(2).mid(105, 13), QByteArray("        15000"));
}

// A customer of the listing without country code or VAT number stops the file, naming him;
// numbers and names pasted with blanks of every kind give the bytes of their plain typing.
TEST_F(Listings, IntralistTakesNoCustomerWithoutNumberAndNoStrayBlank)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    listtest::Books b(c);
    const DossierIdentiteit id = DossierIdentiteit::read(c);
    // Each row gets an address with a sharp s and a no-break space, so the address field is tested
    // along with the name and number. The kind is left at its default, which the file shows as L.
    auto rij = [](const QString& naam, const QString& iso, const QString& btwnr, double bedrag) {
        IntraRij r;
        r.naam = naam;
        r.adres = QStringLiteral("Hauptstra\u00dfe\u00a01");
        r.woonpl = QStringLiteral("Berlin");
        r.iso = iso;
        r.btwnr = btwnr;
        r.bedrag = bedrag;
        return r;
    };
    // A complete row placed before the incomplete one: a single bad customer must refuse the whole
    // listing, not just drop out of it.
    const IntraRij goed = rij(QStringLiteral("Goed GmbH"), QStringLiteral("DE"), QStringLiteral("111222333"), 12.5);
    // Blanks count as nothing, the zero-width space included, and so do separators and a country
    // prefix with no number after it. A middle dot is neither blank nor separator here: it is
    // refused, and the message quotes the number with its country in front.
    const struct {
        const char* iso;
        const char* btwnr;
        const char* message;
    } missing[] = {
        {"", "123456789", "Klant Weg BV heeft geen landcode"},
        {"\u00a0 ", "123456789", "Klant Weg BV heeft geen landcode"},
        {"\u200b", "123456789", "Klant Weg BV heeft geen landcode"},
        {"NL", "", "Klant Weg BV heeft geen BTW-nummer"},
        {"NL", "\u00a0\u2009.-", "Klant Weg BV heeft geen BTW-nummer"},
        {"NL", "NL\u3000", "Klant Weg BV heeft geen BTW-nummer"},
        {"NL", "8123\u00b745", "Het BTW-nummer \"NL8123\u00b745\" van klant Weg BV bevat een teken dat geen cijfer of letter is"},
    };
    for (const auto& m : missing) {
        SCOPED_TRACE(m.message);
        // The literals hold characters of several bytes, so they are read as UTF-8; fromLatin1
        // would turn each byte into a character of its own.
        const QVector<IntraRij> rows{goed, rij(QStringLiteral("Weg BV"), QString::fromUtf8(m.iso), QString::fromUtf8(m.btwnr), 40)};
        try {
            IntralistRecords(id, QDate(2024, 4, 1), QDate(2024, 6, 1), rows, 2, QStringLiteral("dd-MM-yyyy"));
            ADD_FAILURE() << "written";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.description(), QString::fromUtf8(m.message));
        }
    }

    // Pasted: no-break, thin, narrow, medium mathematical and ideographic spaces, a tab.
    const QVector<IntraRij> pasted{
        rij(QStringLiteral("Duits\u00a0GmbH\tBerlin"), QStringLiteral("DE"), QStringLiteral("DE\u00a0111\u00a0222\u00a0333"), 12.5),
        rij(QStringLiteral("Dutch\u2009BV"), QStringLiteral("nl"), QStringLiteral("\u30008123\u202f45\u205f678\u2007B01\t"), 7.25),
    };
    const QString path = d.file(QStringLiteral("INTRALIST.TXT"));
    WriteRecords(path, IntralistRecords(id, QDate(2024, 4, 1), QDate(2024, 6, 1), pasted, 2, QStringLiteral("dd-MM-yyyy")));
    const QByteArray bytes = readAll(path);
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 5);                    // header, two customers, trailer, and nothing after the last CR LF
    // Inside a name the no-break space and the tab each become one plain blank, where in a number
    // they vanish.
    EXPECT_EQ(lines[1].mid(6, 32), QByteArray("Duits GmbH Berlin").leftJustified(32, ' '));
    // The sharp s is the single byte DF in Latin-1. The literal is split after it because the e
    // that follows would otherwise be read as part of the hex escape.
    EXPECT_EQ(lines[1].mid(38, 24), QByteArray("Hauptstra\xdf" "e 1").leftJustified(24, ' '));
    // Positions 91 to 105: two for the country, twelve for the number and one for the kind. The DE
    // typed in front of the number is not repeated in its field.
    EXPECT_EQ(lines[1].mid(90, 15), QByteArray("DE111222333   L"));
    EXPECT_EQ(lines[2].mid(6, 32), QByteArray("Dutch BV").leftJustified(32, ' '));
    // The lower-case country comes out in capitals, and the cleaned number fills its twelve
    // positions exactly, leaving no blank before the L.
    EXPECT_EQ(lines[2].mid(90, 15), QByteArray("NL812345678B01L"));
    // Printable bytes only, line ends apart: no 0xA0, no tab, no "?" for a character the code page lacks.
    for (int i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed, which would make the byte DF negative and fail the comparison
        // with 0x20.
        const uchar ch = uchar(bytes[i]);
        if (ch == '\r' || ch == '\n')
            continue;
        EXPECT_TRUE(ch >= 0x20 && ch != 0x7F && ch != 0xA0 && ch != '?') << "byte " << i << ": " << int(ch);
    }
}

TEST_F(Listings, EmptyListingsStillGetTheirTrailer)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    listtest::Books b(c);
    const DossierIdentiteit id = DossierIdentiteit::read(c);
    // No customers still means two records, header and trailer.
    const QStringList btw = BTWlistRecords(id, 2024, {}, 2);
    ASSERT_EQ(btw.size(), 2);
    // Empty totals are written as a right-aligned 0, not as blanks.
    EXPECT_EQ(btw[1], QStringLiteral("999999") + R("0", 16) + R("0", 16) + B(51) + "B0999888777" + B(28));
    const QStringList intra = IntralistRecords(id, QDate(2024, 4, 1), QDate(2024, 4, 1), {}, 2, QStringLiteral("dd-MM-yyyy"));
    ASSERT_EQ(intra.size(), 2);
    // The record count is padded with zeros to six digits, also when it is 0.
    EXPECT_EQ(intra[1], QStringLiteral("999999") + B(84) + "BE0999888777   " + R("0", 13) + "000000" + B(4));
}

TEST_F(Listings, TooWideValuesRefuseTheFileAndKeepThePreviousOne)
{
    // An identity filled in by hand, with no database behind it. The null flags are set apart from
    // the texts, so they have to be cleared along with filling these in.
    DossierIdentiteit id;
    id.gevonden = true;
    id.naam = QStringLiteral("D");
    id.adres = id.woonplaats = QStringLiteral("x");
    id.iso = QStringLiteral("BE");
    id.btwnr = QStringLiteral("0999888777");
    id.naamNull = id.adresNull = id.woonplaatsNull = id.isoNull = id.btwnrNull = false;
    // One refused listing: a label for the trace, its rows, and the part of the message that must
    // name the field and the customer or number concerned.
    struct Case {
        const char* what;
        QVector<KlantRij> rows;
        const char* named;
    };
    // The limits apply to the text in cents, sign included: 100000000.00 becomes 10000000000, 11
    // digits for a field of 10, and -10000000.00 becomes -1000000000, which is 11 positions with
    // its minus. Blanks are dropped before a number is measured, so "0123 456 789 0" still counts
    // as 11 digits.
    const Case cases[] = {
        {"turnover of 10 digits and more", {{"BE", "0123456789", 100000000.00, 0, "Aerts"}}, "Omzet van BTW-nummer 0123456789"},
        {"VAT of 11 positions", {{"BE", "0123456789", 1, -10000000.00, "Aerts"}}, "BTW van BTW-nummer 0123456789"},
        {"customer number of 11 digits", {{"BE", "01234567890", 300, 0, "Aerts"}}, "BTW-nummer van klant Aerts \"01234567890\""},
        {"11 digits once the blanks go", {{"BE", "0123 456 789 0", 300, 0, "Baert"}}, "BTW-nummer van klant Baert"},
        // The Intervat file refuses a Belgian number that is not ten digits; so do the files.
        {"customer number of nine digits", {{"BE", "012345678", 300, 0, "Ceulemans"}},
         "BTW-nummer van klant Ceulemans \"012345678\" is geen Belgisch nummer van tien cijfers"},
    };
    testsupport::TempFolder folder;
    const QString path = folder.file(QStringLiteral("BTWLIST.TXT"));
    // A valid file has to stand there first, or the comparison after each refusal would prove
    // nothing about keeping it.
    WriteRecords(path, BTWlistRecords(id, 2024, {}, 2));
    const QByteArray before = readAll(path);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        try {
            // The records are built as an argument, so a refusal while building them comes before
            // WriteRecords has started.
            WriteRecords(path, BTWlistRecords(id, 2024, k.rows, 2));
            ADD_FAILURE() << "written";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(k.named))) << e.description().toStdString();
        }
        // Checked after each case, since each one writes to the same path.
        EXPECT_EQ(readAll(path), before);
    }
    IntraRij wide;
    wide.iso = QStringLiteral("NL");
    wide.btwnr = QStringLiteral("NL 1234.5678.9012.3");   // 13 once the prefix and the dots go
    wide.bedrag = 1;
    // Thirteen characters do not fit the twelve of the number field; the value is refused, not
    // cut.
    EXPECT_THROW(IntralistRecords(id, QDate(2024, 4, 1), QDate(2024, 4, 1), {wide}, 2, QStringLiteral("dd-MM-yyyy")), db::Error);
    // Changed only now, because the cases above need a valid declarant to get as far as their
    // customer. Without prefix and dots this leaves nine digits, 047712345.
    id.btwnr = QStringLiteral("BE 0477.123.45");
    // Both record builders must refuse the declarant with the same words, quoting the number as it
    // was typed. The lambdas hold the identity by reference and so see the number just set.
    for (const auto& write : {std::function<void()>([&] { BTWlistRecords(id, 2024, {}, 2); }),
                              std::function<void()>([&] { IntralistRecords(id, QDate(2024, 4, 1), QDate(2024, 4, 1), {}, 2, QStringLiteral("dd-MM-yyyy")); })}) {
        try {
            write();
            ADD_FAILURE() << "written";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.description(), QStringLiteral("BTW-nummer van het dossier \"BE 0477.123.45\" is geen Belgisch nummer van tien cijfers"));
        }
    }
    id.btwnrNull = true;
    EXPECT_THROW(BTWlistRecords(id, 2024, {}, 2), db::Error);
}

// The declarant's country in the intra-community file: the program's own "B" is Belgium, its
// ten digits checked as such; a code of blanks is none and refuses the file.
TEST_F(Listings, DeclarantCountryOfTheIntraListing)
{
    DossierIdentiteit id;
    id.gevonden = true;
    id.naam = QStringLiteral("D");
    id.adres = id.woonplaats = QStringLiteral("x");
    id.btwnr = QStringLiteral("0999.888.777");
    id.naamNull = id.adresNull = id.woonplaatsNull = id.isoNull = id.btwnrNull = false;
    // Case, blanks, a zero-width space and a byte order mark around the code make no difference. A
    // code of nothing but such characters counts as not filled in.
    const struct {
        const char* iso;
        const char* declarant;          // positions 91-104, or the refusal
    } cases[] = {
        {"BE", "BE0999888777  "},
        {"B", "BE0999888777  "},
        {"b\u00a0", "BE0999888777  "},
        {"B\u200b", "BE0999888777  "},
        {"\ufeffbe", "BE0999888777  "},
        {" ", "De landcode van het dossier is niet ingevuld"},
        {"\u00a0", "De landcode van het dossier is niet ingevuld"},
        {"\u200b", "De landcode van het dossier is niet ingevuld"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.iso);
        id.iso = QString::fromUtf8(k.iso);
        // The second column serves both outcomes: records that come back are compared with it at
        // positions 91 to 104, a refusal by its message. A blank code that was accepted would fail
        // too, as no 14 positions can equal the longer message.
        try {
            const QStringList records = IntralistRecords(id, QDate(2024, 4, 1), QDate(2024, 6, 1), {}, 2, QStringLiteral("dd-MM-yyyy"));
            ASSERT_EQ(records.size(), 2);
            EXPECT_EQ(records[0].mid(90, 14), QString::fromUtf8(k.declarant));
            // Header and trailer must name the same declarant.
            EXPECT_EQ(records[1].mid(90, 14), QString::fromUtf8(k.declarant));
        } catch (const db::Error& e) {
            EXPECT_EQ(e.description(), QString::fromUtf8(k.declarant));
        }
    }
    // The short code gets the same check on ten digits as BE does: 099988877 has nine, so it is
    // refused.
    id.iso = QStringLiteral("B");
    id.btwnr = QStringLiteral("0999.888.77");
    EXPECT_THROW(IntralistRecords(id, QDate(2024, 4, 1), QDate(2024, 6, 1), {}, 2, QStringLiteral("dd-MM-yyyy")), db::Error);
}

// A customer's 0,10 and 0,70 add up, in binary, to just under 0,80: the files round the sum to
// its 80 cents, never cut it to 79.
TEST_F(Listings, AmountsAreRoundedToTheirCentsNotCut)
{
    DossierIdentiteit id;
    id.gevonden = true;
    id.naam = id.adres = id.woonplaats = QStringLiteral("x");
    id.iso = QStringLiteral("BE");
    id.btwnr = QStringLiteral("0999888777");
    id.naamNull = id.adresNull = id.woonplaatsNull = id.isoNull = id.btwnrNull = false;
    // The sum is a little under 0.80, so times 100 and cut it would give 79.
    const double tenths = 0.10 + 0.70;
    // The same value serves as turnover and VAT, so both columns and both totals are tested at
    // once.
    const QStringList btw = BTWlistRecords(id, 2024, {{"BE", "0123456789", tenths, tenths, "Aerts"}}, 2);
    ASSERT_EQ(btw.size(), 3);             // the dossier, the customer, the totals
    EXPECT_TRUE(btw[1].contains(QStringLiteral("0123456789") + R("80", 10) + R("80", 10))) << btw[1].toStdString();
    EXPECT_TRUE(btw[2].contains(R("80", 16) + R("80", 16))) << btw[2].toStdString();

    IntraRij a;
    a.klantenID = 7;
    a.naam = QStringLiteral("Dupont");
    a.adres = QStringLiteral("Rue 1");
    a.woonpl = QStringLiteral("Lille");
    a.iso = QStringLiteral("FR");
    a.btwnr = QStringLiteral("12345678901");
    a.bedrag = 0.10;
    // Same customer, number and kind, so the two rows fall into one record. Here the adding of
    // 0.10 and 0.70 happens while the records are built, not in the test.
    IntraRij b = a;
    b.bedrag = 0.70;
    const QStringList intra = IntralistRecords(id, QDate(2024, 4, 1), QDate(2024, 4, 1), {a, b}, 2, QStringLiteral("dd-MM-yyyy"));
    ASSERT_EQ(intra.size(), 3);           // one record for the two lines
    EXPECT_TRUE(intra[1].contains(QStringLiteral("L") + R("80", 13))) << intra[1].toStdString();
    // The trailer counts records, not rows: two rows, count 000001.
    EXPECT_TRUE(intra[2].contains(R("80", 13) + "000001")) << intra[2].toStdString();
}

// One exported line as read back. The null flags stand beside the texts because the export leaves
// some fields null and others empty, and the test has to tell these apart.
struct IntrastatRij {
    QString goederencode, referentienr, landVanOorsprong, btwnr;
    bool referentieNull, landNull;
    double nettomassa;
    qint64 factuurwaarde;
    bool valutaNull;
};

// Opens the exported file as a SQLite database, whatever its extension, over a separate
// connection. The order by goods code and VAT number gives the rows the fixed positions that the
// test relies on.
QVector<IntrastatRij> intrastatRows(const QString& path, const QString& table)
{
    db::Connection c(QStringLiteral("PROVIDER=SQLite; Data Source=") + path + ";");
    db::Recordset rs = c.query(QStringLiteral("SELECT Goederencode, Referentienr, LandVanOorsprong, BTWnr, Nettomassa, Factuurwaarde, "
                                              "Bedrag_valuta FROM %1 ORDER BY Goederencode, BTWnr").arg(table));
    QVector<IntrastatRij> out;
    for (; !rs.eof(); rs.moveNext())
        out << IntrastatRij{rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toString(),
                            rs.value(1).isNull(), rs.value(2).isNull(), rs.value(4).toDouble(), rs.value(5).toLong(), rs.value(6).isNull()};
    return out;
}

TEST_F(Listings, IntrastatExportGroupsFlowsAndKeepsThePreviousExportOnFailure)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    listtest::Books b(c);
    // Inserts a bare purchase or sales document. Only its booking month matters to the test: the
    // month places its lines inside or outside the exported range.
    auto master = [&](const char* table, const char* month) {
        return c.insertReturningKey(QStringLiteral("INSERT INTO %1 (DagboekenID, BoekmaandenID, Factuurnr, Bedrag, Soort) VALUES (?, ?, ?, 0, 'F')")
                                        .arg(QLatin1String(table)),
                                    {b.dagboek, b.maand.value(QLatin1String(month)), ++b.nr});
    };
    // Writes one Intrastat line. A dispatch hangs on a sales document and has two more columns,
    // country of origin and VAT number; an arrival hangs on a purchase document and ignores the
    // btwnr argument. The extra columns, their values and the parameter list all depend on the
    // same flag and must change together.
    auto line = [&](const char* table, qint64 doc, const char* code, double massa, qint64 waarde, double valuta,
                    const db::Value& ref, const db::Value& btwnr) {
        const QString t = QLatin1String(table);
        const QString key = t == QLatin1String("Aankomst") ? QStringLiteral("InkoopboekMasterID") : QStringLiteral("VerkoopboekMasterID");
        const bool dispatch = t == QLatin1String("Verzending");
        c.execute(QStringLiteral("INSERT INTO %1 (%2, Goederencode, Valuta, Partnerland, Vervoerswijze, AardTransactie, Nettomassa, Eenheden, "
                                 "Factuurwaarde, Bedrag_valuta, Referentienr, Leveringsvoorwaarden, Gewest%3) VALUES "
                                 "(?, ?, 'EUR', 'NL', 3, 1, ?, 1, ?, ?, ?, 'EXW', '2'%4)")
                      .arg(t, key, dispatch ? QStringLiteral(", LandVanOorsprong, BTWnr") : QString(),
                           dispatch ? QStringLiteral(", NULL, ?") : QString()),
                  dispatch ? db::Params{doc, code, massa, waarde, valuta, ref, btwnr} : db::Params{doc, code, massa, waarde, valuta, ref});
    };
    const qint64 inkoop = master("InkoopboekMaster", "2024-04");
    line("Aankomst", inkoop, "84713000", 10, 100, 0, "R1", {});
    line("Aankomst", inkoop, "84713000", 5, 50, 0, "R1", {});              // same keys: one group
    // A negative arrival is exported as a dispatch with its signs turned: -4 and -40 come back as
    // 4 and 40 under 85000000.
    line("Aankomst", inkoop, "85000000", -4, -40, -40, db::Value::null(), {}); // credit note: the other flow
    line("Aankomst", master("InkoopboekMaster", "2024-03"), "99999999", 1, 1, 1, "R9", {});  // outside the range
    const qint64 verkoop = master("VerkoopboekMaster", "2024-05");
    // Nothing but a mass: a line with zero value and no reference must still be exported.
    line("Verzending", verkoop, "11111111", 2, 0, 0, db::Value::null(), db::Value::null());
    line("Verzending", verkoop, "22222222", 1, 10, 10, "V1", "NL1");
    // Same goods code and reference as the line before, but another VAT number, so the two stay
    // separate rows.
    line("Verzending", verkoop, "22222222", 1, 10, 10, "V1", QStringLiteral("nl\u00a02\t"));  // pasted: written without its blanks

    const QString path = d.file(QStringLiteral("Intrastat.mdb"));
    // The first export has to create the file itself.
    ASSERT_FALSE(QFile::exists(path));
    const IntrastatResultaat r = ExportIdep(c, path, QDate(2024, 4, 1), QDate(2024, 6, 1));
    // One arrival, from the two lines of 84713000. The four dispatches are 11111111, 22222222 for
    // NL1 and for NL2, and the credit note that changed flow.
    EXPECT_EQ(r.aankomsten, 1);
    EXPECT_EQ(r.verzendingen, 4);
    const QVector<IntrastatRij> aankomst = intrastatRows(path, QStringLiteral("Aankomst"));
    ASSERT_EQ(aankomst.size(), 1);
    EXPECT_EQ(aankomst[0].goederencode, QStringLiteral("84713000"));
    // The merged lines: 10 + 5 of mass, and 100 + 50 of value below.
    EXPECT_DOUBLE_EQ(aankomst[0].nettomassa, 15);
    EXPECT_EQ(aankomst[0].factuurwaarde, 150);
    EXPECT_TRUE(aankomst[0].valutaNull);                       // a zero currency amount stays empty
    const QVector<IntrastatRij> verzending = intrastatRows(path, QStringLiteral("Verzending"));
    ASSERT_EQ(verzending.size(), 4);
    EXPECT_EQ(verzending[0].goederencode, QStringLiteral("11111111"));
    EXPECT_EQ(verzending[0].factuurwaarde, 0);
    EXPECT_FALSE(verzending[0].referentieNull);                // a dispatch gets empty texts
    EXPECT_FALSE(verzending[0].landNull);
    EXPECT_EQ(verzending[1].btwnr, QStringLiteral("NL1"));
    EXPECT_EQ(verzending[2].btwnr, QStringLiteral("NL2"));
    EXPECT_EQ(verzending[3].goederencode, QStringLiteral("85000000"));
    EXPECT_DOUBLE_EQ(verzending[3].nettomassa, 4);
    EXPECT_EQ(verzending[3].factuurwaarde, 40);
    EXPECT_TRUE(verzending[3].referentieNull);                 // from an arrival: kept missing
    EXPECT_TRUE(verzending[3].landNull);

    // The export is broken off at three named steps. May alone holds no arrivals and three
    // dispatches, so finding 1 and 4 again proves that the earlier export is untouched and not
    // merely rewritten.
    for (const char* step : {"Intrastat.Leegmaken", "Intrastat.Verzending", "commit"}) {
        SCOPED_TRACE(step);
        engine::faults::Scoped fault(QString::fromLatin1(step));
        EXPECT_THROW(ExportIdep(c, path, QDate(2024, 5, 1), QDate(2024, 5, 1)), db::Error);
        EXPECT_EQ(intrastatRows(path, QStringLiteral("Aankomst")).size(), 1);
        EXPECT_EQ(intrastatRows(path, QStringLiteral("Verzending")).size(), 4);
    }
    // A reversed range finds nothing, which is not a failure: the export succeeds and replaces the
    // earlier contents with empty tables.
    const IntrastatResultaat none = ExportIdep(c, path, QDate(2024, 6, 1), QDate(2024, 4, 1));
    EXPECT_EQ(none.aankomsten + none.verzendingen, 0);
    EXPECT_TRUE(intrastatRows(path, QStringLiteral("Verzending")).isEmpty());
}

} // namespace
