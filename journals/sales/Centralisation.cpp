/*
 * Builds the query for a journal's VAT centralisation, adds its rows up per VAT code, and supplies
 * the title and range texts. CentralisationTotals runs the text and parameters from
 * CentralisationQuery in one forward pass and leans on that query's column order and its sorting
 * by code. The same selection drives the query and the range texts, so both must branch on
 * perMaand alike.
 */
#include "journals/sales/Centralisation.h"

#include "core/DateControls.h"
#include "core/Globals.h"
#include "core/Money.h"
#include "platform/db/Connection.h"

namespace sales {

Query CentralisationQuery(const db::Dialect& dialect, const CentralisatieSelectie& sel)
{
    Query q;
    q.sql = QStringLiteral("SELECT BTWcodes_Verkoop.BTWcode,");
    // The line's amount lands in one column and 0 in the other. Every Soort other than 'F' counts
    // as a credit note, and the amount keeps its stored sign. Both dialect variants must keep the
    // same aliases and column order.
    q.sql += dialect.isServer()
        ? QStringLiteral(" CASE WHEN VerkoopboekMaster.Soort='F' THEN VerkoopboekDetail.Bedrag ELSE 0 END AS FACTUUR,"
                         " CASE WHEN VerkoopboekMaster.Soort='F' THEN 0 ELSE VerkoopboekDetail.Bedrag END AS CREDITNOTA,")
        : QStringLiteral(" IIf(VerkoopboekMaster.Soort='F',VerkoopboekDetail.Bedrag,0) AS FACTUUR,"
                         " IIf(VerkoopboekMaster.Soort='F',0,VerkoopboekDetail.Bedrag) AS CREDITNOTA,");
    q.sql += QStringLiteral(
        " Dagboeken.DagboekenID, Boekmaanden.Boekmaand, VerkoopboekMaster.Factuurnr, Boekjaren.Boekjaar"
        " FROM (((((VerkoopboekMaster LEFT JOIN Dagboeken ON VerkoopboekMaster.DagboekenID = Dagboeken.DagboekenID)"
        " LEFT JOIN Boekmaanden ON VerkoopboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID)"
        " LEFT JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID)"
        " INNER JOIN VerkoopboekDetail ON VerkoopboekMaster.VerkoopboekMasterID = VerkoopboekDetail.VerkoopboekMasterID)"
        " INNER JOIN BTWvoetenPerCode_Verkoop ON VerkoopboekDetail.BTWvoetenPerCode_VerkoopID = "
        "BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID)"
        " INNER JOIN BTWcodes_Verkoop ON BTWvoetenPerCode_Verkoop.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID"
        " WHERE Dagboeken.DagboekenID = ?");
    // The placeholders are positional: each value must be pushed in the order its "?" enters the
    // text.
    q.params.push_back(sel.dagboekenID);
    if (sel.perMaand) {
        q.sql += QStringLiteral(" AND Boekmaanden.Boekmaand >= ? AND Boekmaanden.Boekmaand < ?");
        q.params.push_back(db::Value(sel.vanMaand));
        // The upper end is exclusive so that the last month counts whole: January to March selects
        // from 1 January up to, but not including, 1 April.
        q.params.push_back(db::Value(core::NextMonth(sel.totMaand)));
    } else {
        q.sql += QStringLiteral(" AND Boekjaren.Boekjaar = ?");
        q.params.push_back(sel.boekjaar);
        // Either bound may be given alone, and both ends are inclusive.
        if (sel.vanFactuurnr) {
            q.sql += QStringLiteral(" AND VerkoopboekMaster.Factuurnr >= ?");
            q.params.push_back(*sel.vanFactuurnr);
        }
        if (sel.totFactuurnr) {
            q.sql += QStringLiteral(" AND VerkoopboekMaster.Factuurnr <= ?");
            q.params.push_back(*sel.totFactuurnr);
        }
    }
    q.sql += QStringLiteral(" ORDER BY BTWcode");
    return q;
}

QString CentralisationTitle(const QString& dagboekCode)
{
    return dagboekCode == QLatin1String("DDO") ? QStringLiteral("Dagontvangsten BTW-centralisatie")
                                               : QStringLiteral("Verkoopboek BTW-centralisatie");
}

RangeTexts CentralisationRange(const CentralisatieSelectie& sel)
{
    // Shows totMaand itself, not the exclusive bound the query uses.
    if (sel.perMaand)
        return {QStringLiteral("Van maand:"), sel.vanMaand.toString(core::g.gstrMaandFormaat),
                sel.totMaand.toString(core::g.gstrMaandFormaat)};
    auto text = [](const std::optional<qint32>& n) { return n ? QString::number(*n) : QString(); };
    return {QStringLiteral("Van factuurnr:"), text(sel.vanFactuurnr), text(sel.totFactuurnr)};
}

QVector<CodeTotaal> CentralisationTotals(db::Connection& c, const CentralisatieSelectie& sel, int decimals)
{
    const Query q = CentralisationQuery(c.dialect(), sel);
    db::Recordset rs = c.query(q.sql, q.params);
    struct Sum {
        QString code;
        core::Money f, cn;
    };
    QVector<Sum> sums;
    Sum all{QString(), core::Money::zero(decimals), core::Money::zero(decimals)};
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = rs.value(0).toString();
        // Comparing with the last code alone is enough because the rows arrive sorted by code;
        // without that order one code would get several entries.
        if (sums.isEmpty() || sums.last().code != code)
            sums.push_back({code, core::Money::zero(decimals), core::Money::zero(decimals)});
        // Rounds each row before adding it: with 2 decimals, two rows of 0.125 count as 0.12 each
        // and give 0.24.
        const core::Money f = core::Money::fromDouble(rs.value(1).toDouble(), decimals, core::RoundPolicy::HalfEven);
        const core::Money cn = core::Money::fromDouble(rs.value(2).toDouble(), decimals, core::RoundPolicy::HalfEven);
        sums.last().f += f;
        sums.last().cn += cn;
        all.f += f;
        all.cn += cn;
    }
    // Appended last with an empty code; when the query has no rows it is the only entry, with
    // zeros.
    sums.push_back(all);
    QVector<CodeTotaal> out;
    for (const Sum& s : sums)
        out.push_back({s.code, s.f.toDouble(), s.cn.toDouble()});
    return out;
}

} // namespace sales
