/*
 * Each scenario fills a dossier with a handful of invoices, sets the public fields of a viewer,
 * builds the report and searches its plain text for figures and names. PrintBooks adds rows on top
 * of Books, so Books must exist first, and the dossier is activated before either. The two builder
 * helpers destroy their viewer on return, so a report is rendered after its viewer is gone. Most
 * checks rest on figures that occur for one line only, which makes the fixture's amounts part of
 * the tests: changing one can break or blunt a check further down.
 */
#pragma once
// The printouts on a small fixture, the same on both engines: quantities per invoice, per party
// and per account for sales and purchases, and the six layouts of the purchase history.
#include "Cases.h"
#include "journals/registers/Windows.h"
#include "platform/report/Report.h"
#include "reportdefs/crAantallen.h"
#include "reportdefs/crHistoriek.h"

namespace registerstest {

// Holds the ids of the rows it inserts. The digits in an invoice field are its Factuurnr, so i10
// is purchase invoice 10 and v20 is sales invoice 20.
struct PrintBooks {
    qint64 kg = 0, st = 0, klant = 0, lev = 0;
    qint32 feb = 0, mrt = 0;
    qint64 i10 = 0, i11 = 0, i12 = 0, v20 = 0;

    // The order of the inserts matters: kinds, customer and invoices come first because the
    // quantity and booking lines store their ids. The connection is used only while constructing
    // and is not kept.
    PrintBooks(db::Connection& c, const Books& b)
    {
        kg = insert(c, QStringLiteral("INSERT INTO AantallenCodes (Code, Omschrijving) VALUES ('KG', 'Kilogram')"));
        st = insert(c, QStringLiteral("INSERT INTO AantallenCodes (Code, Omschrijving) VALUES ('ST', 'Stuks')"));
        // The name ranges are compared with StrippedNaam, so the suppliers from Books get a value
        // here that the tests can predict.
        c.execute(QStringLiteral("UPDATE Leveranciers SET StrippedNaam = 'LEVERANCIERA' WHERE LeveranciersID = ?"), {b.levA});
        c.execute(QStringLiteral("UPDATE Leveranciers SET StrippedNaam = 'LEVERANCIERB' WHERE LeveranciersID = ?"), {b.levB});
        klant = insert(c, QStringLiteral("INSERT INTO Klanten (Refnr, Naam, StrippedNaam) VALUES (501, 'Klant Één', 'KLANTEEN')"));
        feb = b.months[1].BoekmaandenID;
        mrt = b.months[2].BoekmaandenID;
        // The supplier is passed as a db::Value so that it can be null. The month id and the date
        // are stored separately and have to agree, as nothing here derives one from the other.
        auto inkoop = [&](qint32 month, int nr, const db::Value& lev, const QDate& d) {
            return insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Datum, Bedrag, Soort) "
                                            "VALUES (2, ?, ?, ?, ?, 10, 'F')"),
                          {month, nr, lev, db::Value(d)});
        };
        // The dates lie on the edges of their months: the leap day that ends February, then the
        // first and the last day of March. A period that is one day short or long would therefore
        // show.
        i10 = inkoop(feb, 10, db::Value(b.levA), QDate(2024, 2, 29));
        i11 = inkoop(mrt, 11, db::Value(b.levB), QDate(2024, 3, 1));
        i12 = inkoop(mrt, 12, db::Value::null(), QDate(2024, 3, 31));          // it names no supplier
        // Table and key column are put into the text with arg because SQL parameters can carry
        // values only, not names. The values themselves stay bound.
        auto q = [&](const char* table, const char* key, qint64 id, double aantal, const db::Value& code) {
            c.execute(QStringLiteral("INSERT INTO %1 (%2, Aantal, Gewicht, AantallenCodesID) VALUES (?, ?, 1, ?)").arg(QLatin1String(table), QLatin1String(key)),
                      {id, aantal, code});
        };
        // The quantities are sums of powers of two, so they are exact as doubles and print without
        // rounding noise. They need two, three and four decimals, and together the lines cover
        // both kinds, no kind and a negative quantity.
        q("InkoopAantallen", "InkoopboekMasterID", i10, 2, db::Value(kg));
        q("InkoopAantallen", "InkoopboekMasterID", i10, 2.5, db::Value(st));
        q("InkoopAantallen", "InkoopboekMasterID", i11, 2.125, db::Value::null());
        q("InkoopAantallen", "InkoopboekMasterID", i12, -0.0625, db::Value(kg));
        v20 = insert(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, Bedrag, Soort) "
                                       "VALUES (1, ?, 20, ?, ?, 10, 'F')"),
                     {mrt, klant, db::Value(QDate(2024, 3, 5))});
        q("VerkoopAantallen", "VerkoopboekMasterID", v20, 7.75, db::Value(st));
        // Counter-booking lines with quantities for the per-account printout.
        auto detail = [&](qint64 id, const char* nr, double bedrag, const db::Value& aantal) {
            c.execute(QStringLiteral("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, Bedrag, Aantal) VALUES (?, ?, ?, ?)"),
                      {id, b.account(c, nr), bedrag, aantal});
        };
        // Each account gets one line with a quantity and one without: 604000 has 4 and null,
        // 610000 has 1.5 and 0. The four amounts differ, so an amount in the printout tells which
        // line was printed.
        detail(i10, "604000", 40, db::Value(4.0));
        detail(i10, "610000", 60, db::Value(0.0));
        detail(i11, "610000", 30, db::Value(1.5));
        detail(i11, "604000", 70, db::Value::null());
    }
};

// A search in this text also matches inside a longer number: "2,00" is found in "12,00". New
// fixture figures should be chosen with that in mind.
inline QString render(const std::shared_ptr<report::Report>& r)
{
    return r->toPlainText();
}

// Builds a quantity report for a book, 1 for purchases and 0 for sales, and two months written as
// MM-yyyy. The callback runs after these fields are set and just before build, so it can add
// filters or override them.
inline std::shared_ptr<report::Report> aantallen(registers::AantallenSoort soort, int boek, const QString& van, const QString& tot,
                                                 std::function<void(registers::AantallenViewer&)> more = {})
{
    registers::AantallenViewer v(soort);
    v.mintVerkoopInkoopboek = boek;
    v.mstrVanMaand = van;
    v.mstrTotMaand = tot;
    // Calling an empty std::function throws std::bad_function_call, so the default argument has to
    // be tested first.
    if (more)
        more(v);
    return v.build();
}

inline void quantityPrintouts(Dossier& d)
{
    // The viewers are handed no connection, only selections, so the dossier is made the active one
    // before the first of them is built.
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const PrintBooks p(c, b);
    using registers::AantallenSoort;

    // Per invoice: every line with its decimals, the invoice without a supplier still listed.
    QString t = render(aantallen(AantallenSoort::PerFactuur, 1, QStringLiteral("02-2024"), QStringLiteral("03-2024")));
    EXPECT_TRUE(t.contains(QStringLiteral("Aantallen per inkoopfactuur"))) << t.toStdString();
    for (const char* s : {"2,00", "2,50", "2,125", "-0,0625", "Leverancier A", "Leverancier B"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // indexOf gives -1 for a missing text, which would count as earlier. The loop above has
    // already shown that both figures are present.
    EXPECT_LT(t.indexOf(QStringLiteral("2,50")), t.indexOf(QStringLiteral("2,125")));     // February before March
    // A single hit means that the invoice without a supplier is neither doubled nor followed by a
    // total that repeats its only quantity.
    EXPECT_EQ(t.count(QStringLiteral("-0,0625")), 1);
    // The kind filter; a line without kind only when no kind is chosen.
    t = render(aantallen(AantallenSoort::PerFactuur, 1, QStringLiteral("02-2024"), QStringLiteral("03-2024"),
                         [&](registers::AantallenViewer& v) { v.mlngAantallenCodesID = qint32(p.kg); }));
    // Kilogram is on invoice 10 with 2 and on invoice 12 with -0.0625. The 2.5 is in pieces and
    // the 2.125 has no kind, so both must disappear.
    EXPECT_TRUE(t.contains(QStringLiteral("2,00")) && t.contains(QStringLiteral("-0,0625")));
    EXPECT_FALSE(t.contains(QStringLiteral("2,50")) || t.contains(QStringLiteral("2,125")));
    // One month: February alone; a first month after the last: nothing.
    t = render(aantallen(AantallenSoort::PerFactuur, 1, QStringLiteral("02-2024"), QStringLiteral("02-2024")));
    EXPECT_TRUE(t.contains(QStringLiteral("29-02-2024")));
    EXPECT_FALSE(t.contains(QStringLiteral("2,125")));
    t = render(aantallen(AantallenSoort::PerFactuur, 1, QStringLiteral("03-2024"), QStringLiteral("02-2024")));
    EXPECT_FALSE(t.contains(QStringLiteral("2,00")) || t.contains(QStringLiteral("2,125")));
    // Sales read the invoicing module's lines.
    t = render(aantallen(AantallenSoort::PerFactuur, 0, QStringLiteral("03-2024"), QStringLiteral("03-2024")));
    EXPECT_TRUE(t.contains(QStringLiteral("Aantallen per verkoopfactuur")));
    EXPECT_TRUE(t.contains(QStringLiteral("7,75")) && t.contains(QStringLiteral("Klant Één")));
    EXPECT_FALSE(t.contains(QStringLiteral("2,125")));
    // A month text that is no month is an error the viewer reports.
    EXPECT_THROW(aantallen(AantallenSoort::PerFactuur, 1, QString(), QStringLiteral("03-2024")), db::Error);

    // Per party: names compared in their stripped form; the invoice without a supplier left out.
    t = render(aantallen(AantallenSoort::PerPartij, 1, QStringLiteral("01-2024"), QStringLiteral("12-2024"), [](registers::AantallenViewer& v) {
        v.bereik = registers::PartijBereik::Naam;
        v.mstrVanNaam = QStringLiteral("leverancier-a");
        v.mstrTotNaam = QStringLiteral("Leverancier  a");
    }));
    EXPECT_TRUE(t.contains(QStringLiteral("Aantallen per leverancier")));
    EXPECT_TRUE(t.contains(QStringLiteral("Leverancier A")) && t.contains(QStringLiteral("2,50")));
    EXPECT_FALSE(t.contains(QStringLiteral("Leverancier B")) || t.contains(QStringLiteral("-0,0625")));
    EXPECT_TRUE(t.contains(QStringLiteral("Per soort")));
    t = render(aantallen(AantallenSoort::PerPartij, 1, QStringLiteral("01-2024"), QStringLiteral("12-2024"), [](registers::AantallenViewer& v) {
        v.bereik = registers::PartijBereik::Nummer;
        v.mstrVanNaam = QStringLiteral("ZZZ");          // ignored by number
        v.mlngVanRefnr = 802;
        v.mlngTotRefnr = 802;
        // Supplier B has one line, so its total equals that line's 2.125 and the figure alone
        // proves nothing about totalising. The missing invoice date below does.
        v.mblnTotaliseer = true;
    }));
    EXPECT_TRUE(t.contains(QStringLiteral("Leverancier B")));
    EXPECT_TRUE(t.contains(QStringLiteral("2,125")));       // the party's total
    EXPECT_FALSE(t.contains(QStringLiteral("01-03-2024")));   // no line of its own when totalised
    t = render(aantallen(AantallenSoort::PerPartij, 0, QStringLiteral("03-2024"), QStringLiteral("03-2024"), [](registers::AantallenViewer& v) {
        v.bereik = registers::PartijBereik::Naam;
        v.mstrVanNaam = QString();
        // The customer is stored as KLANTEEN, which sorts after a bare K. It is still expected, so
        // the upper bound must also take names that begin with it, and the empty lower bound must
        // not exclude anything.
        v.mstrTotNaam = QStringLiteral("k");
    }));
    EXPECT_TRUE(t.contains(QStringLiteral("Aantallen per klant")) && t.contains(QStringLiteral("7,75")));

    // Per account: quantity 0 and empty left out; each line under its account.
    t = render(aantallen(AantallenSoort::PerRekening, 1, QStringLiteral("01-2024"), QStringLiteral("12-2024")));
    EXPECT_TRUE(t.contains(QStringLiteral("604000")) && t.contains(QStringLiteral("610000")));
    EXPECT_TRUE(t.contains(QStringLiteral("4,00")) && t.contains(QStringLiteral("1,50")));
    // These are the amounts of the lines with quantity 0 and null. The amounts that remain are 40
    // and 30, so a grand total of amounts would print 70,00 and fail this check as well.
    EXPECT_FALSE(t.contains(QStringLiteral("60,00")) || t.contains(QStringLiteral("70,00")));
    EXPECT_LT(t.indexOf(QStringLiteral("40,00")), t.indexOf(QStringLiteral("30,00")));
}

// Hands the viewer's selection to the callback and builds at once; whatever the callback leaves
// alone keeps the viewer's initial value. Here the callback is required, as it is called without a
// test.
inline std::shared_ptr<report::Report> historiek(std::function<void(registers::HistoriekSelectie&)> set)
{
    registers::FrmInkoopboekHistoriek1 v;
    set(v.selectie);
    return v.build();
}

inline void historyPrintouts(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const PrintBooks p(c, b);
    const qint64 a1 = article(c, QStringLiteral("A1"), db::Value(0.0), db::Value(1.0));
    const qint64 b7 = article(c, QStringLiteral("B7"), db::Value(0.0), db::Value(1.0));
    // Totaal is stored with the line, computed by RegelTotaal to two decimals. For the first line
    // below that is 3 x 20 less 10 % = 54; without a discount, 5 x 4 = 20.
    auto line = [&](qint64 master, const db::Value& art, const QString& oms, double aantal, double bedrag, const db::Value& korting) {
        c.execute(QStringLiteral("INSERT INTO InkoopboekHistoriek (InkoopboekMasterID, ArtikelsID, Omschrijving, Aantal, Bedrag, Korting, Totaal) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {master, art, oms, aantal, bedrag, korting, registers::RegelTotaal(aantal, bedrag, korting, 2)});
    };
    line(p.i10, db::Value(a1), QStringLiteral("Schroef 'inox'"), 3, 20, db::Value(10.0));
    line(p.i11, db::Value(b7), QStringLiteral("Bout"), 5, 4, db::Value::null());
    line(p.i11, db::Value::null(), QStringLiteral("Vrije tekst"), 1, 7, db::Value::null());
    line(p.i12, db::Value(a1), QStringLiteral("Zonder leverancier"), 9, 1, db::Value::null());
    // Opens the upper bounds for name and article code and leaves the lower ones empty. The
    // selections below call it first and then narrow the result, since a later assignment wins.
    auto all = [](registers::HistoriekSelectie& s) { s.totNaam = QStringLiteral("Z"); s.totArtikelcode = QStringLiteral("Z"); };

    // By article: the empty lower code takes lines without article; Nettoprijs 20 less 10 % = 18.
    QString t = render(historiek(all));
    EXPECT_TRUE(t.contains(QStringLiteral("Historiek inkoopboek")));
    EXPECT_TRUE(t.contains(QStringLiteral("18,00")) && t.contains(QStringLiteral("Vrije tekst")) && t.contains(QStringLiteral("Bout")));
    EXPECT_FALSE(t.contains(QStringLiteral("Zonder leverancier")));     // the supplier range always applies
    EXPECT_TRUE(t.contains(QStringLiteral("Alle facturen")));
    t = render(historiek([&](registers::HistoriekSelectie& s) { all(s); s.vanArtikelcode = QStringLiteral("a"); }));
    EXPECT_FALSE(t.contains(QStringLiteral("Vrije tekst")));
    EXPECT_TRUE(t.contains(QStringLiteral("Bout")));
    // The same letter in two cases must still find B7, so case is ignored and the upper bound
    // covers longer codes that start with it. A1 falls below the range.
    t = render(historiek([&](registers::HistoriekSelectie& s) { all(s); s.vanArtikelcode = QStringLiteral("b"); s.totArtikelcode = QStringLiteral("B"); }));
    EXPECT_TRUE(t.contains(QStringLiteral("Bout")));
    EXPECT_FALSE(t.contains(QStringLiteral("Schroef")));
    // A description search holding a quote, whatever the case.
    t = render(historiek([&](registers::HistoriekSelectie& s) {
        all(s);
        s.orde = registers::HistoriekOrde::Omschrijving;
        // In this order vanArtikelcode carries the search text instead of a code. The text starts
        // in the middle of "Schroef 'inox'", so a match on the beginning alone would not find it.
        s.vanArtikelcode = QStringLiteral("f 'INOX'");
    }));
    EXPECT_TRUE(t.contains(QStringLiteral("Schroef 'inox'")));
    EXPECT_FALSE(t.contains(QStringLiteral("Bout")));
    // Inclusive dates: 29 February to 1 March takes both invoices.
    t = render(historiek([&](registers::HistoriekSelectie& s) {
        all(s);
        s.orde = registers::HistoriekOrde::Datum;
        s.selectieDatum = true;
        s.vanDatum = QDate(2024, 2, 29);
        s.totDatum = QDate(2024, 3, 1);
    }));
    EXPECT_TRUE(t.contains(QStringLiteral("Schroef")) && t.contains(QStringLiteral("Bout")));
    EXPECT_TRUE(t.contains(QStringLiteral("29-02-2024")) && t.contains(QStringLiteral("01-03-2024")));
    // By invoice number: the bounds shown are 1 and 99999999 when none were given.
    t = render(historiek([&](registers::HistoriekSelectie& s) { all(s); s.orde = registers::HistoriekOrde::Factuurnummer; }));
    EXPECT_TRUE(t.contains(QStringLiteral("99999999")) && t.contains(QStringLiteral("Van factuurnummer:")));
    t = render(historiek([&](registers::HistoriekSelectie& s) {
        all(s);
        s.orde = registers::HistoriekOrde::Factuurnummer;
        // Equal bounds select one invoice: number 11 holds the Bout line, while the Schroef line
        // is on number 10.
        s.vanFactuurnr = 11;
        s.totFactuurnr = 11;
    }));
    EXPECT_TRUE(t.contains(QStringLiteral("Bout")));
    EXPECT_FALSE(t.contains(QStringLiteral("Schroef")));
    // By supplier, lines and totalised; by number with a country none has.
    t = render(historiek([&](registers::HistoriekSelectie& s) { all(s); s.orde = registers::HistoriekOrde::Leverancier; }));
    EXPECT_LT(t.indexOf(QStringLiteral("Leverancier A")), t.indexOf(QStringLiteral("Leverancier B")));
    t = render(historiek([&](registers::HistoriekSelectie& s) {
        all(s);
        s.orde = registers::HistoriekOrde::Leverancier;
        s.getotaliseerd = true;
    }));
    EXPECT_TRUE(t.contains(QStringLiteral("54,00")) && t.contains(QStringLiteral("27,00")));   // A: 54, B: 20 + 7
    EXPECT_FALSE(t.contains(QStringLiteral("Bout")));
    t = render(historiek([&](registers::HistoriekSelectie& s) {
        all(s);
        // The order is left at its initial value, by article, and there the flag does not remove
        // the lines: Bout is still printed, unlike in the supplier order above.
        s.getotaliseerd = true;
    }));
    EXPECT_TRUE(t.contains(QStringLiteral("Bout")) && t.contains(QStringLiteral("20,00")));
    t = render(historiek([&](registers::HistoriekSelectie& s) {
        all(s);
        s.opNummer = true;
        // The number range is kept wide so that the country code alone has to empty the result.
        s.vanRefnr = 1;
        s.totRefnr = 99999;
        s.landCode = QStringLiteral("XX");
    }));
    EXPECT_FALSE(t.contains(QStringLiteral("Bout")) || t.contains(QStringLiteral("Schroef")));
    // This only checks that each layout name is accepted without an exception; no data is supplied
    // and nothing is rendered.
    for (const char* layout : {"crHistoriekArtikel", "crHistoriekArtikel2", "crHistoriekKlant", "crHistoriekLeverancierTot",
                               "crHistoriekOrdernr", "crHistoriekDatumOrdernr"})
        EXPECT_NO_THROW(reportdefs::crHistoriek(QString::fromLatin1(layout))) << layout;
}

} // namespace registerstest
