/*
 * Reads the stored lines of one bank or cash operation back into working lines. One query fetches
 * each detail row with the customer side, the supplier side and the account side next to each
 * other, and the category letter of the row then decides which side fills the line. The column
 * aliases built by partyColumns, the join aliases in LoadLines and the names read in its loop have
 * to stay in step. The town text and the sum of the amounts are small helpers that need no
 * database.
 */
#include "journals/financial/posting/Lines.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace financial {

// For country code "B", postcode "9000" and town "Gent" give "9000  Gent", each part trimmed. For
// another or an empty country code the party's own text is returned untrimmed.
QString TownLine(const db::Value& landCode, const db::Value& postnr, const db::Value& gemeente,
                 const db::Value& woonplaats)
{
    if (landCode.toString().trimmed() == QLatin1String("B"))
        return postnr.toString().trimmed() + QStringLiteral("  ") + gemeente.toString().trimmed();
    return woonplaats.toString();
}

// An empty set gives 0. As the sum is not rounded, it can carry a binary residue, so round it
// before comparing it with an amount.
double SumTegenboekingen(const Regels& regels)
{
    double sum = 0;
    for (const Regel& r : regels)
        sum += r.bedrag;
    return sum;
}

namespace {

// Keeps a missing key apart from the number 0, because Regel::isAdvance tests whether the key is
// present and not what it holds.
std::optional<qint32> key(const db::Value& v)
{
    if (v.isNullOrEmpty())
        return std::nullopt;
    return qint32(v.toLong());
}

// Here %1 is the party table, %2 the document table and %3 the alias prefix. With "Klanten",
// "VerkoopboekMaster" and "K" the first column becomes Klanten.KlantenID AS KPartyID. The country
// and town columns come from tables aliased as the prefix plus L or G, so the query must join them
// as KL and KG, or LL and LG for suppliers.
QString partyColumns(const QString& p, const QString& doc, const QString& prefix)
{
    return QStringLiteral("%1.%1ID AS %3PartyID, %2.Soort AS %3Soort, %2.Factuurnr AS %3Factuurnr, "
                          "%2.Openstaand AS %3Open, %2.Bedrag AS %3Bedrag, %1.Refnr AS %3Refnr, %1.Naam AS %3Naam, "
                          "%1.Naam2 AS %3Naam2, %1.Adres AS %3Adres, %1.Woonplaats AS %3Woonplaats, "
                          "%3L.LandCode AS %3LandCode, %3G.Postnr AS %3Postnr, %3G.Gemeente AS %3Gemeente")
        .arg(p, doc, prefix);
}

} // namespace

Regels LoadLines(db::Connection& cnn, qint32 financieelSubmasterID)
{
    // Outer joins throughout: every stored line comes back once whatever it refers to.
    const QString sql =
        QStringLiteral("SELECT FinancieelDetail.FinancieelDetailID, FinancieelDetail.Datum, FinancieelDetail.Categorie, "
                       "FinancieelDetail.OpnemenBTWaangifte, FinancieelDetail.VerkoopboekMasterID, "
                       "FinancieelDetail.InkoopboekMasterID, FinancieelDetail.RekeningenID, FinancieelDetail.Bedrag, "
                       "FinancieelDetail.Info, FinancieelDetail.Openstaand, ")
        + partyColumns(QStringLiteral("Klanten"), QStringLiteral("VerkoopboekMaster"), QStringLiteral("K")) + QStringLiteral(", ")
        + partyColumns(QStringLiteral("Leveranciers"), QStringLiteral("InkoopboekMaster"), QStringLiteral("L"))
        + QStringLiteral(", Rekeningen.Rekeningnr, Rekeningen.Omschrijving, Kostenplaatsen.KostenplaatsenID AS KpID, "
                         "Kostenplaatsen.KostenplaatsCode "
                         "FROM FinancieelDetail "
                         "LEFT JOIN VerkoopboekMaster ON VerkoopboekMaster.VerkoopboekMasterID = FinancieelDetail.VerkoopboekMasterID "
                         "LEFT JOIN Klanten ON Klanten.KlantenID = VerkoopboekMaster.KlantenID "
                         "LEFT JOIN Landen KL ON KL.LandenID = Klanten.LandenID "
                         "LEFT JOIN Gemeenten KG ON KG.GemeentenID = Klanten.GemeentenID "
                         "LEFT JOIN InkoopboekMaster ON InkoopboekMaster.InkoopboekMasterID = FinancieelDetail.InkoopboekMasterID "
                         "LEFT JOIN Leveranciers ON Leveranciers.LeveranciersID = InkoopboekMaster.LeveranciersID "
                         "LEFT JOIN Landen LL ON LL.LandenID = Leveranciers.LandenID "
                         "LEFT JOIN Gemeenten LG ON LG.GemeentenID = Leveranciers.GemeentenID "
                         "LEFT JOIN Rekeningen ON Rekeningen.RekeningenID = FinancieelDetail.RekeningenID "
                         "LEFT JOIN Kostenplaatsen ON Kostenplaatsen.KostenplaatsenID = FinancieelDetail.KostenplaatsenID "
                         "WHERE FinancieelDetail.FinancieelSubmasterID = ? ORDER BY FinancieelDetail.FinancieelDetailID");
    db::Recordset rs = cnn.query(sql, {financieelSubmasterID});
    Regels out;
    for (; !rs.eof(); rs.moveNext()) {
        Regel r;
        r.datum = rs.value(QStringLiteral("Datum")).toDate();
        const QString cat = rs.value(QStringLiteral("Categorie")).toString();
        // Fills the line from the columns under one prefix, "K" or "L". The open flag is read from
        // the document and not from the detail row, so it reflects payments made by other
        // operations as well.
        auto party = [&](const QString& p) {
            r.categorie = cat;
            r.id = qint32(rs.value(p + QStringLiteral("PartyID")).toLong());
            r.nr = rs.value(p + QStringLiteral("Refnr")).toString();
            r.naam = rs.value(p + QStringLiteral("Naam")).toString();
            r.naam2 = rs.value(p + QStringLiteral("Naam2")).toString();
            r.adres = rs.value(p + QStringLiteral("Adres")).toString();
            r.woonplaats = rs.value(p + QStringLiteral("PartyID")).isNullOrEmpty()
                ? QString()
                : TownLine(rs.value(p + QStringLiteral("LandCode")), rs.value(p + QStringLiteral("Postnr")),
                           rs.value(p + QStringLiteral("Gemeente")), rs.value(p + QStringLiteral("Woonplaats")));
            r.soort = rs.value(p + QStringLiteral("Soort")).toString().trimmed();
            r.factuurnr = rs.value(p + QStringLiteral("Factuurnr")).toString();
            r.openstaand = rs.value(p + QStringLiteral("Open")).toBool();
            // Without a linked document the amount stays empty instead of 0, and ChangeLineAmount
            // then never regards the document as settled.
            const db::Value fb = rs.value(p + QStringLiteral("Bedrag"));
            if (!fb.isNullOrEmpty())
                r.factuurBedrag = fb.toDouble();
        };
        if (cat == QLatin1String("K")) {
            party(QStringLiteral("K"));
            // An empty key here makes the line an advance according to isAdvance.
            r.verkoopboekMasterID = key(rs.value(QStringLiteral("VerkoopboekMasterID")));
        } else if (cat == QLatin1String("L")) {
            party(QStringLiteral("L"));
            r.inkoopboekMasterID = key(rs.value(QStringLiteral("InkoopboekMasterID")));
        } else if (cat == QLatin1String("R")) {
            r.categorie = cat;
            r.id = qint32(rs.value(QStringLiteral("RekeningenID")).toLong());
            // The number as a number: leading zeros are not kept.
            const QString nr = rs.value(QStringLiteral("Rekeningnr")).toString();
            // "0400" becomes "400", while a number that does not convert, such as one with a
            // letter or an empty one, is kept as text. Because of this the shown number may differ
            // from the stored one, and lookups should prefer the account key in r.id.
            bool ok = false;
            const qlonglong n = nr.toLongLong(&ok);
            r.nr = ok ? QString::number(n) : nr;
            r.naam = rs.value(QStringLiteral("Omschrijving")).toString();
            r.kostenplaatsenID = key(rs.value(QStringLiteral("KpID")));
            r.kostenplaatsCode = rs.value(QStringLiteral("KostenplaatsCode")).toString();
            r.openstaand = rs.value(QStringLiteral("Openstaand")).toBool();
            r.opnemenBTWaangifte = rs.value(QStringLiteral("OpnemenBTWaangifte")).toBool();
        }
        // These fields are filled for every category. A row with a letter other than K, L or R
        // gets only these and its date: its category stays empty and its open flag keeps the
        // default true, but its amount still counts in the sum of the lines.
        r.bedrag = rs.value(QStringLiteral("Bedrag")).toDouble();
        r.info = rs.value(QStringLiteral("Info")).toString();
        r.financieelDetailID = qint32(rs.value(QStringLiteral("FinancieelDetailID")).toLong());
        out.push_back(r);
    }
    return out;
}

} // namespace financial
