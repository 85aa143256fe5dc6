/*
 * Builds the earlier SQL text of the views, fills a dossier with rows that reach their edge cases,
 * and compares what the two forms return. The state they share is the database behind the
 * connection: insertMore() writes the rows, and checkSameRows() then reads each view beside its
 * earlier text. The order matters, because without the fixture the minimum row counts and the
 * covering conditions would not be met. The earlier suspense and check-up texts read the payment
 * views as they are now, so the payment cases at the head of the list are what compares those
 * views with their own earlier form.
 */
#pragma once
// The stored queries as they were written before their joins were turned around (a chain
// of RIGHT JOINs, which SQLite runs as a cross product), and a fixture on which the current
// views must give the very same rows. Shared by the file and the server tests.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "schema/tests/queries_money_data.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace joinforms {

using db::Dialect;

// In SQL one null operand makes a whole || chain null. Each piece of a name or address goes
// through here, so that a missing part leaves a gap and not an empty line.
inline QString nz(const QString& x) { return QStringLiteral("COALESCE(%1, '')").arg(x); }

// The town line of an address: Belgian postcode and municipality, else the country
// code and the free town text; leading blanks removed.
inline QString townLine(const QString& party)
{
    // Needs Gemeenten and Landen joined in the query around it. With country B, postcode 8000 and
    // BRUGGE it gives "8000  BRUGGE", with two blanks. A party without a country has a null
    // LandCode, which is not equal to 'B', so the ELSE branch runs and ltrim removes the blank
    // left before the town.
    return QStringLiteral("ltrim(CASE WHEN Landen.LandCode = 'B' THEN %1 || '  ' || %2 ELSE %3 || ' ' || %4 END)")
        .arg(nz("Gemeenten.Postnr"), nz("Gemeenten.Gemeente"), nz("Landen.LandCode"), nz(party + ".Woonplaats"));
}

// Two blanks stand between salutation and name. Without a salutation the text starts with those
// blanks, and ltrim turns "  Maes" into "Maes".
inline QString salutedName(const QString& party)
{
    return QStringLiteral("ltrim(%1 || '  ' || %2)").arg(nz(party + ".Aanhef"), nz(party + ".Naam"));
}

// Payments per document. Sales: a bank line as booked, a miscellaneous credit positive.
// Purchases: a bank line negated, a miscellaneous debit positive.
inline QString payments(const Dialect& d, bool sales)
{
    // The sales flag picks the tables, and the key columns follow from the table names:
    // VerkoopboekMaster gives VerkoopboekMasterID, Klanten gives KlantenID. The SQL below relies
    // on that naming for both sides.
    const QString doc = sales ? "VerkoopboekMaster" : "InkoopboekMaster";
    const QString docId = doc + "ID";
    const QString party = sales ? "Klanten" : "Leveranciers";
    const QString partyId = party + "ID";
    // Money paid to a supplier is booked as a negative bank line: the fixture's -40.0 on a
    // purchase reads as a payment of 40.0.
    const QString bankAmount = sales ? "FinancieelDetail.Bedrag" : "-(FinancieelDetail.Bedrag)";
    // The side that counts as a payment. For sales a C line of 10.0 gives 10.0 and a D line of
    // 10.0 gives -10.0; for purchases it is the other way round.
    const QString settling = sales ? "C" : "D";

    // Every column named: a compound view takes its column names from the first branch.
    auto columns = [&](const QStringList& exprs) {
        // Thirteen names by position. The two empty ones, positions 6 and 7, are the document and
        // party keys, whose names differ per side and are filled in below. An expression list
        // longer than this one would read past its end.
        static const QStringList names = {"Boekmaand", "Bedrag", "Datum_detail", "Datum", "Code", "Volgnr", "", "", "Info",
                                          "Openstaand", "Refnr", "StrippedNaam", "Vervallen"};
        QStringList out;
        for (int i = 0; i < exprs.size(); ++i) {
            const QString name = i == 6 ? docId : i == 7 ? partyId : names[i];
            out << exprs[i] + " AS " + name;
        }
        return out.join(", ");
    };

    QString s;
    // UNION ALL matches columns by position, so both branches must pass their thirteen expressions
    // in the same order.
    s += "SELECT " + columns({"Boekmaanden.Boekmaand", bankAmount, "FinancieelDetail.Datum", "FinancieelMaster.Datum",
                              "Dagboeken.Code", "FinancieelMaster.Uittrekselnr", "FinancieelDetail." + docId,
                              doc + "." + partyId, "FinancieelDetail.Info", doc + ".Openstaand", party + ".Refnr",
                              party + ".StrippedNaam", d.days("FinancieelDetail.Datum", doc + ".Vervaldag")});
    // The inner joins drop a bank line that lacks its journal, month or document. The outer RIGHT
    // JOIN keeps a paid document without a party, with null party columns.
    s += " FROM " + party + " RIGHT JOIN (" + doc + " INNER JOIN (((Dagboeken INNER JOIN (Boekmaanden INNER JOIN "
         "FinancieelMaster ON Boekmaanden.BoekmaandenID = FinancieelMaster.BoekmaandenID) ON Dagboeken.DagboekenID = "
         "FinancieelMaster.DagboekenID) INNER JOIN FinancieelSubmaster ON FinancieelMaster.FinancieelMasterID = "
         "FinancieelSubmaster.FinancieelMasterID) INNER JOIN FinancieelDetail ON FinancieelSubmaster.FinancieelSubmasterID = "
         "FinancieelDetail.FinancieelSubmasterID) ON " + doc + "." + docId + " = FinancieelDetail." + docId + ") ON "
         + party + "." + partyId + " = " + doc + "." + partyId;
    // UNION ALL and not UNION: two equal payments of one document are two rows and must both
    // count. The date of a miscellaneous entry sits on its master, so the same date fills
    // Datum_detail and Datum.
    s += " UNION ALL SELECT "
         + columns({"Boekmaanden.Boekmaand",
                    "CASE WHEN DiversDagboekDetail.Debet_Credit = '" + settling
                        + "' THEN DiversDagboekDetail.Bedrag ELSE -DiversDagboekDetail.Bedrag END",
                    "DiversDagboekMaster.Datum", "DiversDagboekMaster.Datum", "Dagboeken.Code", "DiversDagboekMaster.Volgnr",
                    "DiversDagboekDetail." + docId, doc + "." + partyId, "DiversDagboekDetail.Info", doc + ".Openstaand",
                    party + ".Refnr", party + ".StrippedNaam", d.days("DiversDagboekMaster.Datum", doc + ".Vervaldag")});
    // Journal and month are joined inner here as well, so an entry that lacks either gives no
    // payment.
    const QString entries = "(Dagboeken INNER JOIN (Boekmaanden INNER JOIN DiversDagboekMaster ON "
                            "Boekmaanden.BoekmaandenID = DiversDagboekMaster.BoekmaandenID) ON Dagboeken.DagboekenID = "
                            "DiversDagboekMaster.DagboekenID)";
    // Both forms keep every miscellaneous line, with its document when there is one.
    if (sales)
        s += " FROM Klanten RIGHT JOIN (" + entries + " INNER JOIN (DiversDagboekDetail LEFT JOIN VerkoopboekMaster ON "
             "DiversDagboekDetail.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID) ON "
             "DiversDagboekMaster.DiversDagboekMasterID = DiversDagboekDetail.DiversDagboekMasterID) ON "
             "Klanten.KlantenID = VerkoopboekMaster.KlantenID";
    else
        s += " FROM Leveranciers RIGHT JOIN (InkoopboekMaster RIGHT JOIN (" + entries + " INNER JOIN DiversDagboekDetail ON "
             "DiversDagboekMaster.DiversDagboekMasterID = DiversDagboekDetail.DiversDagboekMasterID) ON "
             "InkoopboekMaster.InkoopboekMasterID = DiversDagboekDetail.InkoopboekMasterID) ON "
             "Leveranciers.LeveranciersID = InkoopboekMaster.LeveranciersID";
    // The WHERE belongs to the second branch alone; the bank branch already loses lines without a
    // document through its inner join. The ORDER BY sorts the whole union, which is why it uses
    // the output column names.
    s += " WHERE DiversDagboekDetail." + docId + " IS NOT NULL ORDER BY " + partyId + ", Datum_detail";
    return s;
}

// The RIGHT JOINs all lead to the party table, so a party without municipality, country or groups
// stays in the list with nulls in those columns. An inner join in their place would drop it.
inline QString partyList(const Dialect& d, bool sales)
{
    // The customer list has twelve columns, the supplier list eleven: it has no Adres2. Column
    // count and order are part of the comparison.
    if (sales)
        return "SELECT Klanten.StrippedNaam, Klanten.KlantenID, " + d.nocase(salutedName("Klanten")) + " AS Naam, "
               "Klanten.Naam2, Klanten.Adres, Klanten.Adres2, " + d.nocase(townLine("Klanten")) + " AS Woonplaats, "
               "Klanten.Refnr, KlantenGroepen1.Groep1, KlantenGroepen2.Groep2, Klanten.Info, Klanten.Status "
               "FROM Landen RIGHT JOIN (KlantenGroepen2 RIGHT JOIN (KlantenGroepen1 RIGHT JOIN (Gemeenten RIGHT JOIN "
               "Klanten ON Gemeenten.GemeentenID = Klanten.GemeentenID) ON KlantenGroepen1.KlantenGroepen1ID = "
               "Klanten.KlantenGroepen1ID) ON KlantenGroepen2.KlantenGroepen2ID = Klanten.KlantenGroepen2ID) ON "
               "Landen.LandenID = Klanten.LandenID ORDER BY Klanten.StrippedNaam";
    return "SELECT Leveranciers.StrippedNaam, Leveranciers.LeveranciersID, " + d.nocase(salutedName("Leveranciers"))
           + " AS Naam, Leveranciers.Naam2, Leveranciers.Adres, " + d.nocase(townLine("Leveranciers")) + " AS Woonplaats, "
           "Leveranciers.Refnr, LeveranciersGroepen1.Groep1, LeveranciersGroepen2.Groep2, Leveranciers.Info, "
           "Leveranciers.Status FROM LeveranciersGroepen2 RIGHT JOIN (LeveranciersGroepen1 RIGHT JOIN (Landen RIGHT JOIN "
           "(Gemeenten RIGHT JOIN Leveranciers ON Gemeenten.GemeentenID = Leveranciers.GemeentenID) ON Landen.LandenID = "
           "Leveranciers.LandenID) ON LeveranciersGroepen1.LeveranciersGroepen1ID = Leveranciers.LeveranciersGroepen1ID) ON "
           "LeveranciersGroepen2.LeveranciersGroepen2ID = Leveranciers.LeveranciersGroepen2ID ORDER BY "
           "Leveranciers.StrippedNaam";
}

// The customer list widened with the country code and two columns of KlantenAdministratie. The
// LEFT JOIN keeps a customer without an administration row; with several such rows the customer
// would come out once for each.
inline QString customerLabels(const Dialect& d)
{
    return "SELECT Klanten.StrippedNaam, Klanten.KlantenID, " + d.nocase(salutedName("Klanten")) + " AS Naam, "
           "Klanten.Naam2, Klanten.Adres, Klanten.Adres2, " + d.nocase(townLine("Klanten")) + " AS Woonplaats, "
           "Klanten.Refnr, Landen.LandCode, KlantenGroepen1.Groep1, KlantenGroepen2.Groep2, Klanten.Info, Klanten.Status, "
           "KlantenAdministratie.KortingsgroepenID, KlantenAdministratie.KortingsgroepenID2 "
           "FROM (Landen RIGHT JOIN (KlantenGroepen2 RIGHT JOIN (KlantenGroepen1 RIGHT JOIN (Gemeenten RIGHT JOIN Klanten "
           "ON Gemeenten.GemeentenID = Klanten.GemeentenID) ON KlantenGroepen1.KlantenGroepen1ID = "
           "Klanten.KlantenGroepen1ID) ON KlantenGroepen2.KlantenGroepen2ID = Klanten.KlantenGroepen2ID) ON "
           "Landen.LandenID = Klanten.LandenID) LEFT JOIN KlantenAdministratie ON Klanten.KlantenID = "
           "KlantenAdministratie.KlantenID ORDER BY Klanten.StrippedNaam";
}

// One row per sales document, its lines split by account number: 451 goes to BTW, 74 to Transport,
// the rest to Netto. Document 701, with 66.0 on account 700000 and 14.0 on a 451 account, gives
// 66, 14 and 0. A document without lines still gets a row with three zeros. A line without an
// account compares as null in every CASE and adds to none of the three.
inline QString salesSplit()
{
    return QStringLiteral(
        "SELECT VerkoopboekMaster.VerkoopboekMasterID, "
        "COALESCE(Sum(CASE WHEN substr(Rekeningen.Rekeningnr, 1, 2) <> '74' AND substr(Rekeningen.Rekeningnr, 1, 3) <> '451' "
        "THEN VerkoopboekDetail.Bedrag ELSE 0 END), 0) AS Netto, "
        "COALESCE(Sum(CASE WHEN substr(Rekeningen.Rekeningnr, 1, 3) = '451' THEN VerkoopboekDetail.Bedrag ELSE 0 END), 0) AS BTW, "
        "COALESCE(Sum(CASE WHEN substr(Rekeningen.Rekeningnr, 1, 2) = '74' THEN VerkoopboekDetail.Bedrag ELSE 0 END), 0) AS Transport "
        "FROM Rekeningen RIGHT JOIN (VerkoopboekMaster LEFT JOIN VerkoopboekDetail ON VerkoopboekMaster.VerkoopboekMasterID = "
        "VerkoopboekDetail.VerkoopboekMasterID) ON Rekeningen.RekeningenID = VerkoopboekDetail.RekeningenID "
        "GROUP BY VerkoopboekMaster.VerkoopboekMasterID ORDER BY VerkoopboekMaster.VerkoopboekMasterID");
}

// Open suspense items (journal 6 customers, 7 suppliers), one row per payment.
inline QString suspense(bool sales)
{
    // The LEFT JOIN keeps an open item that has no payment, with null date and amount. In the
    // fixture item 703 comes with its payment of 2.0, and item 704 with neither name, date nor
    // amount.
    if (sales)
        return QStringLiteral(
            "SELECT Klanten.Naam, Klanten.Refnr, VerkoopboekMaster.Factuurnr, sp_KlantenRekening_Credit.Datum, "
            "sp_KlantenRekening_Credit.Bedrag FROM (Klanten RIGHT JOIN VerkoopboekMaster ON Klanten.KlantenID = "
            "VerkoopboekMaster.KlantenID) LEFT JOIN sp_KlantenRekening_Credit ON VerkoopboekMaster.VerkoopboekMasterID = "
            "sp_KlantenRekening_Credit.VerkoopboekMasterID WHERE VerkoopboekMaster.DagboekenID = 6 AND "
            "VerkoopboekMaster.Openstaand <> 0 ORDER BY Klanten.Naam, VerkoopboekMaster.Factuurnr");
    // The same for suppliers, on journal 7. The payment view has already turned the sign, so the
    // bank line of -4.0 on item 803 shows as 4.0.
    return QStringLiteral(
        "SELECT Leveranciers.Naam, Leveranciers.Refnr, InkoopboekMaster.Factuurnr, sp_LeveranciersRekening_Debet.Datum, "
        "sp_LeveranciersRekening_Debet.Bedrag FROM Leveranciers RIGHT JOIN (InkoopboekMaster LEFT JOIN "
        "sp_LeveranciersRekening_Debet ON InkoopboekMaster.InkoopboekMasterID = sp_LeveranciersRekening_Debet.InkoopboekMasterID) "
        "ON Leveranciers.LeveranciersID = InkoopboekMaster.LeveranciersID WHERE InkoopboekMaster.DagboekenID = 7 AND "
        "InkoopboekMaster.Openstaand <> 0 ORDER BY Leveranciers.Naam, InkoopboekMaster.Factuurnr");
}

// Settled documents whose payments do not add up to their amount. The sums are
// doubles, so "differ" means by more than rounding noise.
inline QString checkUp(bool sales)
{
    const QString doc = sales ? "VerkoopboekMaster" : "InkoopboekMaster";
    const QString docId = doc + "ID";
    const QString party = sales ? "Klanten" : "Leveranciers";
    const QString partyId = party + "ID";
    // The payments come from the view and not from the text of payments(), so this query depends
    // on that view being present in the dossier.
    const QString pay = sales ? "sp_KlantenRekening_Credit" : "sp_LeveranciersRekening_Debet";
    // Document 701 of 80.0 has payments of 30 + 20 + 10 = 60, differs by 20 and is listed. The
    // inner join on the payments leaves out a document without any, which cases() allows for.
    // Grouping by the document key keeps two documents with the same number apart, and Openstaand
    // is grouped so that HAVING can test it.
    return "SELECT Dagboeken.Code, " + doc + ".Factuurnr, " + party + ".Naam, " + party + ".Refnr, " + doc + ".Bedrag, Sum("
           + pay + ".Bedrag) AS Betaald, " + doc + "." + docId + " FROM " + party + " RIGHT JOIN (Boekmaanden RIGHT JOIN "
           "((Dagboeken RIGHT JOIN " + doc + " ON Dagboeken.DagboekenID = " + doc + ".DagboekenID) INNER JOIN " + pay
           + " ON " + doc + "." + docId + " = " + pay + "." + docId + ") ON Boekmaanden.BoekmaandenID = " + doc
           + ".BoekmaandenID) ON " + party + "." + partyId + " = " + doc + "." + partyId + " GROUP BY Dagboeken.Code, " + doc
           + ".Factuurnr, " + party + ".Naam, " + party + ".Refnr, " + doc + ".Bedrag, " + doc + ".Openstaand, " + doc + "."
           + docId + " HAVING " + doc + ".Openstaand = 0 AND abs(" + doc + ".Bedrag - Sum(" + pay
           + ".Bedrag)) > 0.000001 ORDER BY Dagboeken.Code";
}

// Beyond the money fixture: documents without a party, paid through the bank, the cash
// journal and a miscellaneous entry; a cash payment of a party's document; open suspense
// items with and without a party; sales lines on several accounts and documents without lines; a customer and
// a supplier with municipality, country and groups beside the ones without.
inline void insertMore(db::Connection& c, int gintTrue)
{
    using moneydata::d;
    using moneydata::insert;
    // gintTrue is the value stored for a true flag, -1 in the file tests. The queries test
    // Openstaand against 0, so another non-zero value reads as open too.
    moneydata::insertMoneyData(c, gintTrue);
    const qint64 jaar = insert(c, "Boekjaren", {{"Boekjaar", 2027}});
    // insertCases() later takes the month with the highest BoekmaandenID, so a month added after
    // this one could take its place there.
    const qint64 mei = insert(c, "Boekmaanden", {{"BoekjarenID", jaar}, {"Boekmaand", d(2027, 5, 1)}, {"Afgesloten", 0}});
    // The covering conditions of both payment cases look for the code KST.
    const qint64 kas = insert(c, "Dagboeken", {{"Code", "KST"}, {"Omschrijving", "Kas test"}});
    // insertCases() finds this journal again by its code BK2.
    const qint64 bank = insert(c, "Dagboeken", {{"Code", "BK2"}, {"Omschrijving", "Bank twee"}});
    const qint64 gemeente = insert(c, "Gemeenten", {{"Postnr", "8000"}, {"Gemeente", "BRUGGE"}, {"Hoofdgemeente", gintTrue}});
    // Whichever country of the dossier has the lowest key; no covering condition rests on its
    // code.
    const qint64 land = c.scalar(QStringLiteral("SELECT min(LandenID) FROM Landen")).toLong();
    const qint64 kg1 = insert(c, "KlantenGroepen1", {{"Groep1", "G1"}, {"Omschrijving", "Een"}});
    // G2, and L2 for the suppliers, are the values by which cases() checks that a party with
    // groups is present.
    const qint64 kg2 = insert(c, "KlantenGroepen2", {{"Groep2", "G2"}, {"Omschrijving", "Twee"}});
    const qint64 lg1 = insert(c, "LeveranciersGroepen1", {{"Groep1", "L1"}, {"Omschrijving", "Een"}});
    const qint64 lg2 = insert(c, "LeveranciersGroepen2", {{"Groep2", "L2"}, {"Omschrijving", "Twee"}});
    const qint64 klant = insert(c, "Klanten", {{"Refnr", 903}, {"Naam", "Maes"}, {"StrippedNaam", "MAES"}, {"GemeentenID", gemeente},
                                               {"LandenID", land}, {"KlantenGroepen1ID", kg1}, {"KlantenGroepen2ID", kg2}});
    // Gives customerLabels() a customer with an administration row, the matched side of its LEFT
    // JOIN.
    insert(c, "KlantenAdministratie", {{"KlantenID", klant}});
    const qint64 lev = insert(c, "Leveranciers", {{"Refnr", 904}, {"Naam", "Wouters"}, {"StrippedNaam", "WOUTERS"},
                                                  {"GemeentenID", gemeente}, {"LandenID", land},
                                                  {"LeveranciersGroepen1ID", lg1}, {"LeveranciersGroepen2ID", lg2}});

    // The party is a db::Value and not a number, so that null can be passed for a document without
    // one. The new key is returned for the payments and lines that follow.
    auto sale = [&](qint64 journal, int nr, const db::Value& party, double bedrag, bool open) {
        return insert(c, "VerkoopboekMaster",
                      {{"DagboekenID", journal}, {"BoekmaandenID", mei}, {"Factuurnr", nr}, {"KlantenID", party},
                       {"Datum", d(2027, 5, 2)}, {"Vervaldag", d(2027, 6, 1)}, {"Bedrag", bedrag}, {"Soort", "F"},
                       {"Openstaand", open ? gintTrue : 0}});
    };
    auto purchase = [&](qint64 journal, int nr, const db::Value& party, double bedrag, bool open) {
        return insert(c, "InkoopboekMaster",
                      {{"DagboekenID", journal}, {"BoekmaandenID", mei}, {"Factuurnr", nr}, {"LeveranciersID", party},
                       {"Datum", d(2027, 5, 3)}, {"Vervaldag", d(2027, 6, 2)}, {"Bedrag", bedrag}, {"Soort", "F"},
                       {"Openstaand", open ? gintTrue : 0}});
    };
    // Documents with this party are the ones that a join turned the wrong way would lose.
    const db::Value none = db::Value::null();
    const qint64 s1 = sale(1, 701, none, 80.0, false);          // settled, paid 30 + 20 + 10: listed by the check-up
    const qint64 s2 = sale(1, 702, klant, 45.0, true);          // cash in part
    const qint64 s3 = sale(6, 703, klant, 12.0, true);          // suspense with a payment
    sale(6, 704, none, 13.0, true);                             // suspense without a party or payment
    sale(1, 705, klant, 9.0, true);                             // never paid
    // Settled at 90.0 but paid 40 + 20 + 5 = 65, so the purchase check-up lists it, with a null
    // name.
    const qint64 p1 = purchase(2, 801, none, 90.0, false);
    const qint64 p2 = purchase(2, 802, lev, 33.0, true);
    const qint64 p3 = purchase(7, 803, lev, 14.0, true);
    purchase(7, 804, none, 15.0, true);

    // Writes a statement, one operation and one detail line, in that order because each row needs
    // the key of the one before. docColumn decides whether the line settles a sale or a purchase.
    // The line is dated the 19th and the statement the 20th, so a view that swaps the two dates
    // gives different rows.
    auto money = [&](qint64 journal, int nr, const char* docColumn, qint64 doc, double bedrag) {
        const qint64 m = insert(c, "FinancieelMaster", {{"DagboekenID", journal}, {"BoekmaandenID", mei}, {"Uittrekselnr", nr},
                                                        {"Datum", d(2027, 5, 20)}});
        const qint64 op = insert(c, "FinancieelSubmaster", {{"FinancieelMasterID", m}, {"Bedrag", bedrag}});
        insert(c, "FinancieelDetail", {{"FinancieelSubmasterID", op}, {"Datum", d(2027, 5, 19)}, {"Bedrag", bedrag},
                                       {"Info", "geld"}, {docColumn, doc}, {"Openstaand", 0}});
    };
    money(bank, 1, "VerkoopboekMasterID", s1, 30.0);
    // A cash payment of a document without a customer: the row that the first payment case must
    // find.
    money(kas, 1, "VerkoopboekMasterID", s1, 20.0);
    money(kas, 2, "VerkoopboekMasterID", s2, 15.0);
    money(bank, 2, "VerkoopboekMasterID", s3, 2.0);
    // Purchases are paid with negative amounts, which payments() turns positive.
    money(bank, 3, "InkoopboekMasterID", p1, -40.0);
    money(kas, 3, "InkoopboekMasterID", p1, -20.0);
    money(kas, 4, "InkoopboekMasterID", p2, -3.0);
    money(bank, 4, "InkoopboekMasterID", p3, -4.0);
    // Journal 3 is not inserted here and must already be in the dossier, since payments() joins
    // the journal inner and would drop both lines below.
    const qint64 boeking = insert(c, "DiversDagboekMaster", {{"DagboekenID", 3}, {"BoekmaandenID", mei},
                                                             {"Datum", d(2027, 5, 25)}, {"Volgnr", 9}});
    // C on a sale counts as +10.0, and D on the purchase below as +5.0.
    insert(c, "DiversDagboekDetail", {{"DiversDagboekMasterID", boeking}, {"Bedrag", 10.0}, {"Debet_Credit", "C"},
                                      {"Info", "divers"}, {"VerkoopboekMasterID", s1}, {"Openstaand", 0}});
    insert(c, "DiversDagboekDetail", {{"DiversDagboekMasterID", boeking}, {"Bedrag", 5.0}, {"Debet_Credit", "D"},
                                      {"Info", "divers"}, {"InkoopboekMasterID", p1}, {"Openstaand", 0}});

    // This number starts with neither 74 nor 451, so its line counts as Netto.
    const qint64 omzet = c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '700000'")).toLong();
    const qint64 btw = c.scalar(QStringLiteral("SELECT min(RekeningenID) FROM Rekeningen WHERE Rekeningnr LIKE '451%'")).toLong();
    insert(c, "VerkoopboekDetail", {{"VerkoopboekMasterID", s1}, {"RekeningenID", omzet}, {"Bedrag", 66.0}, {"Info", ""}});
    insert(c, "VerkoopboekDetail", {{"VerkoopboekMasterID", s1}, {"RekeningenID", btw}, {"Bedrag", 14.0}, {"Info", ""}});
    const qint64 vervoer = c.scalar(QStringLiteral("SELECT min(RekeningenID) FROM Rekeningen WHERE Rekeningnr LIKE '74%'")).toLong();
    // Without an account under 74, min() gives null and the line falls back on the sales account;
    // the 45.0 then counts as Netto and not as Transport.
    insert(c, "VerkoopboekDetail", {{"VerkoopboekMasterID", s2}, {"RekeningenID", vervoer ? vervoer : omzet}, {"Bedrag", 45.0},
                                    {"Info", ""}});
}

// A result as sorted lines of its values, so that row order does not count.
inline QStringList rowsOf(db::Connection& c, const QString& sql, int* columns = nullptr)
{
    db::Recordset rs = c.query(sql);
    // The column count is taken from the result itself, so it is known even when there are no
    // rows.
    if (columns)
        *columns = rs.fieldCount();
    QStringList out;
    for (const QVector<db::Value>& row : rs.getRows()) {
        QStringList cells;
        // A null is written as a mark of its own, so that it does not pass for an empty text.
        for (const db::Value& v : row)
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        out << cells.join(QLatin1Char('|'));
    }
    // Sorting drops the order but keeps duplicates: a row that one form gives twice and the other
    // once still shows as a difference.
    out.sort();
    return out;
}

// Filled by position in cases(), so the order of the fields counts. A case that leaves out the
// last field compares the whole view.
struct Case {
    const char* view;
    QString earlier;
    // The fixture reaches the case: this many rows at least, and one matching `covers`.
    int atLeast;
    // An SQL condition on the view's own columns, placed after WHERE.
    const char* covers;
    // The current rows compared with the earlier form's: those it gave too ("" all).
    const char* alsoEarlier = "";
};

// The minimum counts are floors, not exact numbers, so more fixture rows do no harm. For the
// customers' suspense items the floor of 2 is met by 703 and 704, and "Naam IS NULL" is met by
// 704.
inline std::vector<Case> cases(const Dialect& d)
{
    return {
        {"sp_KlantenRekening_Credit", payments(d, true), 13, "KlantenID IS NULL AND Code = 'KST'"},
        {"sp_LeveranciersRekening_Debet", payments(d, false), 10, "LeveranciersID IS NULL AND Code = 'KST'"},
        {"sp_Klanten", partyList(d, true), 2, "Groep2 = 'G2'"},
        {"sp_Leveranciers", partyList(d, false), 2, "Groep2 = 'L2'"},
        {"sp_klantenEtiketten", customerLabels(d), 2, "Groep1 IS NULL"},
        {"qr_VerkoopboekDetail", salesSplit(), 10, "Netto = 0 AND BTW = 0 AND Transport = 0"},
        {"qr_KlantenWachtrekeningen", suspense(true), 2, "Naam IS NULL"},
        {"qr_LeveranciersWachtrekeningen", suspense(false), 2, "Naam IS NULL"},
        // The earlier form left out a settled document without any payment.
        {"Qr_CheckUpVerkoopFacturen", checkUp(true), 2, "Naam IS NULL",
         "VerkoopboekMasterID IN (SELECT VerkoopboekMasterID FROM sp_KlantenRekening_Credit)"},
        {"Qr_CheckUpInkoopFacturen", checkUp(false), 2, "Naam IS NULL",
         "InkoopboekMasterID IN (SELECT InkoopboekMasterID FROM sp_LeveranciersRekening_Debet)"},
    };
}

// For the sales check-up this selects the view's rows whose document has at least one payment, the
// only ones the earlier inner join could give. The first character of alsoEarlier is read, so the
// field may be empty but not null.
inline QString rowsGivenEarlierToo(const Case& k)
{
    const QString all = QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(k.view));
    return *k.alsoEarlier ? all + QStringLiteral(" WHERE ") + QString::fromLatin1(k.alsoEarlier) : all;
}

// Every rewritten view gives, column for column, the rows of its earlier form (but those the
// earlier form wrongly left out).
inline void checkSameRows(db::Connection& c)
{
    // The earlier texts are built for the dialect of this connection, so the same check serves
    // both databases.
    for (const Case& k : cases(c.dialect())) {
        SCOPED_TRACE(k.view);
        int nowColumns = 0, earlierColumns = 0;
        const QStringList now = rowsOf(c, rowsGivenEarlierToo(k), &nowColumns);
        const QStringList earlier = rowsOf(c, k.earlier, &earlierColumns);
        // EXPECT and not ASSERT: after a difference the remaining views are still compared.
        EXPECT_EQ(nowColumns, earlierColumns);
        // Two empty results would be equal; the floor keeps such a match from passing.
        EXPECT_GE(now.size(), k.atLeast);
        // Compared as one text, so that a failure prints the rows themselves.
        EXPECT_EQ(now.join(QLatin1Char('\n')).toStdString(), earlier.join(QLatin1Char('\n')).toStdString());
        // Counts on the whole view, without the alsoEarlier filter, to show that the fixture
        // reaches the case in question.
        EXPECT_GE(c.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(QString::fromLatin1(k.view),
                                                                                  QString::fromLatin1(k.covers)))
                      .toLong(),
                  1);
    }
}

} // namespace joinforms
