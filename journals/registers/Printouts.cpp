/*
 * Builds the SQL text and bound values of the history report and the quantity printouts, without
 * running anything. Each query starts from a fixed SELECT with its joins, then adds conditions to
 * the text and their values to the parameters, so placeholders and values must stay in the same
 * order. The quantity queries take their table names from boekOf, which lets one text serve sales
 * and purchases, and share the period condition. HistoriekLayout reads the same order as
 * HistoriekQuery, so a new order has to be added to both.
 */
#include "journals/registers/Printouts.h"

#include "platform/db/Dialect.h"

namespace registers {

namespace {

// Appended to an upper bound so that the range takes in the texts that begin with it: JAN becomes
// JANzzz..., which sorts after JANSSENS, while JAN alone would stop before it. An empty upper
// bound becomes the z's alone, which leaves the range open at its end.
const QString kZ = QString(50, QLatin1Char('z'));

// The search form of a typed name bound: letters and digits, upper-cased, trailing blanks gone.
QString stripped(QString s)
{
    // Blanks and signs inside the name go too: "De Smet & Co." gives DESMETCO. The result is
    // compared with the StrippedNaam columns, so it must have the form those hold.
    QString out;
    for (const QChar ch : s.toUpper())
        if ((ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')))
            out += ch;
    return out;
}

} // namespace

// The article or description condition comes first and completes the open WHERE, so the optional
// ones after it can start with AND. The history lines are inner joined: a document without them
// gives no row.
Query HistoriekQuery(const db::Dialect& d, const HistoriekSelectie& s)
{
    Query q;
    // Nettoprijs is the unit price after discount: a Bedrag of 20 with a Korting of 10 gives 20 *
    // 90 / 100 = 18. COALESCE makes a missing Korting count as 0; a null would make the whole
    // price null.
    q.sql = QStringLiteral(
        "SELECT Leveranciers.StrippedNaam, Leveranciers.Refnr, Leveranciers.Naam, Leveranciers.LeveranciersID, "
        "Artikels.StrippedArtikelcode, Artikels.Artikelcode, InkoopboekHistoriek.Omschrijving, InkoopboekHistoriek.Aantal, "
        "InkoopboekHistoriek.Bedrag AS InkoopboekHistoriekBedrag, InkoopboekHistoriek.Korting, "
        "InkoopboekHistoriek.Bedrag * (100 - COALESCE(InkoopboekHistoriek.Korting, 0)) / 100 AS Nettoprijs, "
        "InkoopboekHistoriek.Totaal, InkoopboekMaster.Datum, InkoopboekMaster.Factuurnr"
        " FROM (((InkoopboekMaster LEFT JOIN Leveranciers ON InkoopboekMaster.LeveranciersID = Leveranciers.LeveranciersID)"
        " LEFT JOIN Landen ON Leveranciers.LandenID = Landen.LandenID)"
        " INNER JOIN InkoopboekHistoriek ON InkoopboekMaster.InkoopboekMasterID = InkoopboekHistoriek.InkoopboekMasterID)"
        " LEFT JOIN Artikels ON InkoopboekHistoriek.ArtikelsID = Artikels.ArtikelsID WHERE ");
    // The text may stand anywhere in the description, and totArtikelcode plays no part. Both sides
    // are upper-cased, so "Bolt" finds "hex bolt M8"; position 0 means not found.
    if (s.orde == HistoriekOrde::Omschrijving) {
        q.sql += d.function(QStringLiteral("Instr"), {QStringLiteral("1"), d.function(QStringLiteral("UCase"), {QStringLiteral("InkoopboekHistoriek.Omschrijving")}),
                                                     QStringLiteral("?")})
                 + QStringLiteral(" <> 0");
        q.params << s.vanArtikelcode.toUpper();
    } else if (!s.vanArtikelcode.isEmpty()) {
        // From B1 to B2 binds B1 and B2zzz..., so B25 is still inside. A line without an article
        // code is left out here.
        q.sql += QStringLiteral("Artikels.StrippedArtikelcode >= ? AND Artikels.StrippedArtikelcode <= ?");
        q.params << s.vanArtikelcode.toUpper() << s.totArtikelcode.toUpper() + kZ;
    } else {
        // With no lower bound the range begins before the first code, so lines with no article or
        // a blank code belong to it. A plain <= would drop them, because a comparison with null is
        // not true.
        q.sql += QStringLiteral("(COALESCE(Artikels.StrippedArtikelcode, '') = '' OR Artikels.StrippedArtikelcode <= ?)");
        q.params << s.totArtikelcode.toUpper() + kZ;
    }
    // Either form needs a supplier: for a document without one these columns are null and the row
    // goes, despite the outer join.
    if (s.opNummer) {
        q.sql += QStringLiteral(" AND Leveranciers.Refnr >= ? AND Leveranciers.Refnr <= ?");
        q.params << s.vanRefnr << s.totRefnr;
    } else {
        q.sql += QStringLiteral(" AND Leveranciers.StrippedNaam >= ? AND Leveranciers.StrippedNaam <= ?");
        q.params << stripped(s.vanNaam) << stripped(s.totNaam) + kZ;
    }
    if (!s.landCode.isEmpty()) {
        q.sql += QStringLiteral(" AND Landen.LandCode = ?");
        q.params << s.landCode;
    }
    if (s.vanFactuurnr != 0) {
        q.sql += QStringLiteral(" AND InkoopboekMaster.Factuurnr >= ?");
        q.params << s.vanFactuurnr;
    }
    if (s.totFactuurnr != 0) {
        q.sql += QStringLiteral(" AND InkoopboekMaster.Factuurnr <= ?");
        q.params << s.totFactuurnr;
    }
    if (s.selectieDatum) {
        q.sql += QStringLiteral(" AND InkoopboekMaster.Datum >= ? AND InkoopboekMaster.Datum <= ?");
        q.params << db::Value(s.vanDatum) << db::Value(s.totDatum);
    }
    switch (s.orde) {
    case HistoriekOrde::Artikel:
        q.sql += QStringLiteral(" ORDER BY Artikels.StrippedArtikelcode, InkoopboekMaster.Datum, InkoopboekMaster.Factuurnr");
        break;
    // A search by description has no sort of its own; its hits are listed by date.
    case HistoriekOrde::Omschrijving:
    case HistoriekOrde::Datum:
        q.sql += QStringLiteral(" ORDER BY InkoopboekMaster.Datum, InkoopboekMaster.Factuurnr");
        break;
    case HistoriekOrde::Leverancier:
        // The first sort key follows the way the range was chosen. LeveranciersID comes next so
        // that two suppliers with the same stripped name keep separate blocks instead of mixing
        // their lines by article.
        q.sql += QStringLiteral(" ORDER BY %1, InkoopboekMaster.LeveranciersID, Artikels.StrippedArtikelcode, InkoopboekMaster.Datum, "
                                "InkoopboekMaster.Factuurnr")
                     .arg(s.opNummer ? QStringLiteral("Leveranciers.Refnr") : QStringLiteral("Leveranciers.StrippedNaam"));
        break;
    case HistoriekOrde::Factuurnummer:
        q.sql += QStringLiteral(" ORDER BY InkoopboekMaster.Factuurnr, InkoopboekMaster.Datum");
        break;
    }
    return q;
}

// The totalised choice counts for the article, description and supplier orders; the invoice number
// and date orders have one layout each and ignore it.
QString HistoriekLayout(const HistoriekSelectie& s)
{
    switch (s.orde) {
    case HistoriekOrde::Artikel:
    case HistoriekOrde::Omschrijving:
        return s.getotaliseerd ? QStringLiteral("crHistoriekArtikel2") : QStringLiteral("crHistoriekArtikel");
    case HistoriekOrde::Leverancier:
        return s.getotaliseerd ? QStringLiteral("crHistoriekLeverancierTot") : QStringLiteral("crHistoriekKlant");
    case HistoriekOrde::Factuurnummer:
        return QStringLiteral("crHistoriekOrdernr");
    case HistoriekOrde::Datum:
        return QStringLiteral("crHistoriekDatumOrdernr");
    }
    return {};
}

std::optional<std::pair<QDate, QDate>> Periode(const QString& vanMaand, const QString& totMaand)
{
    auto month = [](const QString& t) {
        // The text lacks a day, so the first is put in front: 03-2024 is read as 01-03-2024. An
        // empty text or 13-2024 gives an invalid date, which the test below turns into nullopt.
        const QDate d = QDate::fromString(QStringLiteral("01-") + t.trimmed(), QStringLiteral("dd-MM-yyyy"));
        return d;
    };
    const QDate van = month(vanMaand), tot = month(totMaand);
    if (!van.isValid() || !tot.isValid())
        return std::nullopt;
    // One month on and one day back finds the last day whatever the month's length: 02-2024 goes
    // from 01-02-2024 to 01-03-2024 and then to 29-02-2024.
    return std::pair{van, tot.addMonths(1).addDays(-1)};
}

namespace {

// The names that differ between the sales and the purchase book. partijKey is a column of both the
// master and the party table, so one name serves both sides of that join.
struct Boek {
    QString master, lijnen, detail, partij, partijKey;
};

Boek boekOf(bool verkoop)
{
    return verkoop ? Boek{QStringLiteral("VerkoopboekMaster"), QStringLiteral("VerkoopAantallen"), QStringLiteral("VerkoopboekDetail"),
                          QStringLiteral("Klanten"), QStringLiteral("KlantenID")}
                   : Boek{QStringLiteral("InkoopboekMaster"), QStringLiteral("InkoopAantallen"), QStringLiteral("InkoopboekDetail"),
                          QStringLiteral("Leveranciers"), QStringLiteral("LeveranciersID")};
}

void periode(Query& q, const AantallenSelectie& s)
{
    // Opens the WHERE, so it must run before soort and the other conditions, which start with AND.
    q.sql += QStringLiteral(" WHERE Boekmaanden.Boekmaand >= ? AND Boekmaanden.Boekmaand <= ?");
    q.params << db::Value(s.van) << db::Value(s.tot);
}

void soort(Query& q, const Boek& b, const AantallenSelectie& s)
{
    if (s.aantallenCodesID != 0) {
        q.sql += QStringLiteral(" AND %1.AantallenCodesID = ?").arg(b.lijnen);
        q.params << s.aantallenCodesID;
    }
}

QString quantitySources(const Boek& b)
{
    // %1.%1ID relies on a key named after its table: for purchases it becomes
    // InkoopboekMaster.InkoopboekMasterID. A document without quantity lines gives no row, while a
    // line whose kind is gone keeps its row with an empty code.
    return QStringLiteral(" FROM (((%1 INNER JOIN %2 ON %1.%1ID = %2.%1ID)"
                          " LEFT JOIN AantallenCodes ON %2.AantallenCodesID = AantallenCodes.AantallenCodesID)"
                          " LEFT JOIN %3 ON %1.%4 = %3.%4)"
                          " LEFT JOIN Boekmaanden ON %1.BoekmaandenID = Boekmaanden.BoekmaandenID")
        .arg(b.master, b.lijnen, b.partij, b.partijKey);
}

} // namespace

// Gives a row per quantity line, not per invoice, and ignores the party range of the selection.
Query AantallenFactuurQuery(const db::Dialect&, const AantallenSelectie& s)
{
    const Boek b = boekOf(s.verkoop);
    Query q;
    q.sql = QStringLiteral("SELECT %3.Refnr, %3.Naam, Boekmaanden.Boekmaand, %1.Factuurnr, %1.Datum, %2.Aantal, %2.Gewicht, AantallenCodes.Code")
                .arg(b.master, b.lijnen, b.partij)
            + quantitySources(b);
    periode(q, s);
    soort(q, b, s);
    q.sql += QStringLiteral(" ORDER BY Boekmaanden.Boekmaand, %1.Factuurnr").arg(b.master);
    return q;
}

Query AantallenPartijQuery(const db::Dialect&, const AantallenSelectie& s)
{
    const Boek b = boekOf(s.verkoop);
    Query q;
    q.sql = QStringLiteral("SELECT %3.Refnr, %3.Naam, %3.StrippedNaam, Boekmaanden.Boekmaand, %1.Factuurnr, %1.Datum, %2.Aantal, "
                           "%2.Gewicht, AantallenCodes.Code")
                .arg(b.master, b.lijnen, b.partij)
            + quantitySources(b);
    periode(q, s);
    soort(q, b, s);
    if (s.bereik == PartijBereik::Naam) {
        q.sql += QStringLiteral(" AND %1.StrippedNaam >= ? AND %1.StrippedNaam <= ?").arg(b.partij);
        q.params << stripped(s.vanNaam) << stripped(s.totNaam) + kZ;
    } else if (s.bereik == PartijBereik::Nummer) {
        q.sql += QStringLiteral(" AND %1.Refnr >= ? AND %1.Refnr <= ?").arg(b.partij);
        q.params << s.vanRefnr << s.totRefnr;
    }
    // The name leads the sort when the range was by name; by number or without a range it is
    // Refnr. The party key follows so that equal names stay apart.
    q.sql += QStringLiteral(" ORDER BY %1.%2, %1.%3, Boekmaanden.Boekmaand, %4.Factuurnr")
                 .arg(b.partij, s.bereik == PartijBereik::Naam ? QStringLiteral("StrippedNaam") : QStringLiteral("Refnr"), b.partijKey,
                      b.master);
    return q;
}

// Reads the booking detail lines instead of the quantity lines, so a quantity comes with a unit
// and an account rather than a kind. Of the selection, the book and the period are used.
Query AantallenRekeningQuery(const db::Dialect&, const AantallenSelectie& s)
{
    const Boek b = boekOf(s.verkoop);
    Query q;
    q.sql = QStringLiteral("SELECT %3.Refnr, %3.Naam, %3.StrippedNaam, Boekmaanden.Boekmaand, %1.Factuurnr, %1.Datum, %2.Bedrag, %2.Aantal, "
                           "ArtikelsEenheden.Eenheid, Rekeningen.Rekeningnr, Rekeningen.Omschrijving"
                           " FROM ((((%1 LEFT JOIN Boekmaanden ON %1.BoekmaandenID = Boekmaanden.BoekmaandenID)"
                           " LEFT JOIN %3 ON %1.%4 = %3.%4)"
                           " INNER JOIN %2 ON %1.%1ID = %2.%1ID)"
                           " LEFT JOIN ArtikelsEenheden ON %2.ArtikelsEenhedenID = ArtikelsEenheden.ArtikelsEenhedenID)"
                           " LEFT JOIN Rekeningen ON %2.RekeningenID = Rekeningen.RekeningenID")
                .arg(b.master, b.detail, b.partij, b.partijKey);
    periode(q, s);
    // COALESCE treats a missing quantity as 0, so detail lines without one are left out along with
    // the zeros.
    q.sql += QStringLiteral(" AND COALESCE(%1.Aantal, 0) <> 0 ORDER BY Rekeningen.Rekeningnr, Boekmaanden.Boekmaand, %2.Factuurnr")
                 .arg(b.detail, b.master);
    return q;
}

} // namespace registers
