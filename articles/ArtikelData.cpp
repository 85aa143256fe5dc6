#include "articles/ArtikelData.h"

#include "platform/db/Connection.h"

namespace articles {

namespace {

db::Value idOrNull(const db::Value& v) { return v.isNullOrEmpty() ? db::Value::null() : db::Value(v.toLong()); }
double numberOr(const db::Value& v, double fallback) { return v.isNullOrEmpty() ? fallback : v.toDouble(); }

} // namespace

QVector<Taal> AndereTalen(db::Connection& c)
{
    QVector<Taal> out;
    db::Recordset rs = c.query(QStringLiteral("SELECT TalenID, Taal FROM Talen WHERE TalenID <> 1 ORDER BY TalenID"));
    for (; !rs.eof(); rs.moveNext())
        out.push_back({qint32(rs.value("TalenID").toLong()), rs.value("Taal").toString()});
    return out;
}

QVector<VertalingRij> LoadVertalingen(db::Connection& c, qint32 artikelsID, const QVector<Taal>& talen)
{
    QVector<VertalingRij> out;
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT Talen.Taal, ArtikelsOmschrijvingen.ArtikelsOmschrijvingenID, ArtikelsOmschrijvingen.TalenID, "
        "ArtikelsOmschrijvingen.Omschrijving FROM ArtikelsOmschrijvingen LEFT JOIN Talen ON ArtikelsOmschrijvingen.TalenID = Talen.TalenID "
        "WHERE ArtikelsOmschrijvingen.ArtikelsID = ? AND ArtikelsOmschrijvingen.TalenID <> 1 ORDER BY ArtikelsOmschrijvingen.TalenID"),
        {artikelsID});
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.value("Taal").toString(), rs.value("ArtikelsOmschrijvingenID"), qint32(rs.value("TalenID").toLong()),
                       rs.value("Omschrijving")});
    const int stored = int(out.size());
    for (const Taal& t : talen) {
        bool found = false;
        for (int i = 0; i < stored && !found; ++i)
            found = out[i].talenID == t.talenID;
        if (!found)
            out.push_back({t.taal, db::Value::null(), t.talenID, db::Value::null()});
    }
    return out;
}

QString CutToLength(const QString& text, int maxLength)
{
    return maxLength > 0 && text.size() > maxLength ? text.left(maxLength) : text;
}

ArtikelKeuze KeuzeFromRow(const db::Recordset& row, const db::Recordset& described)
{
    ArtikelKeuze k;
    k.artikelsID = qint32(row.value("ArtikelsID").toLong());
    k.artikelcode = row.value("Artikelcode").toString();
    k.rekeningenID = idOrNull(row.value("RekeningenID"));
    k.rekeningnr = row.value("Rekeningnr").toString();
    k.aankoopprijs = numberOr(row.value("Aankoopprijs"), 0);
    if (!row.value("Verkoopprijs").isNullOrEmpty())
        k.verkoopprijs = row.value("Verkoopprijs").toDouble();
    k.btwcodesVerkoopID = idOrNull(row.value("BTWcodes_VerkoopID"));
    k.btwcode = row.value("BTWcode").toString();
    k.artikelsGroepenID = idOrNull(row.value("ArtikelsGroepenID"));
    k.groep = row.value("Groep").toString();
    k.artikelsGroepenRekeningenID = idOrNull(row.value("ArtikelsGroepen_RekeningenID"));
    k.rekeningen1Rekeningnr = row.value("Rekeningen_1_Rekeningnr").toString();
    k.omschrijving = described.value("ArtikelsOmschrijvingenOmschrijving").toString();
    k.eenheid = described.value("Eenheid").toString();
    k.startkost = numberOr(described.value("Startkost"), 0);
    k.linkedArtikelsID = qint32(described.value("LinkedArtikelsID").toLong());
    k.cumul = numberOr(described.value("Cumul"), 1);
    k.recupel = numberOr(described.value("Recupel"), 0);
    return k;
}

std::optional<qint32> CopySource(db::Connection& c, const QString& typed)
{
    if (typed.isEmpty())
        return std::nullopt;
    db::Value id = c.scalar(QStringLiteral("SELECT ArtikelsID FROM Artikels WHERE Artikelcode = ? ORDER BY ArtikelsID"), {typed});
    if (id.isNullOrEmpty())
        id = c.scalar(QStringLiteral("SELECT ArtikelsID FROM Artikels WHERE substr(Artikelcode, 1, ?) = ? "
                                     "ORDER BY StrippedArtikelcode, ArtikelsID"),
                      {qint64(typed.size()), typed});
    if (id.isNullOrEmpty())
        return std::nullopt;
    return qint32(id.toLong());
}

std::optional<double> BesteldLeverancier(db::Connection& c, qint32 artikelsID)
{
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT SUM(Besteld) AS Besteld, SUM(Geleverd) AS Geleverd FROM ("
        "SELECT LeveranciersBestellingenDetail.Aantal AS Besteld, "
        "(SELECT SUM(LeveranciersBestellingenLeveringen.Aantal) FROM LeveranciersBestellingenLeveringen "
        " WHERE LeveranciersBestellingenLeveringen.LeveranciersBestellingenDetailID = LeveranciersBestellingenDetail.LeveranciersBestellingenDetailID) AS Geleverd "
        "FROM LeveranciersBestellingenDetail INNER JOIN LeveranciersBestellingenMaster "
        "ON LeveranciersBestellingenDetail.LeveranciersBestellingenMasterID = LeveranciersBestellingenMaster.LeveranciersBestellingenMasterID "
        "WHERE LeveranciersBestellingenDetail.ArtikelsID = ? AND (LeveranciersBestellingenMaster.Afgesloten = ? OR LeveranciersBestellingenMaster.Afgesloten IS NULL)"
        ") AS Lijnen"),
        {artikelsID, false});
    if (rs.eof() || rs.value("Besteld").isNullOrEmpty())
        return std::nullopt;
    const double besteld = rs.value("Besteld").toDouble();
    const db::Value geleverd = rs.value("Geleverd");
    return geleverd.isNullOrEmpty() ? besteld : besteld - geleverd.toDouble();
}

} // namespace articles
