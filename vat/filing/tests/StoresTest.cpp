/*
 * Checks how VAT declarations are stored, browsed, written as XML and handed to an external tool,
 * by running the stores and reading the result back with SQL. Most tests use the Filing fixture:
 * dossier->connect() opens the books that supply the figures, and side(...) opens the database
 * that receives one kind of declaration. A store takes its surroundings from Omgeving::huidig, so
 * the tests change the Dossier row first and store afterwards. Refusals arrive as Weigering with a
 * Dutch text and title, failures of the database as db::Error, and the tests keep the two apart.
 * Many expected texts are compared literally, so a new wording in the stores must be repeated
 * here.
 */
#include "core/Connections.h"
#include "platform/db/Error.h"
#include "vat/filing/Browse.h"
#include "vat/filing/Declarant.h"
#include "vat/filing/Handover.h"
#include "vat/filing/IntervatXml.h"
#include "vat/filing/tests/Fixture.h"
#include "vat/filing/tests/Processed.h"
#include "vat/listings/tests/Listingbooks.h"

#include <QFile>

namespace {

using namespace vat::filing;
using filetest::Filing;

TEST(SplitWoonplaats, PostcodeIsTheFirstFourDigits)
{
    // Once digits are found, what stands before them is dropped, so "Gent 9000" leaves no town.
    // Spaces between digits are skipped ("9 000" is 9000), a fifth digit falls to the town ("12345
    // Stad" gives 1234 and "5 Stad"), and fewer than four digits still count as a postcode.
    const struct {
        const char* text;
        const char* postnr;
        const char* gemeente;
    } cases[] = {{"9000 Gent", "9000", "Gent"},   {"B-9000 Gent", "9000", "Gent"}, {"9000", "9000", ""},
                 {"Gent", "", "Gent"},            {"Gent 9000", "9000", ""},       {"12345 Stad", "1234", "5 Stad"},
                 {"9 000 Gent", "9000", "Gent"},  {"  1000  Brussel ", "1000", "Brussel"}, {"B-12 Dorp", "12", "Dorp"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        const auto w = SplitWoonplaats(QString::fromLatin1(k.text));
        // An ASSERT and not an EXPECT, because the lines below dereference w and must not run on
        // an empty result.
        ASSERT_TRUE(w);
        EXPECT_EQ(w->postnr, QString::fromLatin1(k.postnr));
        EXPECT_EQ(w->gemeente, QString::fromLatin1(k.gemeente));
    }
    // Blank text gives no result at all, which differs from a result with an empty postcode or
    // town.
    EXPECT_FALSE(SplitWoonplaats(QStringLiteral("   ")));
}

// A stored customer total of 0,10 + 0,70, just under 0,80 in binary, goes out as 0.80.
TEST(IntervatAmounts, AStoredSumIsRoundedToItsCentsNotCut)
{
    testsupport::TempFolder data;
    ASSERT_TRUE(sidedb::CreateIntervat(data.path()).ok());
    // The file is named .mdb but is opened by the SQLite provider; the name has to match the one
    // CreateIntervat gives the listing store.
    db::Connection c(QStringLiteral("PROVIDER=SQLite; Data Source=") + data.file(QStringLiteral("BTWlisting.mdb")) + ";");
    c.execute(QStringLiteral("INSERT INTO Aangever (BTWnr_aangever, Naam, Adres, Postnr, Gemeente, eMail, Telefoonnr, LaatsteAangifteBestand) "
                             "VALUES ('BE0455999888', 'Kantoor Claes', 'Dorp 7', '2000', 'Antwerpen', 'info@claes.be', '03 444 55 66', '')"));
    // AangeverID 1 relies on the declarant inserted just above being the first row of a fresh
    // table. BTWlistingID is set by hand so that the call to IntervatXml can ask for listing 1.
    c.execute(QStringLiteral("INSERT INTO BTWlisting (BTWlistingID, AangeverID, BTWnr, Naam, Adres, Postnr, Gemeente, eMail, Telefoonnr, "
                             "Jaar, Verwerkt, GebruikersID, Comment) VALUES (1, 1, 'BE0477123456', 'Bakkerij Peeters', 'Markt 3', '9000', "
                             "'Gent', 'bakker@peeters.be', '09 111 22 33', 2024, 0, 4, '')"));
    // The sum is bound as a parameter and not written into the SQL, so the double arrives with its
    // binary error intact. Cutting it to two decimals would give 0.79.
    const double tenths = 0.10 + 0.70;
    c.execute(QStringLiteral("INSERT INTO BTWlistingDetail (BTWlistingID, BTWnr, Omzet, BTWbedrag) VALUES (1, 'BE0123456789', ?, ?)"),
              {tenths, tenths});
    // Both ends of the range are the key of the one listing, and 4 is the GebruikersID it was
    // stored with.
    const IntervatInhoud r = IntervatXml(c, Soort::Listing, 1, 1, 4);
    ASSERT_EQ(r.geschreven, 1) << r.geweigerd.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(r.xml.contains("<ns2:TurnOver>0.80</ns2:TurnOver>")) << r.xml.toStdString();
    EXPECT_TRUE(r.xml.contains("<ns2:VATAmount>0.80</ns2:VATAmount>"));
    // With a single detail line the totals must equal that line, so they have to be rounded in the
    // same way.
    EXPECT_TRUE(r.xml.contains("TurnOverSum=\"0.80\" VATAmountSum=\"0.80\""));
}

// A customer year and an intra-Community quarter, declared under a VAT number.
void listedYear(db::Connection& books, listtest::Books& b)
{
    listtest::customerYear(b);
    listtest::intraQuarter(b);
    // The listing stores refuse a dossier without a VAT number. The number is written without its
    // country code, and the update has no WHERE, so it reaches every row of Dossier.
    books.execute(QStringLiteral("UPDATE Dossier SET BTWnr = '0477123456'"));
}

// The declarant columns the tests compare, in the order of the SELECT in aangeverOf, which fills
// them by position.
struct Aangever {
    QString btwnr, naam, postnr, gemeente, laatste;
};

// Reads the row with the lowest key. An empty table gives empty fields and no failure, so a test
// that expects a row has to compare at least one filled field.
Aangever aangeverOf(db::Connection& s)
{
    db::Recordset r = s.query(QStringLiteral("SELECT BTWnr_aangever, Naam, Postnr, Gemeente, LaatsteAangifteBestand FROM Aangever ORDER BY AangeverID"));
    return r.eof() ? Aangever{} : Aangever{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                                           r.value(4).toString()};
}

// UpdateAangever has three outcomes: complete accountant data overwrite the first row, incomplete
// data leave an existing row in place, and incomplete data without a row to fall back on are
// refused. The steps below depend on each other, since each starts from the rows the previous one
// left.
TEST_F(Filing, DeclarantIsRefreshedFromTheAccountantOrKeptWhenIncomplete)
{
    db::Connection s = side(Soort::Aangifte);
    db::Connection main = dossier->connect();
    const qint32 id = UpdateAangever(s, main);
    Aangever a = aangeverOf(s);
    EXPECT_EQ(a.btwnr, QStringLiteral("BE0455999888"));
    EXPECT_EQ(a.postnr, QStringLiteral("2000"));
    EXPECT_EQ(a.gemeente, QStringLiteral("Antwerpen"));
    // The accountant's country code pasted with a zero-width space is the code without it.
    main.execute(QStringLiteral("UPDATE Dossier SET ISOcode_Boekhouder = ?"), {QStringLiteral("B\u200bE")});
    EXPECT_EQ(UpdateAangever(s, main), id);
    EXPECT_EQ(aangeverOf(s).btwnr, QStringLiteral("BE0455999888"));
    main.execute(QStringLiteral("UPDATE Dossier SET ISOcode_Boekhouder = 'BE'"));
    s.execute(QStringLiteral("UPDATE Aangever SET LaatsteAangifteBestand = 'oud.xml'"));
    // A second declarant shows that the lowest key is the one in use; the id returned below must
    // still be that of the first row.
    s.execute(QStringLiteral("INSERT INTO Aangever (Naam) VALUES ('tweede')"));
    // The empty e-mail address makes the data incomplete. The new name is there to show that
    // nothing is taken over from incomplete data, not even the fields that are filled.
    main.execute(QStringLiteral("UPDATE Dossier SET Naam_Boekhouder = 'Nieuw', eMail_Boekhouder = ''"));
    EXPECT_EQ(UpdateAangever(s, main), id);             // the first row, kept as it was
    a = aangeverOf(s);
    EXPECT_EQ(a.naam, QStringLiteral("Kantoor Claes"));
    // The name of the last file is emptied even when the rest of the row is kept. Doorsturen
    // reports the file name found in this column, so an old name left here could pass for a new
    // file.
    EXPECT_EQ(a.laatste, QString());

    // The accountant's data are still incomplete, and now there is no earlier row to keep.
    s.execute(QStringLiteral("DELETE FROM Aangever"));
    try {
        UpdateAangever(s, main);
        // Without this line the test would pass when nothing is thrown, because the checks stand
        // in the catch block.
        ADD_FAILURE() << "stored";
    } catch (const Weigering& w) {
        EXPECT_TRUE(w.tekst.startsWith(QStringLiteral("De gegevens van de boekhouder (mandataris) zijn onvolledig: het e-mailadres is niet "
                                                      "ingevuld. Er is niets opgeslagen.")))
            << w.tekst.toStdString();
        EXPECT_TRUE(w.tekst.contains(QStringLiteral("Vul de gegevens in via Hulpbestanden > Firmagegevens, kader \"Mandataris\"")))
            << w.tekst.toStdString();
    }
    // A country code of a zero-width space alone is none.
    main.execute(QStringLiteral("UPDATE Dossier SET ISOcode_Boekhouder = ?, eMail_Boekhouder = 'info@claes.be'"), {QStringLiteral("\u200b")});
    try {
        UpdateAangever(s, main);
        ADD_FAILURE() << "stored";
    } catch (const Weigering& w) {
        EXPECT_TRUE(w.tekst.startsWith(QStringLiteral("De gegevens van de boekhouder (mandataris) zijn onvolledig: de landcode van het "
                                                      "BTW-nr is niet ingevuld.")))
            << w.tekst.toStdString();
    }
}

// Builds a March 2024 return in two parallel lists of 92 places, 0 to 91, where place and box
// number agree for the numeric codes. Besides the good boxes 03 and 54 it holds a box that does
// not exist (65), a code that is no number (AV) and an amount that is no number (abc). Tests that
// change a box must set the same place in both lists.
AangifteInvoer maart(const QString& d54 = QStringLiteral("1000,50"))
{
    AangifteInvoer in;
    for (int i = 0; i <= 91; ++i) {
        in.rooster << QString();
        in.bedrag << QString();
    }
    auto put = [&](int i, const char* code, const QString& amount) {
        in.rooster[i] = QString::fromLatin1(code);
        in.bedrag[i] = amount;
    };
    put(3, "03", QStringLiteral("5000"));
    put(54, "54", d54);
    put(65, "65", QStringLiteral("12,5"));
    put(70, "AV", QStringLiteral("7"));
    put(72, "72", QStringLiteral("abc"));
    // A period is given by the first day of its first and of its last month, so a single month has
    // both dates equal and April to June runs from 1 April to 1 June.
    in.van = in.tot = QDate(2024, 3, 1);
    in.comment = QStringLiteral("maart");
    return in;
}

struct Rij {
    qint64 id, maand, kwartaal, jaar;
    db::Value d3, d54;
};

// Rows come back in order of key, which lets the tests take rows[2] for the last one stored. The
// fields of Rij are filled by position, so the SELECT and the struct must keep the same order.
QVector<Rij> aangiften(db::Connection& s)
{
    QVector<Rij> out;
    for (db::Recordset r = s.query(QStringLiteral("SELECT BTWaangifteID, Maand, Kwartaal, Jaar, D3, D54 FROM BTWaangifte ORDER BY BTWaangifteID"));
         !r.eof(); r.moveNext())
        out << Rij{r.value(0).toLong(), r.value(1).toLong(), r.value(2).toLong(), r.value(3).toLong(), r.value(4), r.value(5)};
    return out;
}

TEST_F(Filing, VatReturnStoreReplacesTheUnprocessedRowOfItsPeriod)
{
    const Omgeving o = Omgeving::huidig(Soort::Aangifte, 4);
    Opgeslagen first = StoreAangifte(o, maart());
    // Just box 65 is reported. The code AV and the amount abc are left out without a message.
    ASSERT_EQ(first.meldingen.size(), 1);
    EXPECT_EQ(first.meldingen[0].tekst, QStringLiteral("Niet opgenomen: 12,5 EURO uit een onbestaand rooster: 65"));
    EXPECT_EQ(first.meldingen[0].titel, QStringLiteral("Roosters"));
    db::Connection s = side(Soort::Aangifte);
    QVector<Rij> rows = aangiften(s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].maand, 3);
    // Month and quarter exclude each other: the one that does not apply is stored as 0, not as
    // null.
    EXPECT_EQ(rows[0].kwartaal, 0);
    EXPECT_DOUBLE_EQ(rows[0].d54.toDouble(), 1000.5);
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT GebruikersID FROM BTWaangifte")).toLong(), 4);
    // The accountant's postcode is 2000, so 9000 shows that the return does not carry the
    // declarant's address.
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT Postnr FROM BTWaangifte")).toString(), QStringLiteral("9000"));

    // Again, with box 54 emptied: the same row, the box empty.
    const Opgeslagen again = StoreAangifte(o, maart(QString()));
    EXPECT_EQ(again.id, first.id);
    rows = aangiften(s);
    ASSERT_EQ(rows.size(), 1);
    // Emptying a box must clear the column. An update that wrote just the filled boxes would leave
    // 1000,50 standing.
    EXPECT_TRUE(rows[0].d54.isNull());

    // Processed: the next store of March adds a row; a quarter is its own period.
    s.execute(QStringLiteral("UPDATE BTWaangifte SET Verwerkt = -1"));
    // A processed row is no longer open to replacement, so the same period gets a new key beside
    // it.
    EXPECT_NE(StoreAangifte(o, maart()).id, first.id);
    AangifteInvoer q = maart();
    q.van = QDate(2024, 4, 1);
    q.tot = QDate(2024, 6, 1);
    StoreAangifte(o, q);
    rows = aangiften(s);
    // The three rows are the processed March, the new March and the second quarter.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].kwartaal, 2);
    EXPECT_EQ(rows[2].maand, 0);
}

TEST_F(Filing, StoresRefuseWithoutWritingAnything)
{
    const Omgeving o = Omgeving::huidig(Soort::Aangifte, 0);
    AangifteInvoer twoMonths = maart();
    twoMonths.tot = QDate(2024, 4, 1);
    AangifteInvoer notAQuarter = maart();
    // May to July spans three months but starts in the middle of a quarter, so the length alone
    // does not make a period valid.
    notAQuarter.van = QDate(2024, 5, 1);
    notAQuarter.tot = QDate(2024, 7, 1);
    db::Connection s = side(Soort::Aangifte);
    for (const AangifteInvoer& in : {twoMonths, notAQuarter})
        EXPECT_THROW(StoreAangifte(o, in), Weigering);
    dossier->connect().execute(QStringLiteral("UPDATE Dossier SET BTWnr = NULL"));
    try {
        StoreAangifte(o, maart());
        ADD_FAILURE() << "stored";
    } catch (const Weigering& w) {
        EXPECT_EQ(w.tekst, QStringLiteral("BTW-nr v/h dossier is niet ingevuld. (Declarer)"));
        EXPECT_EQ(w.titel, QStringLiteral("Intervat"));
    }
    EXPECT_THROW(StoreListing(Omgeving::huidig(Soort::Listing, 0), 2024, 250, {}, {}), Weigering);
    // The declarant is refreshed as part of a store, so a refusal must leave that table empty as
    // well as the returns.
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM BTWaangifte")).toLong(), 0);
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM Aangever")).toLong(), 0);

    // A missing side database is named, never made.
    QFile::remove(dossier->file(QStringLiteral("BTWlisting.mdb")));
    // The number is put back so that its absence cannot be the reason for the next refusal.
    dossier->connect().execute(QStringLiteral("UPDATE Dossier SET BTWnr = '0477123456'"));
    EXPECT_THROW(StoreListing(Omgeving::huidig(Soort::Listing, 0), 2024, 250, {}, {}), Weigering);
    // SQLite by default creates a file that is missing when it is opened, so a store that simply
    // connected would leave an empty database behind.
    EXPECT_FALSE(QFile::exists(dossier->file(QStringLiteral("BTWlisting.mdb"))));
}

// The portal takes no negative box: such a return is refused before anything is written, with
// every negative box named; the refusal says how many boxes a stored return holds otherwise.
TEST_F(Filing, NegativeBoxesAreRefusedAndNamed)
{
    const Omgeving o = Omgeving::huidig(Soort::Aangifte, 0);
    AangifteInvoer in = maart(QStringLiteral("-1000,5"));
    in.rooster[49] = QStringLiteral("49");
    in.bedrag[49] = QStringLiteral("-0,01");
    try {
        StoreAangifte(o, in);
        ADD_FAILURE() << "stored";
    } catch (const Weigering& w) {
        // Just the first line of the refusal is compared; the text goes on after the carriage
        // return. The boxes are named in order of number with the amounts as typed.
        EXPECT_EQ(w.tekst.section(QLatin1Char('\r'), 0, 0),
                  QStringLiteral("Negatieve roosters zijn niet toegelaten: rooster 49 (-0,01), 54 (-1000,5)"));
        EXPECT_EQ(w.titel, QStringLiteral("Intervat"));
    }
    db::Connection s = side(Soort::Aangifte);
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM BTWaangifte")).toLong(), 0);
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM Aangever")).toLong(), 0);
    // A box of zero is no negative box.
    in.bedrag[49] = QStringLiteral("-0,001");
    // The amount -0,001 is zero once rounded to cents, whereas the -0,01 above is a real negative
    // cent and is refused.
    in.bedrag[54] = QStringLiteral("0");
    const Opgeslagen stored = StoreAangifte(o, in);
    EXPECT_GT(stored.id, 0);
    // Boxes of zero count as stored boxes. The entries for 65, AV and 72 do not.
    EXPECT_EQ(stored.aantal, 3);                        // 03, 49 and 54
    EXPECT_EQ(UitgevoerdTekst(Soort::Aangifte, stored, PeriodeTekst(in.van, in.tot), o.side),
              QStringLiteral("Uitgevoerd: de BTW-aangifte van maart 2024 is opgeslagen met 3 rooster(s) (nummer %1) in %2.")
                  .arg(stored.id)
                  .arg(core::FileOfConnection(o.side)));
}

TEST_F(Filing, AFailureMidStoreChangesNothing)
{
    db::Connection books = dossier->connect();
    listtest::Books b(books);
    listedYear(books, b);
    // One declaration of each kind is stored first, because replacing an existing one is the case
    // in which a half-finished store could lose data.
    const Opgeslagen before = StoreListing(Omgeving::huidig(Soort::Listing, 0), 2024, 250, QStringLiteral("eerste"), {});
    const Opgeslagen intra = StoreIntralisting(Omgeving::huidig(Soort::Intralisting, 0), QDate(2024, 4, 1), QDate(2024, 6, 1), {}, {});
    StoreAangifte(Omgeving::huidig(Soort::Aangifte, 0), maart());
    // Collects every field of the declarant and declaration tables in the three side databases, so
    // a changed name or key shows up. Of the detail lines just the number is compared.
    auto snapshot = [&]() {
        QStringList out;
        for (Soort s : {Soort::Aangifte, Soort::Listing, Soort::Intralisting}) {
            db::Connection c = side(s);
            for (const QString& t : {QStringLiteral("Aangever"), TableOf(s)}) {
                db::Recordset r = c.query(QStringLiteral("SELECT * FROM %1").arg(t));
                for (; !r.eof(); r.moveNext())
                    for (int i = 0; i < r.fieldCount(); ++i)
                        out << r.value(i).toString();
            }
            // A VAT return keeps its boxes in its own row and has no detail table to count.
            if (s != Soort::Aangifte)
                out << c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1Detail").arg(TableOf(s))).toString();
        }
        return out;
    };
    const QStringList stored = snapshot();
    for (const char* step : {"Aangever", "Vervangen", "Listing", "Lijn", "BTWaangifte", "commit"}) {
        SCOPED_TRACE(step);
        // The fault stays armed until the end of this turn of the loop, so it covers each store
        // called below.
        engine::faults::Scoped fault(QString::fromLatin1(step));
        db::Connection main = dossier->connect();
        // The changed name makes the declarant's refresh visible: if it survived the failed store,
        // the snapshot would differ.
        main.execute(QStringLiteral("UPDATE Dossier SET Naam_Boekhouder = 'Ander kantoor'"));
        // The step BTWaangifte is not reached by the two listing stores, so they would succeed
        // there and replace the baseline.
        if (QByteArray(step) != "BTWaangifte") {
            EXPECT_THROW(StoreListing(Omgeving::huidig(Soort::Listing, 0), 2024, 250, QStringLiteral("tweede"), {}), db::Error);
            EXPECT_THROW(StoreIntralisting(Omgeving::huidig(Soort::Intralisting, 0), QDate(2024, 4, 1), QDate(2024, 6, 1), {}, {}),
                         db::Error);
        }
        // Of the named steps, a VAT return passes just these three; the others belong to the
        // listings.
        if (QByteArray(step) == "Aangever" || QByteArray(step) == "BTWaangifte" || QByteArray(step) == "commit") {
            EXPECT_THROW(StoreAangifte(Omgeving::huidig(Soort::Aangifte, 0), maart()), db::Error);
        }
        main.execute(QStringLiteral("UPDATE Dossier SET Naam_Boekhouder = 'Kantoor Claes'"));
        EXPECT_EQ(snapshot(), stored);
    }
    // Keys above zero show that the baseline really held listings, since an empty listing returns
    // 0.
    EXPECT_GT(before.id, 0);
    EXPECT_GT(intra.id, 0);
}

TEST_F(Filing, ListingStoresKeepTheirLinesAndDropEmptyListings)
{
    db::Connection books = dossier->connect();
    listtest::Books b(books);
    listedYear(books, b);
    // Both amounts, -0.004 and 0.001, round to 0,00, which makes this customer the one null record
    // that is removed.
    b.sale(b.klant("Nul", "BE", "0900000001"), QDate(2024, 2, 2), "2024-02", {{"700000", -0.004}, {"451000", 0.001}});

    const Opgeslagen l = StoreListing(Omgeving::huidig(Soort::Listing, 0), 2024, -1, {}, {});
    EXPECT_EQ(l.aantal, 8);                             // "0123.456.789" and "0123456789" are one number
    EXPECT_EQ(l.nulrecords, 1);
    ASSERT_EQ(l.meldingen.size(), 2);
    EXPECT_EQ(l.meldingen[0].tekst, QStringLiteral("Er is/zijn 1 nulrecord(s) verwijderd"));
    EXPECT_EQ(l.meldingen[1].tekst, QStringLiteral("Aantal opgenomen in listing: 8"));
    db::Connection ls = side(Soort::Listing);
    // scalar gives the first row, so this checks the first line: the number is stored with its
    // country code and without dots.
    EXPECT_EQ(ls.scalar(QStringLiteral("SELECT BTWnr FROM BTWlistingDetail ORDER BY BTWlistingDetailID")).toString(),
              QStringLiteral("BE0123456789"));
    EXPECT_EQ(ls.scalar(QStringLiteral("SELECT COUNT(*) FROM BTWlistingDetail WHERE OmzetCN IS NULL")).toLong(), 8);

    const Opgeslagen empty = StoreListing(Omgeving::huidig(Soort::Listing, 0), 2023, 250, {}, {});
    // A year without lines leaves no listing and returns key 0. The count of 1 below is the 2024
    // listing, which must survive the store of another year.
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.meldingen.last().tekst, QStringLiteral("Aantal opgenomen in listing: 0"));
    EXPECT_EQ(ls.scalar(QStringLiteral("SELECT COUNT(*) FROM BTWlisting")).toLong(), 1);

    const Opgeslagen i = StoreIntralisting(Omgeving::huidig(Soort::Intralisting, 0), QDate(2024, 4, 1), QDate(2024, 6, 1), {}, {});
    db::Connection is = side(Soort::Intralisting);
    QStringList lines;
    for (db::Recordset r = is.query(QStringLiteral("SELECT BTWnr, Code, Omzet FROM BTWintralistingDetail ORDER BY BTWintralistingDetailID"));
         !r.eof(); r.moveNext())
        lines << r.value(0).toString() + QLatin1Char(' ') + r.value(1).toString() + QLatin1Char(' ') + QString::number(r.value(2).toDouble());
    // One customer with both codes gets a line for each, as NL123456789B01 does with L and S. A
    // negative amount is kept here, unlike in a VAT return.
    EXPECT_EQ(lines, (QStringList{"DE111222333 L -5.25", "FR12345678901 L 150", "NL123456789B01 L 1000", "NL123456789B01 S 200"}));
    EXPECT_EQ(is.scalar(QStringLiteral("SELECT Kwartaal FROM BTWintralisting")).toLong(), 2);
    // Stored again before processing: one listing, a new key.
    const Opgeslagen again = StoreIntralisting(Omgeving::huidig(Soort::Intralisting, 0), QDate(2024, 4, 1), QDate(2024, 6, 1), {}, {});
    EXPECT_NE(again.id, i.id);
    EXPECT_EQ(is.scalar(QStringLiteral("SELECT COUNT(*) FROM BTWintralisting")).toLong(), 1);
    // Still 4 and not 8: the lines of the replaced listing went with it.
    EXPECT_EQ(is.scalar(QStringLiteral("SELECT COUNT(*) FROM BTWintralistingDetail")).toLong(), 4);
    EXPECT_THROW(StoreIntralisting(Omgeving::huidig(Soort::Intralisting, 0), QDate(2024, 4, 1), QDate(2024, 5, 1), {}, {}), Weigering);
}

TEST_F(Filing, AProcessedDeclarationIsNeverReplaced)
{
    db::Connection books = dossier->connect();
    listtest::Books b(books);
    listedYear(books, b);
    // The checks are in the shared helper and depend on the bookings and the VAT number set up
    // above.
    filetest::processedDeclarationsStay();
}

TEST_F(Filing, ARetypedDossierNumberReplacesItsOwnDeclaration)
{
    db::Connection books = dossier->connect();
    listtest::Books b(books);
    listedYear(books, b);
    filetest::retypedNumberReplacesItsOwnDeclaration(books);
}

TEST_F(Filing, TwoWorkstationsStoringOneReturnLeaveOne)
{
    db::Connection books = dossier->connect();
    filetest::twoWorkstationsStoreOneReturn(books);
}

TEST_F(Filing, HandOverArgumentsRangeAndOutcome)
{
    // User 0 stands for no user and drops the last argument, while a negative number is passed on.
    // The range is passed even when it is 0 to 0.
    const struct {
        Soort s;
        qint32 first, last, user;
        QStringList args;
    } cases[] = {{Soort::Listing, 17, 23, 4, {"/l", "17", "23", "4"}},
                 {Soort::Listing, 17, 23, 0, {"/l", "17", "23"}},
                 {Soort::Aangifte, 0, 0, 0, {"/a", "0", "0"}},
                 {Soort::Intralisting, 5, 5, -3, {"/i", "5", "5", "-3"}}};
    for (const auto& k : cases)
        EXPECT_EQ(ToolArguments(k.s, k.first, k.last, k.user), k.args);

    db::Connection s = side(Soort::Listing);
    EXPECT_EQ(UnprocessedRange(s, Soort::Listing).last, 0);
    s.execute(QStringLiteral("INSERT INTO Aangever (LaatsteAangifteBestand) VALUES ('')"));
    // Stores listings 5, 7 and 9, with 7 already processed. The range found runs from the lowest
    // to the highest unprocessed key, 5 to 9, so it can enclose processed ones.
    for (int id = 5; id <= 9; id += 2)
        s.execute(QStringLiteral("INSERT INTO BTWlisting (BTWlistingID, AangeverID, BTWnr, Jaar, Verwerkt) VALUES (?, 1, 'BE1', 2024, ?)"),
                  {id, id == 7 ? -1 : 0});
    const Bereik r = UnprocessedRange(s, Soort::Listing);
    EXPECT_EQ(r.first, 5);
    EXPECT_EQ(r.last, 9);

    int started = 0;
    // Takes the place of the external program and counts its calls, so the test can tell a run
    // that failed from one that never started.
    auto runner = [&](const QString&, const QStringList&) {
        ++started;
        return ToolRun{true, 1, QStringLiteral("Er zijn geen niet verwerkte aangiften tussen 1 en 2.")};
    };
    const QString cs = Omgeving::huidig(Soort::Listing, 0).side;
    // A range ending in 0 means there is nothing to send, and the tool must not be started for it.
    const Overdracht none = Doorsturen(cs, Soort::Listing, 0, 0, 0, runner);
    EXPECT_TRUE(none.geenBestand);
    EXPECT_EQ(started, 0);
    // A file name from an earlier run is left in place on purpose: after a failed run it must not
    // be reported as the result.
    s.execute(QStringLiteral("UPDATE Aangever SET LaatsteAangifteBestand = 'oud.xml'"));
    const Overdracht failed = Doorsturen(cs, Soort::Listing, 5, 9, 0, runner);
    EXPECT_TRUE(failed.mislukt);
    EXPECT_EQ(failed.melding, QStringLiteral("Er zijn geen niet verwerkte aangiften tussen 1 en 2."));
    EXPECT_TRUE(failed.bestand.isEmpty());
    // With exit code 0 the file name comes from the declarant's row and not from the tool's
    // output, which is empty here.
    const Overdracht ok = Doorsturen(cs, Soort::Listing, 5, 9, 0, [&](const QString& program, const QStringList& args) {
        EXPECT_TRUE(program.endsWith(QStringLiteral("Velora.Intervat.Console.exe")));
        EXPECT_EQ(args, (QStringList{"/l", "5", "9"}));
        return ToolRun{true, 0, {}};
    });
    EXPECT_EQ(ok.bestand, QStringLiteral("oud.xml"));
    // Exit 2: a file without the declarations the tool names.
    s.execute(QStringLiteral("UPDATE Aangever SET LaatsteAangifteBestand = 'deels.xml'"));
    const Overdracht partly = Doorsturen(cs, Soort::Listing, 5, 9, 0, [&](const QString&, const QStringList&) {
        return ToolRun{true, 2, QStringLiteral("Niet opgenomen in het bestand:\nAangifte 9 van Smet (BE1): ...\n")};
    });
    EXPECT_FALSE(partly.mislukt);
    EXPECT_TRUE(partly.onvolledig);
    // The line break at the end of the tool's output is trimmed, while the one inside it stays.
    EXPECT_EQ(partly.melding, QStringLiteral("Niet opgenomen in het bestand:\nAangifte 9 van Smet (BE1): ..."));
    EXPECT_EQ(partly.bestand, QStringLiteral("deels.xml"));
}

// The declarant still named as a new dossier is named before a file is made; the accountant's
// own name, in any case, passes.
TEST_F(Filing, ADeclarantStillNamedAsANewDossierIsNamed)
{
    db::Connection s = side(Soort::Aangifte);
    const QString cs = Omgeving::huidig(Soort::Aangifte, 0).side;
    s.execute(QStringLiteral("INSERT INTO Aangever (Naam, LaatsteAangifteBestand) VALUES ('Kantoor Peeters', '')"));
    // The whole name is compared, without regard to case or outer spaces, so a longer name that
    // merely begins with the same words passes.
    const std::pair<const char*, bool> names[] = {{"Kantoor Peeters", false}, {"Nieuw dossier", true}, {" nieuw DOSSIER ", true},
                                                  {"Nieuw dossier Peeters", false}};
    for (const auto& [naam, named] : names) {
        SCOPED_TRACE(naam);
        s.execute(QStringLiteral("UPDATE Aangever SET Naam = ?"), {QString::fromLatin1(naam)});
        const QString w = RepresentativeWarning(cs);
        EXPECT_EQ(!w.isEmpty(), named);
        if (named)
            EXPECT_TRUE(w.contains(QStringLiteral("Hulpbestanden > Firmagegevens"))) << qPrintable(w);
    }
}

TEST_F(Filing, BrowseFiltersByUserAndPeriodAndSavesOnlyChangedTicks)
{
    db::Connection s = side(Soort::Aangifte);
    s.execute(QStringLiteral("INSERT INTO Aangever (LaatsteAangifteBestand) VALUES ('')"));
    // Row 2 is the one already processed. Two rows have a null user, which the filters below must
    // keep apart from user 0.
    const struct {
        int maand, kwartaal, jaar;
        db::Value user;
        int verwerkt;
    } rows[] = {{3, 0, 2024, 4, 0}, {0, 1, 2024, db::Value::null(), -1}, {3, 0, 2023, 5, 0}, {0, 2, 2024, db::Value::null(), 0}};
    for (const auto& r : rows)
        s.execute(QStringLiteral("INSERT INTO BTWaangifte (AangeverID, BTWnr, Maand, Kwartaal, Jaar, GebruikersID, Verwerkt, ClientListingNihil) "
                                 "VALUES (1, 'BE0477123456', ?, ?, ?, ?, ?, 0)"),
                  {r.maand, r.kwartaal, r.jaar, r.user, r.verwerkt});
    using F = Gebruikersfilter;
    // A year on its own does not filter: 1999 still gives all four rows. Month and quarter widen
    // each other within the year, so 3 and 1 with 2024 give both the March return and the first
    // quarter.
    const struct {
        const char* what;
        F f;
        const char *m, *q, *y;
        QStringList lines;
    } cases[] = {
        {"all, no period", {}, "", "", "1999", {"BE0477123456 03/2024", "BE0477123456 1-2024", "BE0477123456 03/2023", "BE0477123456 2-2024"}},
        {"March 2024", {}, "3", "", "2024", {"BE0477123456 03/2024"}},
        {"March or Q1 2024", {}, "3", "1", "2024", {"BE0477123456 03/2024", "BE0477123456 1-2024"}},
        {"without user", {F::Soort::Zonder, 0}, "", "", "", {"BE0477123456 1-2024", "BE0477123456 2-2024"}},
        {"user 5", {F::Soort::Gebruiker, 5}, "", "", "", {"BE0477123456 03/2023"}},
        {"user 0 finds none", {F::Soort::Gebruiker, 0}, "", "", "", {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        QStringList got;
        for (const Regel& r : BrowsePerioden(s, Soort::Aangifte, k.f, QString::fromLatin1(k.m), QString::fromLatin1(k.q), QString::fromLatin1(k.y)))
            got << r.tekst;
        EXPECT_EQ(got, k.lines);
    }
    EXPECT_THROW(BrowsePerioden(s, Soort::Aangifte, {}, QStringLiteral("3"), {}, QStringLiteral("twee")), Weigering);

    const QVector<Regel> all = BrowsePerioden(s, Soort::Aangifte, {}, {}, {}, {});
    ASSERT_EQ(all.size(), 4);
    EXPECT_TRUE(all[1].verwerkt);
    // Someone else marks row 3 after the browse: an unchanged tick leaves it alone.
    s.execute(QStringLiteral("UPDATE BTWaangifte SET Verwerkt = -1 WHERE BTWaangifteID = ?"), {all[2].key});
    // The new ticks are compared with those seen at the browse: {no, yes, no, no} against {yes,
    // no, no, no} differs in rows 1 and 2, hence 2 writes. Row 3 is not written, so the mark set
    // in between survives.
    EXPECT_EQ(SaveTicks(s, Soort::Aangifte, all, {true, false, false, false}), 2);
    QVector<bool> now;
    for (const Regel& r : BrowsePerioden(s, Soort::Aangifte, {}, {}, {}, {}))
        now << r.verwerkt;
    EXPECT_EQ(now, (QVector<bool>{true, false, true, false}));
    {
        engine::faults::Scoped fault(QStringLiteral("commit"));
        // Measured against the same old browse this would change rows 2 and 4. Row 2 is already
        // unticked, so it is row 4 that shows whether the failed commit was rolled back.
        EXPECT_THROW(SaveTicks(s, Soort::Aangifte, all, {false, false, false, true}), db::Error);
    }
    now.clear();
    for (const Regel& r : BrowsePerioden(s, Soort::Aangifte, {}, {}, {}, {}))
        now << r.verwerkt;
    EXPECT_EQ(now, (QVector<bool>{true, false, true, false}));
}

// What a store holds is shown as text that cannot hide or reorder what stands beside it nor
// fill the window: control characters, a NUL and a direction override escaped, a name or a year
// of a megabyte cut.
TEST_F(Filing, BrowsedNamesAreShownEscapedAndCut)
{
    db::Connection s = side(Soort::Listing);
    s.execute(QStringLiteral("INSERT INTO Aangever (LaatsteAangifteBestand) VALUES ('')"));
    s.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));   // a store written by another hand
    const QString huge(1 << 20, QLatin1Char('x'));
    // Names are cut after 120 characters and years after 10, each followed by an ellipsis. The
    // limit counts characters before escaping: the override is one of the ten, so nine x's follow
    // it although its escape takes six places.
    const struct {
        const char* what;
        QString naam;
        QString shown;
        QString jaar = QStringLiteral("2024"), jaarShown = QStringLiteral("2024");
    } cases[] = {
        {"a direction override", QStringLiteral("Peeters \u202Egpj.exe"), QStringLiteral("Peeters \\u202egpj.exe")},
        {"a NUL and a line break", QStringLiteral("Claes") + QChar(0) + QStringLiteral("\nBV"), QStringLiteral("Claes\\u0000\\u000aBV")},
        {"a megabyte", huge, QString(120, QLatin1Char('x')) + QChar(0x2026)},
        {"a year of a megabyte behind an override", QStringLiteral("Janssens"), QStringLiteral("Janssens"), QChar(0x202E) + huge,
         QStringLiteral("\\u202e") + QString(9, QLatin1Char('x')) + QChar(0x2026)},
    };
    for (const auto& k : cases)
        s.execute(QStringLiteral("INSERT INTO BTWlisting (AangeverID, BTWnr, Naam, Jaar, Verwerkt) VALUES (1, 'BE0477123456', ?, ?, 0)"),
                  {k.naam, k.jaar});
    const QVector<Regel> lines = BrowseListings(s, {}, {});
    // The loop below indexes lines and cases together, so a missing row has to stop the test here.
    ASSERT_EQ(lines.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines[i].tekst, cases[i].jaarShown + QStringLiteral(" - BE0477123456 - ") + cases[i].shown) << cases[i].what;
}

} // namespace
