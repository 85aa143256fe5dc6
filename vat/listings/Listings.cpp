#include "vat/listings/Listings.h"

#include "core/VatNumber.h"
#include "platform/db/Connection.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace vat::listings {

namespace {

// The customer's town: postcode and municipality for a Belgian address, else the free text.
const char* kWoonpl =
    "CASE WHEN Landen.LandCode = 'B' THEN Gemeenten.Postnr || '  ' || Gemeenten.Gemeente ELSE Klanten.Woonplaats END";

QString text(const db::Value& v) { return v.toString(); }

QString omzetTest(int lengte)
{
    const QString excluded = QStringLiteral("70900000").left(lengte);
    return QStringLiteral("substr(Rekeningen.Rekeningnr, 1, 1) = '7' AND substr(Rekeningen.Rekeningnr, 1, %1) <> '%2'")
        .arg(lengte)
        .arg(excluded);
}

} // namespace

QVector<KlantRij> GetListingData(db::Connection& c, int jaar, double minimum, int lengteRekeningnr)
{
    const int lengte = std::clamp(lengteRekeningnr, 1, 8);
    const QString omzet = QStringLiteral("SUM(CASE WHEN %1 THEN VerkoopboekDetail.Bedrag ELSE 0 END)").arg(omzetTest(lengte));
    // Grouped per spelling here and per number below: the minimum applies to the number's whole
    // turnover, not to each way it was typed.
    const QString sql =
        QStringLiteral("SELECT TRIM(Klanten.BTWnr) AS BTWnr, ") + omzet +
        QStringLiteral(" AS OMZET, SUM(CASE WHEN substr(Rekeningen.Rekeningnr, 1, 3) = '451' THEN VerkoopboekDetail.Bedrag ELSE 0 END) AS BTW,"
                       " MIN(Klanten.Naam) AS NAAM"
                       " FROM ((VerkoopboekMaster INNER JOIN Klanten ON Klanten.KlantenID = VerkoopboekMaster.KlantenID)"
                       " INNER JOIN VerkoopboekDetail ON VerkoopboekDetail.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID)"
                       " LEFT JOIN Rekeningen ON Rekeningen.RekeningenID = VerkoopboekDetail.RekeningenID"
                       " WHERE Klanten.ISOcode = 'BE' AND VerkoopboekMaster.Datum >= ? AND VerkoopboekMaster.Datum < ?"
                       " GROUP BY TRIM(Klanten.BTWnr)");
    db::Recordset rs = c.query(sql, {QDate(jaar, 1, 1), QDate(jaar + 1, 1, 1)});
    QMap<QString, KlantRij> byNumber;
    for (; !rs.eof(); rs.moveNext()) {
        const QString nr = core::BtwnummerVan(QStringLiteral("BE"), text(rs.value(0))).nummer;
        if (nr.isEmpty())
            continue;
        KlantRij& r = byNumber[nr];
        const QString naam = text(rs.value(3));
        if (r.btwnr.isEmpty() || naam < r.naam)
            r.naam = naam;
        r.iso = QStringLiteral("BE");
        r.btwnr = nr;
        r.omzet += rs.value(1).toDouble();
        r.btw += rs.value(2).toDouble();
    }
    // In cents: sums of amounts that reach the minimum exactly never fall a fraction under it.
    const qint64 min = std::llround(minimum * 100.0);
    QVector<KlantRij> out;
    for (const KlantRij& r : byNumber) {
        const qint64 omzet = std::llround(r.omzet * 100.0);
        if (omzet >= min || omzet < 0)
            out.push_back(r);
    }
    std::sort(out.begin(), out.end(), [](const KlantRij& a, const KlantRij& b) { return a.btwnr < b.btwnr; });
    return out;
}

db::Recordset OntbrekendeNummers(db::Connection& c, int jaar)
{
    const QString sql =
        QStringLiteral("SELECT Klanten.KlantenID, Klanten.Refnr, Klanten.Naam, Klanten.Adres, ") + QLatin1String(kWoonpl) +
        QStringLiteral(" AS WOONPL, Klanten.ISOcode, Klanten.BTWnr, Klanten.Telefoonnr"
                       " FROM (Klanten LEFT JOIN Landen ON Landen.LandenID = Klanten.LandenID)"
                       " LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = Klanten.GemeentenID"
                       " WHERE EXISTS (SELECT 1 FROM VerkoopboekMaster INNER JOIN VerkoopboekDetail"
                       " ON VerkoopboekDetail.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID"
                       " WHERE VerkoopboekMaster.KlantenID = Klanten.KlantenID AND VerkoopboekMaster.Datum >= ?"
                       " AND VerkoopboekMaster.Datum < ?)"
                       " AND (COALESCE(TRIM(Klanten.ISOcode), '') = ''"
                       " OR (Klanten.ISOcode = 'BE' AND COALESCE(TRIM(Klanten.BTWnr), '') = ''))"
                       " ORDER BY Klanten.Naam, Klanten.KlantenID");
    return c.query(sql, {QDate(jaar, 1, 1), QDate(jaar + 1, 1, 1)});
}

QString soortLetter(Soort s)
{
    switch (s) {
    case Soort::Goederen: return QStringLiteral("L");
    case Soort::Wederverkoop: return QStringLiteral("T");
    case Soort::Diensten: return QStringLiteral("S");
    }
    return {};
}

QString soortCode(Soort s)
{
    switch (s) {
    case Soort::Goederen: return QStringLiteral("EG");
    case Soort::Wederverkoop: return QStringLiteral("EW");
    case Soort::Diensten: return QStringLiteral("ES");
    }
    return {};
}

bool IntraRij::ontbreekt() const { return iso.trimmed().isEmpty() || btwnr.trimmed().isEmpty(); }

QVector<IntraRij> SelectKwartaallisting(db::Connection& c, const QDate& van, const QDate& tot)
{
    const QString woonpl = QLatin1String(kWoonpl);
    const QString sql =
        QStringLiteral("SELECT Klanten.KlantenID, Klanten.Naam, Klanten.Adres, ") + woonpl +
        QStringLiteral(" AS WOONPL, Klanten.ISOcode, Klanten.BTWnr, Klanten.Telefoonnr, BTWcodes_Verkoop.BTWcode,"
                       " SUM(VerkoopboekDetail.Bedrag) AS Bedrag"
                       " FROM ((((((VerkoopboekMaster INNER JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = VerkoopboekMaster.BoekmaandenID)"
                       " INNER JOIN Klanten ON Klanten.KlantenID = VerkoopboekMaster.KlantenID)"
                       " LEFT JOIN Landen ON Landen.LandenID = Klanten.LandenID)"
                       " LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = Klanten.GemeentenID)"
                       " INNER JOIN VerkoopboekDetail ON VerkoopboekDetail.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID)"
                       " INNER JOIN BTWvoetenPerCode_Verkoop ON BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID = VerkoopboekDetail.BTWvoetenPerCode_VerkoopID)"
                       " INNER JOIN BTWcodes_Verkoop ON BTWcodes_Verkoop.BTWcodes_VerkoopID = BTWvoetenPerCode_Verkoop.BTWcodes_VerkoopID"
                       " WHERE COALESCE(Klanten.ISOcode, '') <> 'BE' AND COALESCE(Klanten.ISOcode, '') <> 'NB'"
                       " AND Boekmaanden.Boekmaand >= ? AND Boekmaanden.Boekmaand <= ?"
                       " AND BTWcodes_Verkoop.BTWcode IN ('EG', 'EW', 'ES')"
                       " GROUP BY Klanten.KlantenID, Klanten.Naam, Klanten.Adres, ") + woonpl +
        QStringLiteral(", Klanten.ISOcode, Klanten.BTWnr, Klanten.Telefoonnr, BTWcodes_Verkoop.BTWcode");
    db::Recordset rs = c.query(sql, {van, tot});
    QVector<IntraRij> out;
    for (; !rs.eof(); rs.moveNext()) {
        IntraRij r;
        r.klantenID = rs.value(0).toLong();
        r.naam = text(rs.value(1));
        r.adres = text(rs.value(2));
        r.woonpl = text(rs.value(3));
        r.isoNull = rs.value(4).isNullOrEmpty();
        r.iso = text(rs.value(4));
        r.btwnrNull = rs.value(5).isNullOrEmpty();
        r.btwnr = text(rs.value(5));
        r.telefoon = text(rs.value(6));
        const QString code = text(rs.value(7));
        r.soort = code == QLatin1String("EG") ? Soort::Goederen : code == QLatin1String("EW") ? Soort::Wederverkoop : Soort::Diensten;
        r.bedrag = rs.value(8).toDouble();
        out.push_back(r);
    }
    std::sort(out.begin(), out.end(), [](const IntraRij& a, const IntraRij& b) {
        if (a.iso != b.iso)
            return a.iso < b.iso;
        if (a.btwnr != b.btwnr)
            return a.btwnr < b.btwnr;
        if (a.klantenID != b.klantenID)
            return a.klantenID < b.klantenID;
        return int(a.soort) < int(b.soort);
    });
    return out;
}

} // namespace vat::listings
