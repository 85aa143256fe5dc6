/*
 * Finds documents that are still open, by one of five criteria, and returns them with party and
 * amount. ZoekFacturen checks the input, builds one SQL text with its bound values for the
 * criterion, and runs it once after the switch. side() supplies the same columns for sales and
 * purchases, so a single loop reads whichever query was built.
 */
#include "journals/financial/posting/Search.h"

#include "core/Amount.h"
#include "core/Money.h"
#include "journals/financial/posting/Lines.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace financial {

namespace {

// The text stops inside its WHERE clause, after the test on Openstaand, so a caller can append
// only conditions that start with AND. With `sales` true, %1.%1ID becomes
// VerkoopboekMaster.VerkoopboekMasterID. The LEFT JOINs keep a document whose country or
// municipality is missing.
QString side(bool sales, const db::Dialect& d)
{
    const QString doc = sales ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
    const QString party = sales ? QStringLiteral("Klanten") : QStringLiteral("Leveranciers");
    return QStringLiteral("SELECT '%3' AS Categorie, %1.Soort, %1.Factuurnr, %1.Datum, %2.%2ID AS ID, %2.Refnr, %2.Naam, %2.Naam2, "
                          "%2.Adres, %2.Woonplaats, Landen.LandCode, Gemeenten.Postnr, Gemeenten.Gemeente, %1.Bedrag, "
                          "%1.%1ID AS MasterID, %1.Info FROM ((%1 LEFT JOIN %2 ON %2.%2ID = %1.%2ID) LEFT JOIN Landen ON "
                          "Landen.LandenID = %2.LandenID) LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = %2.GemeentenID WHERE ")
               .arg(doc, party, sales ? QStringLiteral("K") : QStringLiteral("L"))
        + d.isTrue(doc + QStringLiteral(".Openstaand"));
}

double R(double x, int decimals)
{
    return core::Money::fromDouble(x, decimals, core::RoundPolicy::HalfEven).toDouble();
}

} // namespace

// `melding` is written through without a null test, so it must point to an object; it stays
// untouched unless nullopt is returned.
std::optional<QVector<GevondenFactuur>> ZoekFacturen(db::Connection& c, Zoekcriterium k, const QString& text,
                                                     const QString& tolerantie, int decimals, Melding* melding)
{
    if (text.isEmpty()) {
        *melding = {QStringLiteral("Geef selectiecriterium op"), QStringLiteral("Zoeken"), Icon::Critical};
        return std::nullopt;
    }
    const db::Dialect d = c.dialect();
    QString sql;
    db::Params p;
    switch (k) {
    case Zoekcriterium::Bedrag: {
        const std::optional<double> t = core::ReadAmount(tolerantie);
        if (!t) {
            *melding = {QStringLiteral("Geef een tolerantie op (numerisch)"), QStringLiteral("Zoeken"), Icon::Critical};
            return std::nullopt;
        }
        // Text that cannot be read as an amount counts as 0, whereas an unreadable tolerance
        // refuses the search.
        const double a = core::ReadAmount(text).value_or(0.0);
        const double u = R(a * (1 + *t / 100), decimals), l = R(a * (1 - *t / 100), decimals);
        // Each side answers only an amount of its own sign: a receipt finds sales documents, a
        // payment purchase ones. With a tolerance the bounds of the other side cross and it
        // finds nothing; without one both sides answer the exact amount.
        sql = side(true, d) + QStringLiteral(" AND VerkoopboekMaster.Bedrag >= ? AND VerkoopboekMaster.Bedrag <= ? UNION ALL ")
            + side(false, d) + QStringLiteral(" AND -InkoopboekMaster.Bedrag >= ? AND -InkoopboekMaster.Bedrag <= ?");
        // Text 100 with tolerance 5 gives l = 95 and u = 105: the sales half asks for 95 to 105,
        // the purchase half for at least 105 and at most 95, which no row meets. For -100, l is
        // -95 and u is -105, so only purchases stored as 95 to 105 match.
        p = {l, u, u, l};
        break;
    }
    case Zoekcriterium::Verkoopfactuurnr:
    case Zoekcriterium::Inkoopfactuurnr: {
        // Text that is no whole number is not refused: the answer is an empty list, without a
        // message or a query.
        const std::optional<qint32> n = core::ReadWholeNumber(text);
        if (!n)
            return QVector<GevondenFactuur>{};
        const bool sales = k == Zoekcriterium::Verkoopfactuurnr;
        sql = side(sales, d) + (sales ? QStringLiteral(" AND VerkoopboekMaster.Factuurnr = ?") : QStringLiteral(" AND InkoopboekMaster.Factuurnr = ?"));
        p = {*n};
        break;
    }
    case Zoekcriterium::BanknrOpdrachtgever:
        sql = side(false, d) + QStringLiteral(" AND Leveranciers.Banknr = ?");
        p = {text};
        break;
    // The whole reference has to match apart from its case; a part of it finds nothing.
    case Zoekcriterium::ReferentieInkoopfactuur:
        sql = side(false, d) + QStringLiteral(" AND UPPER(InkoopboekMaster.Info) = ?");
        p = {text.toUpper()};
        break;
    }
    db::Recordset rs = c.query(sql, p);
    QVector<GevondenFactuur> out;
    for (; !rs.eof(); rs.moveNext()) {
        GevondenFactuur g;
        g.doc.categorie = rs.value(QStringLiteral("Categorie")).toString();
        g.doc.soort = rs.value(QStringLiteral("Soort")).toString().trimmed();
        g.doc.factuurnr = rs.value(QStringLiteral("Factuurnr")).toString();
        g.datum = rs.value(QStringLiteral("Datum")).toDate();
        g.doc.party.id = qint32(rs.value(QStringLiteral("ID")).toLong());
        g.doc.party.nr = rs.value(QStringLiteral("Refnr")).toString();
        g.doc.party.naam = rs.value(QStringLiteral("Naam")).toString();
        g.doc.party.naam2 = rs.value(QStringLiteral("Naam2")).toString();
        g.doc.party.adres = rs.value(QStringLiteral("Adres")).toString();
        g.doc.party.woonplaats = TownLine(rs.value(QStringLiteral("LandCode")), rs.value(QStringLiteral("Postnr")),
                                          rs.value(QStringLiteral("Gemeente")), rs.value(QStringLiteral("Woonplaats")));
        g.doc.bedrag = rs.value(QStringLiteral("Bedrag")).toDouble();
        // A purchase stored as 60 is listed as -60, and one stored as -50 as 50.
        g.bedrag = g.doc.categorie == QLatin1String("K") ? g.doc.bedrag : -g.doc.bedrag;
        g.doc.masterID = qint32(rs.value(QStringLiteral("MasterID")).toLong());
        g.info = rs.value(QStringLiteral("Info")).toString();
        out << g;
    }
    return out;
}

} // namespace financial
