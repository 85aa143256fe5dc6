#include "articles/ArtikelLijst.h"

#include "articles/Prices.h"
#include "core/Amount.h"
#include "core/Checks.h"
#include "platform/db/Connection.h"

namespace articles {

namespace {

const char* const kColumns =
    "SELECT Artikels.ArtikelsID, Artikels.Artikelcode, Artikels.StrippedArtikelcode, "
    "ArtikelsOmschrijvingen.Omschrijving AS ArtikelsOmschrijvingenOmschrijving, ArtikelsOmschrijvingen.StrippedOmschrijving, "
    "Artikels.RekeningenID, Rekeningen.Rekeningnr, Rekeningen.Omschrijving AS RekeningenOmschrijving, "
    "Artikels.ArtikelsGroepenID, ArtikelsGroepen.Groep, ArtikelsGroepen.Omschrijving AS ArtikelsGroepenOmschrijving, "
    "Artikels.Aankoopprijs, Artikels.Winst, Artikels.Verkoopprijs, Artikels.BTWcodes_VerkoopID, BTWcodes_Verkoop.BTWcode, "
    "Artikels.Info, ArtikelsEenheden.ArtikelsEenhedenID, ArtikelsEenheden.Eenheid, "
    "ArtikelsGroepen.RekeningenID AS ArtikelsGroepen_RekeningenID, Rekeningen_1.Rekeningnr AS Rekeningen_1_Rekeningnr, "
    "Artikels.Uur, Artikels.Doorfactureren, ArtikelsOmschrijvingen.ArtikelsOmschrijvingenID, ArtikelsOmschrijvingen.TalenID, "
    "Artikels.ArtikelsGrandGroupsID, Artikels.LinkedArtikelsID, Artikels_1.Artikelcode AS LinkedArtikel_Code, "
    "Artikels.Barcode, Artikels.Verpakkingsaantal, Artikels.MagazijnenID, Magazijnen.Code AS MagazijnenCode, "
    "Artikels.BestelcodeLeverancier, Artikels.LeveranciersID, Leveranciers.Naam, Leveranciers.Refnr, "
    "Artikels.Intrastatcode, Artikels.Gewicht, Artikels.Voorraad, Artikels.MinimumVoorraad, Artikels.Bestelhoeveelheid, "
    "Artikels.Datum, Artikels.Voorraadwaarde, Artikels.Transit, Artikels.QuantumkortingenID, "
    "Quantumkortingen.Code AS QuantumkortingenCode, Artikels.BestelcodeKlant, Artikels.Status, Artikels.Cumul, "
    "Artikels.Startkost, Artikels.Goederencode, Artikels.Recupel ";

// What the list grid, its positioning and search read; an article's other columns come with
// the query of that one article.
const char* const kListColumns =
    "SELECT Artikels.ArtikelsID, Artikels.Artikelcode, Artikels.StrippedArtikelcode, "
    "ArtikelsOmschrijvingen.Omschrijving AS ArtikelsOmschrijvingenOmschrijving, ArtikelsOmschrijvingen.StrippedOmschrijving, "
    "ArtikelsOmschrijvingen.TalenID ";

const char* const kSources =
    "FROM ((((((((((Artikels "
    "LEFT JOIN ArtikelsGroepen ON Artikels.ArtikelsGroepenID = ArtikelsGroepen.ArtikelsGroepenID) "
    "LEFT JOIN BTWcodes_Verkoop ON Artikels.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID) "
    "LEFT JOIN Rekeningen ON Artikels.RekeningenID = Rekeningen.RekeningenID) "
    "LEFT JOIN ArtikelsEenheden ON Artikels.ArtikelsEenhedenID = ArtikelsEenheden.ArtikelsEenhedenID) "
    "LEFT JOIN Rekeningen AS Rekeningen_1 ON ArtikelsGroepen.RekeningenID = Rekeningen_1.RekeningenID) "
    "LEFT JOIN Artikels AS Artikels_1 ON Artikels.LinkedArtikelsID = Artikels_1.ArtikelsID) "
    "LEFT JOIN ArtikelsOmschrijvingen ON Artikels.ArtikelsID = ArtikelsOmschrijvingen.ArtikelsID) "
    "LEFT JOIN Leveranciers ON Artikels.LeveranciersID = Leveranciers.LeveranciersID) "
    "LEFT JOIN Magazijnen ON Artikels.MagazijnenID = Magazijnen.MagazijnenID) "
    "LEFT JOIN Quantumkortingen ON Artikels.QuantumkortingenID = Quantumkortingen.QuantumkortingenID) ";

QString upTo(const QString& start) { return start + QString(50, QLatin1Char('z')); }

} // namespace

std::optional<ArtikelFilter> ArtikelFilter::fromText(Kind kind, const QString& typed)
{
    ArtikelFilter f;
    f.kind = kind;
    if (kind == Kind::OmschrijvingContains || kind == Kind::InfoContains) {
        f.value = typed.toUpper();
        return f;
    }
    const auto amount = core::ReadAmount(typed);
    if (!amount)
        return std::nullopt;
    f.value = *amount;
    return f;
}

namespace {

ArtikelLijst::Query buildQuery(ArtikelLijst& l, const char* columns, bool server, qint32 talenID, qint32 artikelsID,
                               QString& code, QString& omschrijving)
{
    int& sortering = l.sortering;
    QString& partOfArtikelcode = l.partOfArtikelcode;
    QString& partOfOmschrijving = l.partOfOmschrijving;
    QString& partOfArtikelGroep = l.partOfArtikelGroep;
    const QVector<ArtikelFilter>& filters = l.filters;
    const QString dbo = server ? QStringLiteral("dbo.") : QString();
    ArtikelLijst::Query q;
    q.sql = QString::fromLatin1(columns) + QString::fromLatin1(kSources)
        + QStringLiteral("WHERE (ArtikelsOmschrijvingen.TalenID = ? OR ArtikelsOmschrijvingen.TalenID = 1)");
    q.params << talenID;
    if (artikelsID != 0) {
        q.sql += QStringLiteral(" AND Artikels.ArtikelsID = ?");
        q.params << artikelsID;
    } else if (sortering == 1 && !partOfArtikelcode.isEmpty()) {
        code = code.toUpper();
        partOfArtikelcode = partOfArtikelcode.toUpper();
        q.sql += QStringLiteral(" AND Artikels.StrippedArtikelcode >= ? AND Artikels.StrippedArtikelcode <= ?");
        q.params << code << upTo(code);
    } else if (sortering == 1 && !partOfArtikelGroep.isEmpty()) {
        partOfArtikelGroep = partOfArtikelGroep.toUpper();
        q.sql += QStringLiteral(" AND %1Left(ArtikelsGroepen.Groep, ?) = ?").arg(dbo);
        q.params << qint64(partOfArtikelGroep.size()) << partOfArtikelGroep;
    } else if (sortering != 1 && !partOfOmschrijving.isEmpty()) {
        omschrijving = core::StrippedOmschrijving(omschrijving);
        partOfOmschrijving = core::StrippedOmschrijving(partOfOmschrijving);
        q.sql += QStringLiteral(" AND ArtikelsOmschrijvingen.StrippedOmschrijving >= ? AND ArtikelsOmschrijvingen.StrippedOmschrijving <= ?");
        q.params << omschrijving << upTo(omschrijving);
    }
    for (const ArtikelFilter& f : filters) {
        switch (f.kind) {
        case ArtikelFilter::Kind::OmschrijvingContains:
            q.sql += QStringLiteral(" AND %1Instr(1, ArtikelsOmschrijvingen.StrippedOmschrijving, ?) <> 0").arg(dbo);
            break;
        case ArtikelFilter::Kind::InfoContains:
            q.sql += QStringLiteral(" AND %1Instr(1, %1UCase(Artikels.Info), ?) <> 0").arg(dbo);
            break;
        case ArtikelFilter::Kind::Aankoopprijs: q.sql += QStringLiteral(" AND Artikels.Aankoopprijs = ?"); break;
        case ArtikelFilter::Kind::Winst: q.sql += QStringLiteral(" AND Artikels.Winst = ?"); break;
        case ArtikelFilter::Kind::Verkoopprijs: q.sql += QStringLiteral(" AND Artikels.Verkoopprijs = ?"); break;
        }
        q.params << f.value;
    }
    if (talenID != 1)
        q.sql += QStringLiteral(" ORDER BY ArtikelsOmschrijvingen.TalenID DESC");
    else if (sortering == 1)
        q.sql += QStringLiteral(" ORDER BY Artikels.StrippedArtikelcode");
    else
        q.sql += QStringLiteral(" ORDER BY ArtikelsOmschrijvingen.StrippedOmschrijving");
    return q;
}

} // namespace

ArtikelLijst::Query ArtikelLijst::build(bool server, qint32 talenID, qint32 artikelsID, QString& code, QString& omschrijving)
{
    return buildQuery(*this, kColumns, server, talenID, artikelsID, code, omschrijving);
}

ArtikelLijst::Query ArtikelLijst::buildList(bool server, QString& code, QString& omschrijving)
{
    return buildQuery(*this, kListColumns, server, 1, 0, code, omschrijving);
}

db::Recordset ArtikelLijst::open(db::Connection& c, qint32 talenID, qint32 artikelsID, QString& code, QString& omschrijving)
{
    Query q = build(c.dialect().isServer(), talenID, artikelsID, code, omschrijving);
    db::Recordset rs = c.query(q.sql, q.params);
    rs.disconnect();
    return rs;
}

db::Recordset ArtikelLijst::openList(db::Connection& c, QString& code, QString& omschrijving)
{
    Query q = buildList(c.dialect().isServer(), code, omschrijving);
    db::Recordset rs = c.query(q.sql, q.params);
    rs.disconnect();
    return rs;
}

db::Recordset ArtikelLijst::reload(db::Connection& c)
{
    QString code = partOfArtikelcode;
    QString oms = partOfOmschrijving;
    db::Recordset rs = openList(c, code, oms);
    if (rs.recordCount() > 0)
        return rs;
    QString none1, none2;
    rs = openList(c, none1, none2);
    if (rs.recordCount() == 0)
        return rs;
    // Positioned on the first row at or after the start text, else on the last.
    const QString column = sortering == 1 ? QStringLiteral("StrippedArtikelcode") : QStringLiteral("StrippedOmschrijving");
    const QString start = sortering == 1 ? partOfArtikelcode.toUpper() : core::StrippedOmschrijving(partOfOmschrijving);
    rs.moveFirst();
    for (; !rs.eof(); rs.moveNext())
        if (rs.value(column).toString() >= start)
            return rs;
    rs.moveLast();
    return rs;
}

} // namespace articles
