/*
 * Reads both VAT listings from the sales journal, and the customers of a year whose country code
 * or number is missing. The listings share one method: a grouped query lets the engine sum the
 * lines, and only when it counts lines with digits beyond the currency's decimals does a second
 * query fetch those singly. Figuur then takes their raw sum out of the engine's sum and adds them
 * back rounded one by one. Both queries use the same FROM and WHERE text and the same period,
 * since a line seen by only one would distort the figure. The listings are sorted in memory once
 * their amounts are final.
 */
#include "vat/listings/Listings.h"

#include "core/Money.h"
#include "core/VatNumber.h"
#include "platform/db/Connection.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace vat::listings {

namespace {

// Each line rounds once, by the program's rule for amounts, before any sum.
constexpr core::RoundPolicy kRegel = core::kVatLineRounding;

// The customer's town: postcode and municipality for a Belgian address, else the free text.
const char* kWoonpl =
    "CASE WHEN Landen.LandCode = 'B' THEN Gemeenten.Postnr || '  ' || Gemeenten.Gemeente ELSE Klanten.Woonplaats END";

QString text(const db::Value& v) { return v.toString(); }

// With a length of 6 the excluded account is 709000, so 700000 and 709100 count as turnover. A
// line without an account makes the test null, and the CASE around it then adds 0.
QString omzetTest(int lengte)
{
    const QString excluded = QStringLiteral("70900000").left(lengte);
    return QStringLiteral("substr(Rekeningen.Rekeningnr, 1, 1) = '7' AND substr(Rekeningen.Rekeningnr, 1, %1) <> '%2'")
        .arg(lengte)
        .arg(excluded);
}

// A line amount of whole hundredths (at `decimalen`), up to the error of the double that holds
// it: the engine may sum such lines, whose sum rounds to the sum of their roundings. A line
// of other digits (half a cent, as an import stores it) is read alone and rounded by the
// program's rule, so that each figure is the sum of its lines rounded once each, as the VAT
// return rounds them.
QString heleEenheden(int decimalen)
{
    // Format 'f' without decimals puts the factor in the SQL as plain digits, 100 for two
    // decimals, without an exponent.
    const QString units = QStringLiteral("(VerkoopboekDetail.Bedrag * %1)").arg(std::pow(10.0, decimalen), 0, 'f', 0);
    // At two decimals 0.29 can become 28.999999999999996, which lies within 1e-9 of 29 and counts
    // as whole; 12.345 becomes 1234.5, half a unit off, and does not. The second term grows with
    // the amount, as the error of a double does.
    return QStringLiteral("ABS(%1 - ROUND(%1)) <= 1e-9 + 1e-12 * ABS(%1)").arg(units);
}

core::Money afgerond(double bedrag, int decimalen) { return core::Money::fromDouble(bedrag, decimalen, kRegel); }

// A figure the engine sums: the raw sum of its lines, less the lines of other digits (read
// again one by one), which come back rounded each.
struct Figuur {
    // rauw holds the engine's sum over all lines of the figure, ongerondRauw the part of it that
    // comes from the lines read again.
    double rauw = 0, ongerondRauw = 0;
    qint64 ongerond = 0;                   // those lines, rounded, in units
    // To be called once for each such line, and only for a line that rauw already includes: waarde
    // subtracts its raw amount again.
    void lijn(double bedrag, int decimalen)
    {
        ongerondRauw += bedrag;
        ongerond += afgerond(bedrag, decimalen).units();
    }
    core::Money waarde(int decimalen) const
    {
        // For lines of 10.00, 1.004 and 1.004, rauw is 12.008 and ongerondRauw 2.008, which leaves
        // 10.00. With each 1.004 rounded to 1.00 the figure is 12.00, where rounding the raw sum
        // would give 12.01. When no line was read again, this is rauw rounded once, which removes
        // the noise of adding doubles.
        return afgerond(rauw - ongerondRauw, decimalen) + core::Money::fromUnits(ongerond, decimalen);
    }
};

} // namespace

QVector<KlantRij> GetListingData(db::Connection& c, int jaar, double minimum, int lengteRekeningnr, int decimalen)
{
    // omzetTest cuts its account from a text of eight digits, so the length is kept within 1 to 8.
    const int lengte = std::clamp(lengteRekeningnr, 1, 8);
    const QString heel = heleEenheden(decimalen);
    const QString isOmzet = omzetTest(lengte), isBtw = QStringLiteral("substr(Rekeningen.Rekeningnr, 1, 3) = '451'");
    const QString from =
        QStringLiteral(" FROM ((VerkoopboekMaster INNER JOIN Klanten ON Klanten.KlantenID = VerkoopboekMaster.KlantenID)"
                       " INNER JOIN VerkoopboekDetail ON VerkoopboekDetail.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID)"
                       " LEFT JOIN Rekeningen ON Rekeningen.RekeningenID = VerkoopboekDetail.RekeningenID"
                       " WHERE Klanten.ISOcode = 'BE' AND VerkoopboekMaster.Datum >= ? AND VerkoopboekMaster.Datum < ?");
    // The end is the first day of the next year and is itself excluded, so a document of 31
    // December counts even if its date carries a time.
    const db::Params period{QDate(jaar, 1, 1), QDate(jaar + 1, 1, 1)};
    // Grouped per spelling here and per number below: the minimum applies to the number's whole
    // turnover, not to each way it was typed.
    const QString sql = QStringLiteral("SELECT TRIM(Klanten.BTWnr) AS BTWnr, SUM(CASE WHEN %1 THEN VerkoopboekDetail.Bedrag ELSE 0 END) AS OMZET,"
                                       " SUM(CASE WHEN %2 THEN VerkoopboekDetail.Bedrag ELSE 0 END) AS BTW, MIN(Klanten.Naam) AS NAAM,"
                                       " SUM(CASE WHEN %3 THEN 0 ELSE 1 END) AS ONGEROND")
                            .arg(isOmzet, isBtw, heel) +
        from + QStringLiteral(" GROUP BY TRIM(Klanten.BTWnr)");
    struct Som {
        Figuur omzet, btw;
    };
    // Both maps have the same keys: byNumber holds the rows to return, sums their unrounded
    // figures until the last loop.
    QMap<QString, KlantRij> byNumber;
    QMap<QString, Som> sums;
    // Set once a group counts a line of other digits; a year of whole units needs no second query.
    bool ongerond = false;
    db::Recordset rs = c.query(sql, period);
    for (; !rs.eof(); rs.moveNext()) {
        const QString nr = core::BtwnummerVan(QStringLiteral("BE"), text(rs.value(0))).nummer;
        // A text that leaves no number, such as separators alone, is skipped together with its
        // amounts.
        if (nr.isEmpty())
            continue;
        KlantRij& r = byNumber[nr];
        const QString naam = text(rs.value(3));
        // An empty btwnr marks an entry that byNumber[nr] has just made; without this test its
        // empty name would come before any other and stay.
        if (r.btwnr.isEmpty() || naam < r.naam)
            r.naam = naam;
        r.iso = QStringLiteral("BE");
        r.btwnr = nr;
        Som& som = sums[nr];
        // Added rather than assigned, because each spelling of the number brings a group of its
        // own.
        som.omzet.rauw += rs.value(1).toDouble();
        som.btw.rauw += rs.value(2).toDouble();
        ongerond = ongerond || rs.value(4).toLong() > 0;
    }
    if (ongerond) {
        // The same CASE tests as above, so a line on another account arrives as 0 and 0 and
        // changes nothing.
        db::Recordset lines = c.query(QStringLiteral("SELECT TRIM(Klanten.BTWnr), CASE WHEN %1 THEN VerkoopboekDetail.Bedrag ELSE 0 END,"
                                                     " CASE WHEN %2 THEN VerkoopboekDetail.Bedrag ELSE 0 END")
                                              .arg(isOmzet, isBtw) +
                                          from + QStringLiteral(" AND NOT (%1)").arg(heel),
                                      period);
        for (; !lines.eof(); lines.moveNext()) {
            const QString nr = core::BtwnummerVan(QStringLiteral("BE"), text(lines.value(0))).nummer;
            // Passes over the numbers skipped above, for which sums[nr] would create an entry.
            if (!sums.contains(nr))
                continue;
            sums[nr].omzet.lijn(lines.value(1).toDouble(), decimalen);
            sums[nr].btw.lijn(lines.value(2).toDouble(), decimalen);
        }
    }
    // In whole units: sums of amounts that reach the minimum exactly never fall a fraction under it.
    const core::Money min = afgerond(minimum, decimalen);
    QVector<KlantRij> out;
    for (KlantRij& r : byNumber) {
        const core::Money omzet = sums[r.btwnr].omzet.waarde(decimalen);
        r.omzet = omzet.toDouble();
        r.btw = sums[r.btwnr].btw.waarde(decimalen).toDouble();
        // Turnover alone decides, not VAT: with a minimum of 250, a turnover of 250.00 stays,
        // 249.99 is left out and -5.00 stays.
        if (omzet >= min || omzet.isNegative())
            out.push_back(r);
    }
    std::sort(out.begin(), out.end(), [](const KlantRij& a, const KlantRij& b) { return a.btwnr < b.btwnr; });
    return out;
}

// EXISTS gives one row per customer however many documents match, and the join inside it passes
// over documents without lines. An empty number is tested for 'BE' only, so a customer of another
// country without a number is not returned here.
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

// Without a default case, a compiler that checks switches can point out a kind added later. A
// value outside the enum gives an empty text, which would leave the record of IntralistRecords at
// 127 characters and so refuse it.
QString soortLetter(Soort s)
{
    switch (s) {
    case Soort::Goederen: return QStringLiteral("L");
    case Soort::Wederverkoop: return QStringLiteral("T");
    case Soort::Diensten: return QStringLiteral("S");
    }
    return {};
}

// The reverse of soortVan in SelectKwartaallisting: a code changed here has to change there and in
// the IN list of its query.
QString soortCode(Soort s)
{
    switch (s) {
    case Soort::Goederen: return QStringLiteral("EG");
    case Soort::Wederverkoop: return QStringLiteral("EW");
    case Soort::Diensten: return QStringLiteral("ES");
    }
    return {};
}

bool IntraRij::ontbreekt() const
{
    // Read as the file reads it: a number of blanks and separators alone is none.
    const core::Btwnummer b = core::BtwnummerVan(iso, btwnr);
    // The same two conditions on which IntralistRecords refuses a customer, so a row for which
    // this is true would stop that file.
    return b.land.isEmpty() || b.nummer.isEmpty();
}

QVector<IntraRij> SelectKwartaallisting(db::Connection& c, const QDate& van, const QDate& tot, int decimalen)
{
    const QString woonpl = QLatin1String(kWoonpl);
    const QString heel = heleEenheden(decimalen);
    // The period goes by booking month, where GetListingData goes by document date, and `tot` is
    // included. COALESCE keeps customers whose country code is null: NULL <> 'BE' is not true in
    // SQL, and they would vanish before ontbreekt could report them.
    const QString from =
        QStringLiteral(" FROM ((((((VerkoopboekMaster INNER JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = VerkoopboekMaster.BoekmaandenID)"
                       " INNER JOIN Klanten ON Klanten.KlantenID = VerkoopboekMaster.KlantenID)"
                       " LEFT JOIN Landen ON Landen.LandenID = Klanten.LandenID)"
                       " LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = Klanten.GemeentenID)"
                       " INNER JOIN VerkoopboekDetail ON VerkoopboekDetail.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID)"
                       " INNER JOIN BTWvoetenPerCode_Verkoop ON BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID = VerkoopboekDetail.BTWvoetenPerCode_VerkoopID)"
                       " INNER JOIN BTWcodes_Verkoop ON BTWcodes_Verkoop.BTWcodes_VerkoopID = BTWvoetenPerCode_Verkoop.BTWcodes_VerkoopID"
                       " WHERE COALESCE(Klanten.ISOcode, '') <> 'BE' AND COALESCE(Klanten.ISOcode, '') <> 'NB'"
                       " AND Boekmaanden.Boekmaand >= ? AND Boekmaanden.Boekmaand <= ?"
                       " AND BTWcodes_Verkoop.BTWcode IN ('EG', 'EW', 'ES')");
    // The town is an expression, so its text stands in both SELECT and GROUP BY and has to stay
    // the same in the two.
    const QString sql =
        QStringLiteral("SELECT Klanten.KlantenID, Klanten.Naam, Klanten.Adres, ") + woonpl +
        QStringLiteral(" AS WOONPL, Klanten.ISOcode, Klanten.BTWnr, Klanten.Telefoonnr, BTWcodes_Verkoop.BTWcode,"
                       " SUM(VerkoopboekDetail.Bedrag) AS Bedrag, SUM(CASE WHEN %1 THEN 0 ELSE 1 END) AS Ongerond")
            .arg(heel) +
        from +
        QStringLiteral(" GROUP BY Klanten.KlantenID, Klanten.Naam, Klanten.Adres, ") + woonpl +
        QStringLiteral(", Klanten.ISOcode, Klanten.BTWnr, Klanten.Telefoonnr, BTWcodes_Verkoop.BTWcode");
    // The last branch takes whatever is left, which is right only because the WHERE clause admits
    // no codes but EG, EW and ES.
    auto soortVan = [](const QString& code) {
        return code == QLatin1String("EG") ? Soort::Goederen : code == QLatin1String("EW") ? Soort::Wederverkoop : Soort::Diensten;
    };
    db::Recordset rs = c.query(sql, {van, tot});
    QVector<IntraRij> out;
    QVector<Figuur> sums;
    // The positions hold for `out` and `sums` alike, and only as long as neither is reordered.
    QMap<QPair<qint64, int>, int> index;          // customer and kind -> row
    bool ongerond = false;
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
        r.soort = soortVan(text(rs.value(7)));
        index.insert({r.klantenID, int(r.soort)}, int(out.size()));
        // Fills rauw alone; the other two fields start at zero.
        sums << Figuur{rs.value(8).toDouble()};
        ongerond = ongerond || rs.value(9).toLong() > 0;
        out.push_back(r);
    }
    if (ongerond) {
        db::Recordset lines = c.query(
            QStringLiteral("SELECT Klanten.KlantenID, BTWcodes_Verkoop.BTWcode, VerkoopboekDetail.Bedrag") + from + QStringLiteral(" AND NOT (%1)").arg(heel),
            {van, tot});
        for (; !lines.eof(); lines.moveNext()) {
            // -1 stands for a line whose customer and kind have no row, as when it was booked
            // between the two queries; it is left out.
            const int at = index.value({lines.value(0).toLong(), int(soortVan(text(lines.value(1))))}, -1);
            if (at >= 0)
                sums[at].lijn(lines.value(2).toDouble(), decimalen);
        }
    }
    // Has to come before the sort: `sums` keeps the order of the query, so afterwards sums[i]
    // could belong to another row.
    for (int i = 0; i < out.size(); ++i)
        out[i].bedrag = sums[i].waarde(decimalen).toDouble();
    // Puts rows of equal country code and number side by side, the runs that IntralistRecords adds
    // up. Within a run the customer with the lowest klantenID comes first and so supplies the name
    // and address.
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
