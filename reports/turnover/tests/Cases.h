/*
 * Runs the turnover and invoice builders against the books that World sets up, and compares their
 * rows as text. A base input for one period is changed in a copy per case, and the helpers turn
 * each row into one string, so a wrong figure and a wrong order both fail. Each test body
 * activates its dossier, connects and creates the World before it queries. The dossier comes from
 * the caller, which is what lets one body serve both engines.
 */
#pragma once
// The turnover list and the invoices with payments on one worked set of books, as tables of
// cases; the file and the server tests run the same bodies.
#include "World.h"

#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reports/turnover/Invoices.h"
#include "reports/turnover/Turnover.h"

#include <gtest/gtest.h>
#include <functional>

namespace turnovertest {

using namespace reports::turnover;

// The base input: March 2024, names up to Z and, for customers, accounts 700000 to 799999. Cases
// state just what differs from it.
inline OmzetlijstInputs march(int kind = 0)
{
    OmzetlijstInputs in;
    in.mintKlantOfLeverancier = kind;
    in.mstrTotNaam = QStringLiteral("Z");
    // A month is given as its first day; both ends equal means one month.
    in.mdteVanMaand = in.mdteTotMaand = QDate(2024, 3, 1);
    if (kind == 0) {
        in.mstrVanRekeningnr = QStringLiteral("700000");
        in.mstrTotRekeningnr = QStringLiteral("799999");
    }
    return in;
}

// "Refnr:Omzet" per row, in the query's order.
inline QStringList turnoverRows(db::Connection& c, const OmzetlijstInputs& in, const QString& extra = {})
{
    // Length 6 fits the six-digit accounts of these books: the fixed accounts become 709000,
    // 418000 and 288000.
    const SqlText q = turnoverQuery(in, c.dialect(), 6);
    const db::Recordset rs = c.query(q.sql, q.params);
    QStringList out;
    for (const auto& r : rs.getRows()) {
        // Omzet is printed as a plain number, so 970.0 reads 970 in the expected rows.
        QString row = QStringLiteral("%1:%2").arg(r[rs.fieldIndex(QStringLiteral("Refnr"))].toLong())
                          .arg(r[rs.fieldIndex(QStringLiteral("Omzet"))].toDouble());
        // Extra columns follow in the order asked. An empty one adds just its colon, so three
        // empty columns give 102:1500:::.
        if (!extra.isEmpty())
            for (const QString& col : extra.split(QLatin1Char(',')))
                row += QLatin1Char(':') + r[rs.fieldIndex(col)].toString();
        out << row;
    }
    return out;
}

inline void turnoverTable(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    World w(c);
    // The input is taken by value, so a case changes its own copy and not a shared base.
    auto with = [](OmzetlijstInputs in, const std::function<void(OmzetlijstInputs&)>& f) {
        f(in);
        return in;
    };
    struct Case {
        const char* name;
        OmzetlijstInputs in;
        QStringList rows;
    };
    // Customer 103 has lines that come to zero. It stays in the list because the query drops
    // parties without lines, not those with a zero sum.
    const QStringList all = {"101:970", "102:1500", "103:0"};
    // In the second case the months from December on add 300 to customer 101: 970 + 300 = 1270.
    // The other two have the same sums as in March alone.
    const Case cases[] = {
        {"revenue range, VAT and 709000 out, 709100 in, the credit note subtracts", march(), all},
        {"December 2023 to March 2024", with(march(), [](auto& in) { in.mdteVanMaand = QDate(2023, 12, 1); }),
         {"101:1270", "102:1500", "103:0"}},
        {"a first month after the last", with(march(), [](auto& in) { in.mdteVanMaand = QDate(2024, 4, 1); }), {}},
        {"every account still leaves 709000 out", with(march(), [](auto& in) {
             // The wider range brings 101 from 970 to 1180, so 210 stands on accounts outside
             // 700000 to 799999. 709000 lies inside both ranges and is kept out by its own
             // condition.
             in.mstrVanRekeningnr = "000000";
             in.mstrTotRekeningnr = "999999";
         }),
         {"101:1180", "102:1500", "103:0"}},
        {"by turnover, smallest first", with(march(), [](auto& in) { in.mintSortering = 3; }), {"103:0", "101:970", "102:1500"}},
        {"turnover from 1000 up", with(march(), [](auto& in) { in.mintSortering = 3; in.mstrVanOmzet = "1000"; }), {"102:1500"}},
        {"both bounds inclusive", with(march(), [](auto& in) {
             // 103 with 0 and 101 with 970 lie exactly on the bounds and must both be found. In
             // the next case an upper bound of 969 is just enough to lose 101.
             in.mintSortering = 3;
             in.mstrVanOmzet = "0";
             in.mstrTotOmzet = "970";
         }),
         {"103:0", "101:970"}},
        {"an upper bound alone", with(march(), [](auto& in) { in.mintSortering = 3; in.mstrTotOmzet = "969"; }), {"103:0"}},
        {"the lowest turnover under the name order", with(march(), [](auto& in) { in.mstrVanOmzet = "1"; }), {"101:970", "102:1500"}},
        {"mask a?c: positions 1 and 3", with(march(), [](auto& in) { in.mstrGroep1 = "a?c"; }), {"101:970"}},
        {"mask A without wildcard: the code A only", with(march(), [](auto& in) { in.mstrGroep1 = "A"; }), {"103:0"}},
        {"country code", with(march(), [](auto& in) { in.mstrLandCode = "NL"; }), {"102:1500"}},
        {"number range", with(march(), [](auto& in) {
             // Sorting 1 goes with the number range, and both end numbers are part of the result.
             in.mintSortering = 1;
             in.mlngVanRefnr = 102;
             in.mlngTotRefnr = 103;
         }),
         {"102:1500", "103:0"}},
        {"town by postcode", with(march(), [](auto& in) {
             // Sorting 2 goes with the town range; here the same postcode at both ends finds a
             // single customer.
             in.mintSortering = 2;
             in.mstrVanWoonplaats = "9000";
             in.mstrTotWoonplaats = "9000";
         }),
         {"101:970"}},
        {"town by country and free text, then the rest", with(march(), [](auto& in) {
             // The bounds may be of different kinds, a country code below and free text above.
             // 102, the one found under NL in the country case, comes first, and 101 falls
             // outside.
             in.mintSortering = 2;
             in.mstrVanWoonplaats = "NL";
             in.mstrTotWoonplaats = "Z";
         }),
         {"102:1500", "103:0"}},
        {"name range DE to DE", with(march(), [](auto& in) {
             // Capitals do not count in the name bounds. The upper bound also takes in names that
             // go on after it, or a range from DE to DE would miss a longer name.
             in.mstrVanNaam = "de";
             in.mstrTotNaam = "De";
         }),
         {"102:1500"}},
        {"suppliers: 411, 451, 418000 and 288000 out, 418100 and 288100 in; no account range",
         with(march(1), [](auto& in) { in.mstrVanRekeningnr = in.mstrTotRekeningnr = "600000"; }), {"201:210", "202:1000"}},
    };
    // The lists are compared in order, so each case checks the sorting along with the figures. The
    // queries only read, so the cases can share one World.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(turnoverRows(c, k.in), k.rows);
    }
    OmzetlijstInputs bad = march();
    bad.mstrVanOmzet = QStringLiteral("veel");
    // The bound is read while the text is being built, so the throw comes without running a query.
    EXPECT_THROW(turnoverQuery(bad, c.dialect(), 6), db::Error);
}

inline void turnoverLayouts(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    World w(c);
    // This adds the data that layouts 2 and 3 show and returns the keys used in the contact filter
    // below.
    const World::Extra x = w.invoicingData();
    OmzetlijstInputs contacts = march();
    contacts.mintSoortLijst = 2;
    // every contact with the customer's whole turnover; a customer without contacts once
    EXPECT_EQ(turnoverRows(c, contacts, QStringLiteral("Naam3,KlantenContactsFunctiesOmschrijving,KlantenLeveringsadressenNaam")),
              (QStringList{"101:970:Ann:Verkoper:Werf Gent", "101:970:Bart:Boekhouder:Werf Gent", "101:970:Cis::Werf Gent",
                           "102:1500:::", "103:0:::"}));
    // Functions in the list are alternatives, and the department is an extra condition. Ann and
    // Bart both have a listed function, but the department leaves Ann alone; Cis has no function,
    // and customers without contacts have nothing to match.
    contacts.mlngKlantenContactsFuncties = {x.verkoper, x.boekhouder};
    contacts.mlngKlantenContactsAfdelingen = {x.afdeling};
    EXPECT_EQ(turnoverRows(c, contacts, QStringLiteral("Naam3")), QStringList{"101:970:Ann"});

    // Customers 102 and 103 have none of these data and must still appear, with five empty columns
    // each.
    OmzetlijstInputs reps = march();
    reps.mintSoortLijst = 3;
    EXPECT_EQ(turnoverRows(c, reps, QStringLiteral("Vertegenwoordiger,KortingsGroep1,KortingsGroep2,Betalingsdagen,Betalingsvoorwaarde")),
              (QStringList{"101:970:JAN:K1:K2:30:30D", "102:1500:::::", "103:0:::::"}));

    // Every layout is built through to its text. Unlike turnoverRows, this way takes the account
    // length from core::g.
    for (int layout = 0; layout <= 3; ++layout) {
        SCOPED_TRACE(layout);
        OmzetlijstInputs in = march();
        in.mintSoortLijst = layout;
        // Must be set before the build, which copies the dossier name into the report.
        core::g.gstrDossiernaam = QStringLiteral("Dossier Test");
        const auto r = buildTurnoverList(c, in);
        EXPECT_EQ(r->text(QStringLiteral("Text5")), QStringLiteral("Klanten - Omzetlijst"));
        EXPECT_EQ(r->text(QStringLiteral("txtVanaf")), QStringLiteral("03-2024"));
        const QString text = r->toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("Aalst Bouw")));
        EXPECT_TRUE(text.contains(QStringLiteral("Dossier Test")));
    }
    // Contacts exist for customers only, so layout 2 is refused for suppliers.
    OmzetlijstInputs supplierContacts = march(1);
    supplierContacts.mintSoortLijst = 2;
    EXPECT_THROW(turnoverQuery(supplierContacts, c.dialect(), 6), db::Error);
}

// Refnr, Soort, Factuurnr, Bedrag, Openst, BedragBetaald, Code per row of the set.
inline QStringList invoiceRows(const report::Table& t)
{
    // A row such as 101|F|1|1280| || is document F 1 with total 1280, a blank Openst and no
    // payment; 101|||| |600|BNK is a further row with a payment of 600 and the document columns
    // left empty.
    QStringList out;
    for (const auto& r : t.rows) {
        QStringList f;
        for (const char* col : {"Refnr", "Soort", "Factuurnr", "Bedrag", "Openst", "BedragBetaald", "Code"})
            f << r[t.column(QString::fromLatin1(col))].toString();
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

// The base input for the invoices: names up to Z, customers unless told otherwise, and the two
// months as the case gives them.
inline AfdrukkenFacturenInputs invoicesOf(const QDate& van, const QDate& tot, int kind = 0)
{
    AfdrukkenFacturenInputs in;
    in.mintKlantOfLeverancier = kind;
    in.mstrTotNaam = QStringLiteral("Z");
    in.mdteVanMaand = van;
    in.mdteTotMaand = tot;
    return in;
}

inline void invoicesTableCases(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    World w(c);
    // two more payments, so that the two documents numbered 7 interleave by payment date
    w.betaal(w.f7, 15, QDate(2024, 3, 5));
    // The payment of 25 is a day earlier than the 15 of the other document 7, yet 10 and 15 must
    // stay together under total 0, and 20 and 25 under total 80. Sorting on payment date before
    // document would mix them.
    w.betaal(w.f7b, 25, QDate(2024, 3, 4));
    const QDate mar(2024, 3, 1), apr(2024, 4, 1);
    auto with = [](AfdrukkenFacturenInputs in, const std::function<void(AfdrukkenFacturenInputs&)>& f) {
        f(in);
        return in;
    };
    struct Case {
        const char* name;
        AfdrukkenFacturenInputs in;
        QStringList rows;
    };
    // In March document F 1 takes three rows, one per payment. Its total 1280 stands on the first,
    // and the two payments outside March leave their payment columns empty. In April the payments
    // appear without any document data.
    const Case cases[] = {
        {"March: a payment of December's document, a credit note, three payments of which one in March, "
         "a payment after the period, two documents of one number each total once",
         invoicesOf(mar, mar),
         {"101||||*|200|DD", "101|C|2|-50| ||", "101|F|1|1280| ||", "101|||| |600|BNK", "101|||| ||", "102|F|5|1500| ||",
          "103|F|7|0| |10|BNK", "103|||| |15|BNK", "103|F|7|80| |20|BNK", "103|||| |25|BNK"}},
        {"April: payments only, of a document before and one after the period", invoicesOf(apr, apr),
         {"101|||| |180|BNK", "101|||| |400|BNK"}},
        {"a last month before the first", invoicesOf(apr, mar), {}},
        {"number range, both ends", with(invoicesOf(mar, mar), [](auto& in) {
             // Both end numbers belong to the range, and the rows of 101 fall away.
             in.mintSortering = 1;
             in.mlngVanRefnr = 102;
             in.mlngTotRefnr = 103;
         }),
         {"102|F|5|1500| ||", "103|F|7|0| |10|BNK", "103|||| |15|BNK", "103|F|7|80| |20|BNK", "103|||| |25|BNK"}},
        {"group mask with a wildcard", with(invoicesOf(apr, apr), [](auto& in) { in.mstrGroep1 = "A?C"; }),
         {"101|||| |180|BNK", "101|||| |400|BNK"}},
        {"name typed in lower case with punctuation", with(invoicesOf(mar, mar), [](auto& in) {
             // Both texts come to the same stripped name, so capitals, blank and full stop make no
             // difference to the bounds.
             in.mstrVanNaam = "de v.";
             in.mstrTotNaam = "De V";
         }),
         {"102|F|5|1500| ||"}},
        {"suppliers' documents without payments", invoicesOf(mar, mar, 1), {"201|F|1|333| ||", "202|F|2|1000| ||"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(invoiceRows(invoicesTable(c, k.in)->table()), k.rows);
    }
    // Row 0 is the payment of 200 on a document from before March: the document's Datum is empty,
    // while data of the party such as Telefoonnr are filled in.
    const report::Table t = invoicesTable(c, invoicesOf(mar, mar))->table();
    // The test stops here if the width is wrong, before single cells are read.
    ASSERT_EQ(t.columns.size(), 14);
    EXPECT_EQ(t.rows[0][t.column(QStringLiteral("Info"))].toString(), QStringLiteral("divers"));
    EXPECT_EQ(t.rows[0][t.column(QStringLiteral("Volgnr"))].toLong(), 9);
    EXPECT_EQ(t.rows[0][t.column(QStringLiteral("Telefoonnr"))].toString(), QStringLiteral("09/101"));
    EXPECT_TRUE(t.rows[0][t.column(QStringLiteral("Datum"))].isNullOrEmpty());
    // Row 3 is the payment of 600, the one payment of F 1 that falls in March.
    EXPECT_EQ(t.rows[3][t.column(QStringLiteral("DatumBetaald"))].toDate(), QDate(2024, 3, 15));
    // April to March selects nothing, which must give a null pointer and not an empty report.
    EXPECT_EQ(buildInvoicesReport(c, invoicesOf(apr, mar)), nullptr);
    const auto r = buildInvoicesReport(c, invoicesOf(mar, mar, 1));
    // The lines below use the pointer, so the test has to end here when it is null.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->text(report::Definition::TitleText), QStringLiteral("Leveranciers - Afdrukken facturen"));
    EXPECT_TRUE(r->toPlainText().contains(QStringLiteral("Claes")));
}

} // namespace turnovertest
