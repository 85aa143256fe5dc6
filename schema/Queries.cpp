/*
 * Writes the SQL text of the dossier's stored queries, which the emitters turn into views.
 * storedQueries calls the builder functions, once per dialect where the text depends on it, and
 * passes the result through query and aliased, which give plain columns a name. Builders with a
 * sales flag serve both sides: true gives customers and the sales book, false suppliers and the
 * purchase book. documentPayments and paidPerDocument give the payments of a chosen set of
 * documents, without going through a view. Some views read the two payments views, so the order of
 * the list counts.
 */
#include "schema/Queries.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>

namespace schema {

namespace {

using db::Dialect;

// In SQL a NULL operand makes the whole || result NULL, so one missing part would wipe out the
// line.
QString nz(const QString& x) { return QStringLiteral("COALESCE(%1, '')").arg(x); }

// The town line of an address: Belgian postcode and municipality, else the country
// code and the free town text; leading blanks removed.
QString townLine(const QString& party)
{
    // Needs Landen and Gemeenten joined in the query around it; party supplies the free text
    // column alone. Postcode 9000 with Gent gives "9000  Gent", country F with Lille gives "F
    // Lille". Without a country LandCode is NULL, the test isn't true, and ELSE gives " Lille",
    // which ltrim turns into "Lille".
    return QStringLiteral("ltrim(CASE WHEN Landen.LandCode = 'B' THEN %1 || '  ' || %2 ELSE %3 || ' ' || %4 END)")
        .arg(nz("Gemeenten.Postnr"), nz("Gemeenten.Gemeente"), nz("Landen.LandCode"), nz(party + ".Woonplaats"));
}

QString salutedName(const QString& party)
{
    // Without a salutation the two blanks would lead the name; ltrim takes them off.
    return QStringLiteral("ltrim(%1 || '  ' || %2)").arg(nz(party + ".Aanhef"), nz(party + ".Naam"));
}

// Payments per document. Sales: a bank line as booked, a miscellaneous credit positive.
// Purchases: a bank line negated, a miscellaneous debit positive.
QString payments(const Dialect& d, bool sales)
{
    // Gives one row per payment line, from two sources. For a purchase, a bank line of -250 counts
    // as 250 paid, a miscellaneous D line of 40 as 40 and a C line of 40 as -40. For a sale the
    // bank line keeps its sign, and C counts as positive and D as negative.
    const QString doc = sales ? "VerkoopboekMaster" : "InkoopboekMaster";
    const QString docId = doc + "ID";
    const QString party = sales ? "Klanten" : "Leveranciers";
    const QString partyId = party + "ID";
    const QString bankAmount = sales ? "FinancieelDetail.Bedrag" : "-(FinancieelDetail.Bedrag)";
    const QString settling = sales ? "C" : "D";

    // Every column named: a compound view takes its column names from the first branch.
    auto columns = [&](const QStringList& exprs) {
        // The list is static, so it is built once for both the sales and the purchase call. The
        // two names that depend on the side are therefore blank, at 6 and 7, and filled in below.
        // The expressions must come in this order, thirteen at most.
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
    // Datum_detail is the bank line's own date, Datum that of the statement it stands on. The
    // document is joined INNER, so bank lines without one drop out.
    s += "SELECT " + columns({"Boekmaanden.Boekmaand", bankAmount, "FinancieelDetail.Datum", "FinancieelMaster.Datum",
                              "Dagboeken.Code", "FinancieelMaster.Uittrekselnr", "FinancieelDetail." + docId,
                              doc + "." + partyId, "FinancieelDetail.Info", doc + ".Openstaand", party + ".Refnr",
                              party + ".StrippedNaam", d.days("FinancieelDetail.Datum", doc + ".Vervaldag")});
    // The party joins last as a LEFT JOIN: SQLite runs a RIGHT JOIN with the party table
    // outermost, which crosses every party with every payment line.
    s += " FROM ((((FinancieelDetail INNER JOIN " + doc + " ON " + doc + "." + docId + " = FinancieelDetail." + docId
         + ") INNER JOIN FinancieelSubmaster ON FinancieelSubmaster.FinancieelSubmasterID = "
         "FinancieelDetail.FinancieelSubmasterID) INNER JOIN FinancieelMaster ON FinancieelMaster.FinancieelMasterID = "
         "FinancieelSubmaster.FinancieelMasterID) INNER JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = "
         "FinancieelMaster.BoekmaandenID) INNER JOIN Dagboeken ON Dagboeken.DagboekenID = FinancieelMaster.DagboekenID "
         "LEFT JOIN " + party + " ON " + party + "." + partyId + " = " + doc + "." + partyId;
    // UNION ALL keeps equal rows: two payments of 50 on one day both count. A miscellaneous line
    // is dated by its master, so Datum_detail and Datum are the same here.
    s += " UNION ALL SELECT "
         + columns({"Boekmaanden.Boekmaand",
                    "CASE WHEN DiversDagboekDetail.Debet_Credit = '" + settling
                        + "' THEN DiversDagboekDetail.Bedrag ELSE -DiversDagboekDetail.Bedrag END",
                    "DiversDagboekMaster.Datum", "DiversDagboekMaster.Datum", "Dagboeken.Code", "DiversDagboekMaster.Volgnr",
                    "DiversDagboekDetail." + docId, doc + "." + partyId, "DiversDagboekDetail.Info", doc + ".Openstaand",
                    party + ".Refnr", party + ".StrippedNaam", d.days("DiversDagboekMaster.Datum", doc + ".Vervaldag")});
    // Every miscellaneous line that names a document, with the document and its party when they exist.
    s += " FROM (((DiversDagboekDetail INNER JOIN DiversDagboekMaster ON DiversDagboekMaster.DiversDagboekMasterID = "
         "DiversDagboekDetail.DiversDagboekMasterID) INNER JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = "
         "DiversDagboekMaster.BoekmaandenID) INNER JOIN Dagboeken ON Dagboeken.DagboekenID = DiversDagboekMaster.DagboekenID) "
         "LEFT JOIN " + doc + " ON " + doc + "." + docId + " = DiversDagboekDetail." + docId + " LEFT JOIN " + party
         + " ON " + party + "." + partyId + " = " + doc + "." + partyId;
    // The LEFT JOIN on the document would let through lines that name none; this test stops them.
    // ORDER BY sorts the whole union and so goes by the output names.
    s += " WHERE DiversDagboekDetail." + docId + " IS NOT NULL ORDER BY " + partyId + ", Datum_detail";
    return s;
}

// Every party with its municipality, country and groups when it has them. The party
// table comes first: SQLite keeps the written order of a RIGHT JOIN chain and crosses
// every party with every municipality.
QString partyLookups(bool sales)
{
    // Works because a lookup table's key is its own name with ID behind it, and the party has a
    // column of the same name: KlantenGroepen1.KlantenGroepen1ID = Klanten.KlantenGroepen1ID.
    const QString p = sales ? "Klanten" : "Leveranciers";
    QString s = p;
    for (const QString& t : {QStringLiteral("Gemeenten"), QStringLiteral("Landen"), p + "Groepen1", p + "Groepen2"})
        s += " LEFT JOIN " + t + " ON " + t + "." + t + "ID = " + p + "." + t + "ID";
    return s;
}

QString partyList(const Dialect& d, bool sales)
{
    if (sales)
        return "SELECT Klanten.StrippedNaam, Klanten.KlantenID, " + d.nocase(salutedName("Klanten")) + " AS Naam, "
               "Klanten.Naam2, Klanten.Adres, Klanten.Adres2, " + d.nocase(townLine("Klanten")) + " AS Woonplaats, "
               "Klanten.Refnr, KlantenGroepen1.Groep1, KlantenGroepen2.Groep2, Klanten.Info, Klanten.Status "
               "FROM " + partyLookups(true) + " ORDER BY Klanten.StrippedNaam";
    return "SELECT Leveranciers.StrippedNaam, Leveranciers.LeveranciersID, " + d.nocase(salutedName("Leveranciers"))
           + " AS Naam, Leveranciers.Naam2, Leveranciers.Adres, " + d.nocase(townLine("Leveranciers")) + " AS Woonplaats, "
           "Leveranciers.Refnr, LeveranciersGroepen1.Groep1, LeveranciersGroepen2.Groep2, Leveranciers.Info, "
           "Leveranciers.Status FROM " + partyLookups(false) + " ORDER BY Leveranciers.StrippedNaam";
}

QString customerLabels(const Dialect& d)
{
    // The administration row is joined LEFT, so a customer without one is still listed, with NULL
    // in its two columns; with two such rows the customer would be listed twice.
    return "SELECT Klanten.StrippedNaam, Klanten.KlantenID, " + d.nocase(salutedName("Klanten")) + " AS Naam, "
           "Klanten.Naam2, Klanten.Adres, Klanten.Adres2, " + d.nocase(townLine("Klanten")) + " AS Woonplaats, "
           "Klanten.Refnr, Landen.LandCode, KlantenGroepen1.Groep1, KlantenGroepen2.Groep2, Klanten.Info, Klanten.Status, "
           "KlantenAdministratie.KortingsgroepenID, KlantenAdministratie.KortingsgroepenID2 "
           "FROM " + partyLookups(true) + " LEFT JOIN KlantenAdministratie ON Klanten.KlantenID = "
           "KlantenAdministratie.KlantenID ORDER BY Klanten.StrippedNaam";
}

QString salesSplit()
{
    // The start of the account number picks the column: 451 goes to BTW, 74 to Transport, other
    // numbers to Netto. Lines of 100 on 700000, 21 on 451000 and 5 on 740000 give Netto 100, BTW
    // 21 and Transport 5. A document without lines gets three zeros. A line whose account isn't
    // found counts in none of them, because a comparison with NULL isn't true.
    return QStringLiteral(
        "SELECT VerkoopboekMaster.VerkoopboekMasterID, "
        "COALESCE(Sum(CASE WHEN substr(Rekeningen.Rekeningnr, 1, 2) <> '74' AND substr(Rekeningen.Rekeningnr, 1, 3) <> '451' "
        "THEN VerkoopboekDetail.Bedrag ELSE 0 END), 0) AS Netto, "
        "COALESCE(Sum(CASE WHEN substr(Rekeningen.Rekeningnr, 1, 3) = '451' THEN VerkoopboekDetail.Bedrag ELSE 0 END), 0) AS BTW, "
        "COALESCE(Sum(CASE WHEN substr(Rekeningen.Rekeningnr, 1, 2) = '74' THEN VerkoopboekDetail.Bedrag ELSE 0 END), 0) AS Transport "
        "FROM (VerkoopboekMaster LEFT JOIN VerkoopboekDetail ON VerkoopboekMaster.VerkoopboekMasterID = "
        "VerkoopboekDetail.VerkoopboekMasterID) LEFT JOIN Rekeningen ON Rekeningen.RekeningenID = VerkoopboekDetail.RekeningenID "
        "GROUP BY VerkoopboekMaster.VerkoopboekMasterID ORDER BY VerkoopboekMaster.VerkoopboekMasterID");
}

// Per document its amount, the sum of its payments and its last (Max) or first (Min) payment date.
QString paymentDate(bool sales, const QString& agg)
{
    // Reads the payments view of its side, which must exist first. agg serves both as the SQL
    // function and in the column name, giving MaxOfDatum or MinOfDatum. The date is the view's
    // Datum, that of the statement or miscellaneous master. A document without payments stays in,
    // with NULL for the sum and the date.
    const QString doc = sales ? "VerkoopboekMaster" : "InkoopboekMaster";
    const QString docId = doc + "ID";
    const QString pay = sales ? "sp_KlantenRekening_Credit" : "sp_LeveranciersRekening_Debet";
    return "SELECT " + doc + "." + docId + ", " + doc + ".Bedrag, Sum(" + pay + ".Bedrag) AS SumOfBedrag, " + agg + "("
           + pay + ".Datum) AS " + agg + "OfDatum FROM " + doc + " LEFT JOIN " + pay + " ON " + doc + "." + docId + " = "
           + pay + "." + docId + " GROUP BY " + doc + "." + docId + ", " + doc + ".Bedrag";
}

// Open suspense items (journal 6 customers, 7 suppliers), one row per payment.
QString suspense(bool sales)
{
    // Limits the payments to the wanted documents before the join; D is the document's alias
    // inside documentPayments. The outer WHERE has to repeat the condition, because the LEFT JOIN
    // keeps documents without a match. An open item without payments thus gets one row with no
    // date or amount.
    const QString picked = sales ? "D.DagboekenID = 6 AND D.Openstaand <> 0" : "D.DagboekenID = 7 AND D.Openstaand <> 0";
    const QString pay = "(" + documentPayments(sales, picked) + ") P";
    if (sales)
        return "SELECT Klanten.Naam, Klanten.Refnr, VerkoopboekMaster.Factuurnr, P.Datum, P.Bedrag FROM (VerkoopboekMaster "
               "LEFT JOIN Klanten ON Klanten.KlantenID = VerkoopboekMaster.KlantenID) LEFT JOIN " + pay
               + " ON VerkoopboekMaster.VerkoopboekMasterID = P.VerkoopboekMasterID WHERE VerkoopboekMaster.DagboekenID = 6 AND "
                 "VerkoopboekMaster.Openstaand <> 0 ORDER BY Klanten.Naam, VerkoopboekMaster.Factuurnr";
    return "SELECT Leveranciers.Naam, Leveranciers.Refnr, InkoopboekMaster.Factuurnr, P.Datum, P.Bedrag FROM (InkoopboekMaster "
           "LEFT JOIN " + pay + " ON InkoopboekMaster.InkoopboekMasterID = P.InkoopboekMasterID) LEFT JOIN Leveranciers ON "
           "Leveranciers.LeveranciersID = InkoopboekMaster.LeveranciersID WHERE InkoopboekMaster.DagboekenID = 7 AND "
           "InkoopboekMaster.Openstaand <> 0 ORDER BY Leveranciers.Naam, InkoopboekMaster.Factuurnr";
}

// Settled documents whose payments do not add up to their amount. The sums are
// doubles, so "differ" means by more than rounding noise.
QString checkUp(bool sales)
{
    const QString doc = sales ? "VerkoopboekMaster" : "InkoopboekMaster";
    const QString docId = doc + "ID";
    const QString party = sales ? "Klanten" : "Leveranciers";
    const QString partyId = party + "ID";
    const QString pay = sales ? "sp_KlantenRekening_Credit" : "sp_LeveranciersRekening_Debet";
    // A settled document without any payment is the plainest case of all: 0 paid.
    const QString paid = "COALESCE(Sum(" + pay + ".Bedrag), 0)";
    // An amount of 100 against payments of 60 and 39.99 is listed, as 0.01 is over the limit; a
    // difference of 0.000000001 isn't. Openstaand stands in GROUP BY because HAVING tests it
    // without an aggregate. The LEFT JOINs keep a document whose journal or party is missing.
    return "SELECT Dagboeken.Code, " + doc + ".Factuurnr, " + party + ".Naam, " + party + ".Refnr, " + doc + ".Bedrag, " + paid
           + " AS Betaald, " + doc + "." + docId + " FROM ((" + doc + " LEFT JOIN Dagboeken ON Dagboeken.DagboekenID = "
           + doc + ".DagboekenID) LEFT JOIN " + pay + " ON " + doc + "." + docId + " = " + pay + "." + docId
           + ") LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = " + doc + ".BoekmaandenID LEFT JOIN " + party + " ON "
           + party + "." + partyId + " = " + doc + "." + partyId + " GROUP BY Dagboeken.Code, " + doc
           + ".Factuurnr, " + party + ".Naam, " + party + ".Refnr, " + doc + ".Bedrag, " + doc + ".Openstaand, " + doc + "."
           + docId + " HAVING " + doc + ".Openstaand = 0 AND abs(" + doc + ".Bedrag - " + paid
           + ") > 0.000001 ORDER BY Dagboeken.Code";
}

// The ageing list: every open document with its open amount in one of five due-date bands.
QString ageing(const Dialect& d, bool sales)
{
    const QString doc = sales ? "VerkoopboekMaster" : "InkoopboekMaster";
    const QString docId = doc + "ID";
    const QString party = sales ? "Klanten" : "Leveranciers";
    const QString partyId = party + "ID";
    // paidPerDocument has no row for an unpaid document, hence the 0. An invoice of 500 with 200
    // paid is open for 300.
    const QString open = "(" + doc + ".Bedrag - COALESCE(P.Betaald, 0))";
    const QString due = doc + ".Vervaldag";
    // A document falls in one band and shows 0 in the others, as the lower limit of one is the
    // upper limit of the next. With d.today(n) as the day n days back, one due 45 days ago lands
    // in VervallenMin60 and one due exactly 30 days ago in VervallenMin30. A missing due date
    // counts as today, so NietVervallen; in the other bands the comparison with NULL isn't true.
    auto band = [&](const QString& cond, const QString& name) {
        return "CASE WHEN " + cond + " THEN " + open + " ELSE 0 END AS " + name;
    };
    // The filter given to paidPerDocument must cover what the outer WHERE lets through, or paid
    // amounts would be missed. Boekmaanden is joined for the sort order alone. The party's key
    // follows its name in ORDER BY, so two parties of the same name don't mix.
    return "SELECT " + party + "." + partyId + ", " + party + ".Refnr, "
           + d.nocase(nz(party + ".Naam") + " || ' ' || " + nz(party + ".Aanhef")) + " AS Naam, "
           + d.nocase(nz(party + ".ISOcode") + " || '  ' || " + nz(party + ".BTWnr")) + " AS BTWnr, "
           + doc + ".Soort, " + doc + ".Factuurnr, " + doc + ".Datum, " + due + ", " + party + ".StrippedNaam, "
           + band("COALESCE(" + due + ", " + d.today() + ") >= " + d.today(), "NietVervallen") + ", "
           + band(due + " < " + d.today() + " AND " + due + " >= " + d.today(30), "VervallenMin30") + ", "
           + band(due + " < " + d.today(30) + " AND " + due + " >= " + d.today(60), "VervallenMin60") + ", "
           + band(due + " < " + d.today(60) + " AND " + due + " >= " + d.today(90), "VervallenMin90") + ", "
           + band(due + " < " + d.today(90), "Vervallen90") + ", "
           + party + "Groepen1.Groep1, " + party + "Groepen2.Groep2, " + party + ".Telefoonnr"
           " FROM ((((" + doc + " LEFT JOIN (" + paidPerDocument(sales, "D.Openstaand <> 0") + ") P ON P." + docId + " = " + doc + "." + docId + ") LEFT JOIN Boekmaanden ON "
           "Boekmaanden.BoekmaandenID = " + doc + ".BoekmaandenID) LEFT JOIN " + party + " ON " + party + "." + partyId + " = "
           + doc + "." + partyId + ") LEFT JOIN " + party + "Groepen1 ON " + party + "Groepen1." + party + "Groepen1ID = "
           + party + "." + party + "Groepen1ID) LEFT JOIN " + party + "Groepen2 ON " + party + "Groepen2." + party
           + "Groepen2ID = " + party + "." + party + "Groepen2ID WHERE " + doc + ".Openstaand <> 0 ORDER BY " + party
           + ".StrippedNaam, " + party + "." + partyId + ", Boekmaanden.Boekmaand, " + doc + ".Soort, " + doc + ".Factuurnr";
}

// The sales rates per code and validity date; per code the rate valid today comes first.
QString salesRates(const Dialect& d)
{
    // With rates dated 400 days ago, 30 days ago and 100 days ahead, the order is 30 days ago, 400
    // days ago, then the future one. If a code has just future dates, its first row is a future
    // rate. The INNER JOINs leave out a rate whose code or percentage row is missing.
    return "SELECT BTWcodes_Verkoop.BTWcodes_VerkoopID, BTWcodes_Verkoop.BTWcode, "
           "BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID, BTWvoetenPerCode_Verkoop.Geldigheidsdatum, "
           "BTWvoeten.BTWvoetenID, BTWvoeten.BTWvoet, BTWvoetenPerCode_Verkoop.Rooster_Factuur, "
           "BTWvoetenPerCode_Verkoop.Rooster_Creditnota, BTWvoetenPerCode_Verkoop.RekeningenID "
           "FROM (BTWvoetenPerCode_Verkoop INNER JOIN BTWcodes_Verkoop ON BTWvoetenPerCode_Verkoop.BTWcodes_VerkoopID = "
           "BTWcodes_Verkoop.BTWcodes_VerkoopID) INNER JOIN BTWvoeten ON BTWvoetenPerCode_Verkoop.BTWvoetenID = "
           "BTWvoeten.BTWvoetenID ORDER BY BTWcodes_Verkoop.BTWcode, CASE WHEN BTWvoetenPerCode_Verkoop.Geldigheidsdatum <= "
           + d.today() + " THEN 0 ELSE 1 END, BTWvoetenPerCode_Verkoop.Geldigheidsdatum DESC";
}

// One row per article and description language, for the label reports.
QString articles()
{
    // The INNER JOIN gives an article with descriptions in three languages three rows, and an
    // article without a description none. The group's Omschrijving needs its own alias, since
    // aliased would name both columns Omschrijving.
    return QStringLiteral(
        "SELECT Artikels.ArtikelsID, Artikels.Artikelcode, Artikels.StrippedArtikelcode, ArtikelsOmschrijvingen.TalenID, "
        "ArtikelsOmschrijvingen.Omschrijving, ArtikelsOmschrijvingen.StrippedOmschrijving, ArtikelsGroepen.Groep, "
        "ArtikelsGroepen.Omschrijving AS GroepOmschrijving, ArtikelsEenheden.Eenheid, Artikels.Verkoopprijs, "
        "Artikels.BTWcodes_VerkoopID, Artikels.Voorraad, Artikels.Barcode, Artikels.BestelcodeLeverancier, "
        "Artikels.LeveranciersID, Artikels.Status "
        "FROM ((Artikels INNER JOIN ArtikelsOmschrijvingen ON Artikels.ArtikelsID = ArtikelsOmschrijvingen.ArtikelsID) "
        "LEFT JOIN ArtikelsGroepen ON Artikels.ArtikelsGroepenID = ArtikelsGroepen.ArtikelsGroepenID) "
        "LEFT JOIN ArtikelsEenheden ON Artikels.ArtikelsEenhedenID = ArtikelsEenheden.ArtikelsEenhedenID "
        "ORDER BY Artikels.StrippedArtikelcode, ArtikelsOmschrijvingen.TalenID");
}

// A customer's first delivery address (lowest key).
QString firstDeliveryAddress(const Dialect& d)
{
    // Of addresses 12, 15 and 31 of one customer the subquery picks 12; a customer without
    // addresses has no row. The long column names keep them apart from the customer's own Naam and
    // Adres in a query that uses both.
    return "SELECT KlantenLeveringsadressen.KlantenID, KlantenLeveringsadressen.Naam AS KlantenLeveringsadressenNaam, "
           "KlantenLeveringsadressen.Aanhef AS KlantenLeveringsadressenAanhef, KlantenLeveringsadressen.Naam2 AS "
           "KlantenLeveringsadressenNaam2, KlantenLeveringsadressen.Adres AS KlantenLeveringsadressenAdres, "
           "KlantenLeveringsadressen.Adres2 AS KlantenLeveringsadressenAdres2, "
           + d.nocase(townLine("KlantenLeveringsadressen")) + " AS KlantenLeveringsadressenWoonplaats "
           "FROM (KlantenLeveringsadressen LEFT JOIN Landen ON Landen.LandenID = KlantenLeveringsadressen.LandenID) "
           "LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = KlantenLeveringsadressen.GemeentenID "
           "WHERE KlantenLeveringsadressen.KlantenLeveringsadressenID = (SELECT Min(A.KlantenLeveringsadressenID) "
           "FROM KlantenLeveringsadressen A WHERE A.KlantenID = KlantenLeveringsadressen.KlantenID)";
}

// Names every plain column of the outer select list after its column: SQLite would
// otherwise name a view's column after the whole expression or number duplicates.
QString aliased(const QString& sql)
{
    // Fits a bare table.column and nothing else: Klanten.Refnr becomes Klanten.Refnr AS Refnr,
    // while an expression or an item that already has AS stays as it is.
    static const QRegularExpression plain(QStringLiteral("^\\w+\\.(\\w+)$"));
    // The text must start with SELECT and one blank, as the builders here write it; a DISTINCT
    // would end up in the first item.
    const int start = 7; // "SELECT "
    int depth = 0;
    bool quoted = false;
    QStringList items;
    int itemStart = start;
    int end = -1;
    for (int i = start; i < sql.size() && end < 0; ++i) {
        const QChar c = sql[i];
        // A doubled quote inside a literal toggles twice and so changes nothing. Commas and
        // brackets within a literal are skipped.
        if (c == '\'')
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (depth == 0 && c == ',') {
            items << sql.mid(itemStart, i - itemStart).trimmed();
            itemStart = i + 1;
        } else if (depth == 0 && sql.mid(i, 6) == QLatin1String(" FROM ")) {
            // The blank before FROM is part of the match, and a FROM in a subquery or function
            // call is deeper, so this is the end of the outer list. For a union that is the list
            // of the first branch, which names the columns.
            items << sql.mid(itemStart, i - itemStart).trimmed();
            end = i;
        }
    }
    if (end < 0)
        return sql;
    for (QString& item : items) {
        const auto m = plain.match(item);
        if (m.hasMatch())
            item += " AS " + m.captured(1);
    }
    // mid(end) starts at the blank before FROM, so the rest follows as it was, later union
    // branches included.
    return sql.left(start) + items.join(", ") + sql.mid(end);
}

StoredQuery query(const QString& name, const QString& sqlite, const QString& postgres, const QString& createdBy)
{
    StoredQuery q;
    q.name = name;
    q.sqlite = aliased(sqlite);
    // An empty PostgreSQL text means the same as SQLite; postgresScript then falls back on the
    // SQLite one. The raw texts are compared, before aliasing.
    q.postgres = postgres == sqlite ? QString() : aliased(postgres);
    q.createdBy = createdBy;
    return q;
}

} // namespace

QString documentPayments(bool sales, const QString& filter)
{
    // Starts from the document table, called D, so a line that names a vanished document is left
    // out, unlike in the view's miscellaneous half. The filter goes as written into both branches,
    // so it has to be valid in both; conditions on D's columns are. An empty filter takes every
    // document.
    const QString doc = sales ? "VerkoopboekMaster" : "InkoopboekMaster";
    const QString docId = doc + "ID";
    const QString bankAmount = sales ? "FinancieelDetail.Bedrag" : "-(FinancieelDetail.Bedrag)";
    const QString settling = sales ? "C" : "D";
    const QString where = filter.isEmpty() ? QString() : " WHERE " + filter;
    // The same inner joins as the view, so that a line of a lost statement, month or journal
    // stays out here too.
    return "SELECT FinancieelDetail." + docId + " AS " + docId + ", " + bankAmount + " AS Bedrag, FinancieelMaster.Datum AS Datum "
           "FROM " + doc + " D INNER JOIN FinancieelDetail ON FinancieelDetail." + docId + " = D." + docId
           + " INNER JOIN FinancieelSubmaster ON FinancieelSubmaster.FinancieelSubmasterID = FinancieelDetail.FinancieelSubmasterID "
           "INNER JOIN FinancieelMaster ON FinancieelMaster.FinancieelMasterID = FinancieelSubmaster.FinancieelMasterID "
           "INNER JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = FinancieelMaster.BoekmaandenID "
           "INNER JOIN Dagboeken ON Dagboeken.DagboekenID = FinancieelMaster.DagboekenID" + where
           + " UNION ALL SELECT DiversDagboekDetail." + docId + ", CASE WHEN DiversDagboekDetail.Debet_Credit = '" + settling
           + "' THEN DiversDagboekDetail.Bedrag ELSE -DiversDagboekDetail.Bedrag END, DiversDagboekMaster.Datum "
           "FROM " + doc + " D INNER JOIN DiversDagboekDetail ON DiversDagboekDetail." + docId + " = D." + docId
           + " INNER JOIN DiversDagboekMaster ON DiversDagboekMaster.DiversDagboekMasterID = DiversDagboekDetail.DiversDagboekMasterID "
           "INNER JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = DiversDagboekMaster.BoekmaandenID "
           "INNER JOIN Dagboeken ON Dagboeken.DagboekenID = DiversDagboekMaster.DagboekenID" + where;
}

QString paidPerDocument(bool sales, const QString& filter)
{
    const QString docId = sales ? "VerkoopboekMasterID" : "InkoopboekMasterID";
    // Payments of 60 and 40 and a reversal of 10 give 90. A document without payments has no row,
    // so a caller that wants it joins LEFT and takes NULL as 0, as ageing does.
    return "SELECT X." + docId + ", Sum(X.Bedrag) AS Betaald FROM (" + documentPayments(sales, filter) + ") X GROUP BY X." + docId;
}

QVector<StoredQuery> storedQueries()
{
    const Dialect lite(db::Provider::SQLite);
    const Dialect pg(db::Provider::PostgreSQL);
    // For builders whose text depends on the dialect, through d.today, d.days or d.nocase.
    auto both = [&](const QString& name, auto build, const QString& createdBy) {
        return query(name, build(lite), build(pg), createdBy);
    };
    // One text for both dialects; query then leaves the PostgreSQL text empty.
    auto one = [&](const QString& name, const QString& text, const QString& createdBy) {
        return query(name, text, text, createdBy);
    };

    // The emitters create the views in this order. The payments views come first because the date
    // and check-up views read them, and PostgreSQL refuses a view on something that doesn't exist
    // yet.
    return {
        both("sp_KlantenRekening_Credit", [](const Dialect& d) { return payments(d, true); }, "template"),
        both("sp_LeveranciersRekening_Debet", [](const Dialect& d) { return payments(d, false); }, "template"),
        both("sp_Klanten", [](const Dialect& d) { return partyList(d, true); }, "UpdateQueries_Klanten"),
        both("sp_Leveranciers", [](const Dialect& d) { return partyList(d, false); }, "UpdateQueries_Leveranciers"),
        both("sp_klantenEtiketten", [](const Dialect& d) { return customerLabels(d); }, "Create_sp_klantenEtiketten"),
        one("qr_VerkoopboekDetail", salesSplit(), "CreateQr_VerkoopboekDetail"),
        one("qr_KlantenRekening_MaxDatum", paymentDate(true, "Max"), "CreateQr_KlantenRekening_MaxDatum"),
        one("qr_LeveranciersRekening_MaxDatum", paymentDate(false, "Max"), "CreateQr_LeveranciersRekening_MaxDatum"),
        one("qr_KlantenRekening_MinDatum", paymentDate(true, "Min"), "CreateQr_KlantenRekening_MinDatum"),
        one("qr_LeveranciersRekening_MinDatum", paymentDate(false, "Min"), "CreateQr_LeveranciersRekening_MinDatum"),
        one("qr_KlantenWachtrekeningen", suspense(true), "CreateQr_KlantenWachtrekeningen"),
        one("qr_LeveranciersWachtrekeningen", suspense(false), "CreateQr_LeveranciersWachtrekeningen"),
        one("Qr_CheckUpInkoopFacturen", checkUp(false), "CreateQr_CheckUpInkoopFacturen"),
        one("Qr_CheckUpVerkoopFacturen", checkUp(true), "CreateQr_CheckUpVerkoopFacturen"),
        both("qr_BTWvoeten_VerkoopGeldigheidsdata", [](const Dialect& d) { return salesRates(d); }, "template"),
        one("qr_Artikels", articles(), "template"),
        both("qr_KlantenLeveringsadressenMin", [](const Dialect& d) { return firstDeliveryAddress(d); }, "template"),
        both("qr_VervaldagenKlanten", [](const Dialect& d) { return ageing(d, true); }, "template"),
        both("qr_VervaldagenLeveranciers", [](const Dialect& d) { return ageing(d, false); }, "template"),
    };
}

} // namespace schema
