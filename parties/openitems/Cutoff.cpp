#include "parties/openitems/Cutoff.h"

#include "core/Checks.h"
#include "core/DateControls.h"
#include "platform/db/Dialect.h"

namespace parties::openitems {

BoundSql gstrRecordsource;
BoundSql gstrRecordsourceBetalingen;

namespace {

const QString kZ50 = QString(50, QLatin1Char('z'));

struct Subst {
    QString master, key, party, partyKey, pay, maxq, minq;
    bool sales;
};

Subst subst(bool klant)
{
    if (klant)
        return {QStringLiteral("VerkoopboekMaster"), QStringLiteral("VerkoopboekMasterID"), QStringLiteral("Klanten"),
                QStringLiteral("KlantenID"), QStringLiteral("sp_KlantenRekening_Credit"),
                QStringLiteral("qr_KlantenRekening_MaxDatum"), QStringLiteral("qr_KlantenRekening_MinDatum"), true};
    return {QStringLiteral("InkoopboekMaster"), QStringLiteral("InkoopboekMasterID"), QStringLiteral("Leveranciers"),
            QStringLiteral("LeveranciersID"), QStringLiteral("sp_LeveranciersRekening_Debet"),
            QStringLiteral("qr_LeveranciersRekening_MaxDatum"), QStringLiteral("qr_LeveranciersRekening_MinDatum"), false};
}

// The fragments name the customer tables; the supplier texts are the same with the
// supplier's tables in their place.
QString S(const Subst& s, QString t)
{
    t.replace(QLatin1String("{M}"), s.master).replace(QLatin1String("{K}"), s.key).replace(QLatin1String("{P}"), s.party)
        .replace(QLatin1String("{PK}"), s.partyKey).replace(QLatin1String("{S}"), s.pay).replace(QLatin1String("{X}"), s.maxq)
        .replace(QLatin1String("{N}"), s.minq);
    return t;
}

// The party's lookups a request reads: its groups for the masks, its country and municipality
// for the town range (neither applies to one party). A lookup that nothing reads still costs a
// search per row.
QString partyJoins(const CutoffRequest& r)
{
    const bool range = r.lngKlantenID == 0;
    QString j;
    if (range && !r.strGroep1.isEmpty())
        j += QStringLiteral(" LEFT JOIN {P}Groepen1 ON {P}Groepen1.{P}Groepen1ID = {P}.{P}Groepen1ID");
    if (range && !r.strGroep2.isEmpty())
        j += QStringLiteral(" LEFT JOIN {P}Groepen2 ON {P}Groepen2.{P}Groepen2ID = {P}.{P}Groepen2ID");
    if (range && r.intSortering == 2)
        j += QStringLiteral(" LEFT JOIN Landen ON Landen.LandenID = {P}.LandenID"
                            " LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = {P}.GemeentenID");
    return j + QLatin1Char(' ');
}

// `journal`: the columns read the journal's code. `monthsFirst`: the booking months lead (the
// conditions must hold a month bound), each with its documents through the documents' month
// index, which holds all the totals read; otherwise the documents lead.
QString fdoc(const Subst& s, const QString& parties, bool journal, bool monthsFirst, const QString& summary = {})
{
    QString from = monthsFirst ? QStringLiteral(" FROM Boekmaanden CROSS JOIN {M} ON {M}.BoekmaandenID = Boekmaanden.BoekmaandenID")
                               : QStringLiteral(" FROM {M} LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = {M}.BoekmaandenID");
    if (journal)
        from += QStringLiteral(" LEFT JOIN Dagboeken ON {M}.DagboekenID = Dagboeken.DagboekenID");
    if (!summary.isEmpty())
        from += QStringLiteral(" LEFT JOIN %1 ON {M}.{K} = %1.{K}").arg(summary);
    from += QStringLiteral(" LEFT JOIN {P} ON {P}.{PK} = {M}.{PK}") + parties;
    return S(s, from);
}

// The file engine's totals of a range by name or number: each party of the range, then its
// documents through the party's document index, which holds the booking month and the amount.
// A document's party is read once per party rather than once per document.
QString fdocByParty(const Subst& s, const QString& parties)
{
    return S(s, QStringLiteral(" FROM {P}") + parties + QStringLiteral("CROSS JOIN {M} ON {M}.{PK} = {P}.{PK}"));
}

// Whether the keys of the months up to M make one range without gaps, as when the months were
// made in date order: then the documents of `fdocByParty` booked in M or earlier are those of
// that range of keys, searched in the party's document index without a month's look-up.
QString monthKeysCompact(BoundSql& out, const QDate& m)
{
    out.params << m;
    return QStringLiteral("(SELECT MAX(Boekmaanden.BoekmaandenID) - MIN(Boekmaanden.BoekmaandenID) + 1 = COUNT(*) "
                          "FROM Boekmaanden WHERE Boekmaanden.Boekmaand <= ?)");
}

void appendMonthKeys(BoundSql& out, const Subst& s, const QDate& m)
{
    const QString upTo = QStringLiteral("FROM Boekmaanden WHERE Boekmaanden.Boekmaand <= ?");
    out.sql += QStringLiteral(" AND ") + monthKeysCompact(out, m);
    out.sql += S(s, QStringLiteral(" AND {M}.BoekmaandenID >= (SELECT MIN(Boekmaanden.BoekmaandenID) %1)"
                                   " AND {M}.BoekmaandenID <= (SELECT MAX(Boekmaanden.BoekmaandenID) %1)"))
                   .arg(upTo);
    out.params << m << m;
}

// The rows of the payment query that the totals read (amount, party, date, open flag), on the
// file engine straight from the lines: the statements and entries first, each line with its
// document. The query itself sorts the union of every line before any condition applies.
QString payLines(const Subst& s)
{
    const QString bank = s.sales ? QStringLiteral("FinancieelDetail.Bedrag") : QStringLiteral("-(FinancieelDetail.Bedrag)");
    const QString settling = s.sales ? QStringLiteral("C") : QStringLiteral("D");
    return S(s, QStringLiteral("(SELECT %1 AS Bedrag, {M}.{PK} AS {PK}, FinancieelMaster.Datum AS Datum, {M}.Openstaand AS Openstaand "
                               "FROM FinancieelMaster CROSS JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = FinancieelMaster.BoekmaandenID "
                               "CROSS JOIN Dagboeken ON Dagboeken.DagboekenID = FinancieelMaster.DagboekenID "
                               "CROSS JOIN FinancieelSubmaster ON FinancieelSubmaster.FinancieelMasterID = FinancieelMaster.FinancieelMasterID "
                               "CROSS JOIN FinancieelDetail ON FinancieelDetail.FinancieelSubmasterID = FinancieelSubmaster.FinancieelSubmasterID "
                               "CROSS JOIN {M} ON {M}.{K} = FinancieelDetail.{K} "
                               "UNION ALL SELECT CASE WHEN DiversDagboekDetail.Debet_Credit = '%2' THEN DiversDagboekDetail.Bedrag "
                               "ELSE -DiversDagboekDetail.Bedrag END, {M}.{PK}, DiversDagboekMaster.Datum, {M}.Openstaand "
                               "FROM DiversDagboekMaster CROSS JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = DiversDagboekMaster.BoekmaandenID "
                               "CROSS JOIN Dagboeken ON Dagboeken.DagboekenID = DiversDagboekMaster.DagboekenID "
                               "CROSS JOIN DiversDagboekDetail ON DiversDagboekDetail.DiversDagboekMasterID = DiversDagboekMaster.DiversDagboekMasterID "
                               "CROSS JOIN {M} ON {M}.{K} = DiversDagboekDetail.{K}) AS {S}")
                    .arg(bank, settling));
}

// `lines`: the totals' rows read from the lines (`payLines`) rather than from the payment query.
QString fpay(const Subst& s, const db::Dialect& d, const QString& parties, bool lines)
{
    // The file engine is kept from moving the party's conditions into the payment query's
    // nested outer joins, where it trips over its own join order.
    const QString source = lines ? payLines(s)
                           : d.isServer() ? QStringLiteral("{S}") : QStringLiteral("(SELECT * FROM {S} LIMIT -1) AS {S}");
    return S(s, QStringLiteral(" FROM ") + source + QStringLiteral(" INNER JOIN {P} ON {S}.{PK} = {P}.{PK}") + parties);
}

QString docColumns(const Subst& s, const QString& bedrag, const QString& openst)
{
    return S(s, QStringLiteral("SELECT Dagboeken.Code, Boekmaanden.Boekmaand, {M}.Soort, {M}.Factuurnr, {M}.Datum, {M}.Vervaldag, "
                               "{P}.Refnr, {P}.Naam, %1 AS Bedrag, {M}.{K} AS MasterID, %2 AS Openst, {M}.Info, {P}.StrippedNaam, "
                               "{P}.Telefoonnr, {P}.Banknr, {P}.IBAN, {P}.BIC")
                    .arg(bedrag, openst));
}

// The town line the town range compares: a Belgian party's postcode and municipality, any
// other's country code and free town text.
QString townExpr(const Subst& s, const db::Dialect& d)
{
    if (d.isServer())
        return d.nocase(S(s, QStringLiteral("LTrim(dbo.fWoonplaats2(Landen.LandCode, Gemeenten.Postnr, Gemeenten.Gemeente, {P}.Woonplaats))")));
    return d.nocase(S(s, QStringLiteral("LTrim(IIf(Landen.LandCode='B',COALESCE(Gemeenten.Postnr,'') || '  ' || "
                                        "COALESCE(Gemeenten.Gemeente,''),COALESCE(Landen.LandCode,'') || ' ' || "
                                        "COALESCE({P}.Woonplaats,'')))")));
}

QString trimRight(QString t)
{
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

// The range (or the party) after `lead` (" WHERE" or " AND").
void appendRange(BoundSql& out, const CutoffRequest& r, const Subst& s, const db::Dialect& d, const QString& lead, bool party)
{
    if (party && r.lngKlantenID != 0) {
        out.sql += lead + S(s, QStringLiteral(" {P}.{PK} = ?"));
        out.params << r.lngKlantenID;
        return;
    }
    switch (r.intSortering) {
    case 0:
        out.sql += lead + S(s, QStringLiteral(" {P}.StrippedNaam >= ? AND {P}.StrippedNaam <= ? "));
        out.params << core::StrippedStr(r.strVanNaam) << core::StrippedStr(r.strTotNaam) + kZ50;
        break;
    case 1:
        out.sql += lead + S(s, QStringLiteral(" {P}.Refnr >= ? AND {P}.Refnr <= ? "));
        out.params << r.lngVanRefnr << r.lngTotRefnr;
        break;
    case 2: {
        const QString t = townExpr(s, d);
        out.sql += lead + QStringLiteral(" %1 >= ? AND %1 <= ? ").arg(t);
        out.params << trimRight(r.strVanWoonplaats) << trimRight(r.strTotWoonplaats) + kZ50;
        break;
    }
    default:
        out.sql += lead + QStringLiteral(" 1 = 1 ");
        break;
    }
}

void appendTerm(BoundSql& out, const CutoffRequest& r, const Subst& s)
{
    if (r.lngBetalingsvoorwaardenID != 0) {
        out.sql += S(s, QStringLiteral(" AND {P}.BetalingsvoorwaardenID = ? "));
        out.params << r.lngBetalingsvoorwaardenID;
    }
}

// A mask with "?" tests each other position of the code filled with blanks to 16; any other
// mask is a LIKE pattern, the file engine's "*" read as "%".
void appendMask(BoundSql& out, const QString& mask, const QString& column, const db::Dialect& d)
{
    if (mask.isEmpty())
        return;
    const QString g = mask.toUpper();
    if (g.contains(QLatin1Char('?'))) {
        const QString padded = QStringLiteral("Left(COALESCE(%1, '') || Space(16), 16)").arg(column);
        for (int i = 0; i < g.size(); ++i) {
            if (g[i] == QLatin1Char('?'))
                continue;
            out.sql += QStringLiteral(" AND %1 = ? ").arg(d.function(QStringLiteral("Mid"), {padded, QString::number(i + 1), QStringLiteral("1")}));
            out.params << QString(g[i]);
        }
        return;
    }
    QString like = g;
    like.replace(QLatin1Char('*'), QLatin1Char('%'));
    out.sql += QStringLiteral(" AND %1 LIKE ? ").arg(column);
    out.params << like;
}

void appendMasks(BoundSql& out, const CutoffRequest& r, const Subst& s, const db::Dialect& d)
{
    appendMask(out, r.strGroep1, S(s, QStringLiteral("{P}Groepen1.Groep1")), d);
    appendMask(out, r.strGroep2, S(s, QStringLiteral("{P}Groepen2.Groep2")), d);
}

QString rounded(const QString& expr, const db::Dialect& d, int decimals)
{
    if (d.isServer())
        return QStringLiteral("ROUND(CAST(%1 AS numeric), %2)").arg(expr).arg(decimals);
    return QStringLiteral("ROUND(%1, %2)").arg(expr).arg(decimals);
}

} // namespace

void AfdrukkenRekeningen3_Recordsource(const CutoffRequest& r, const db::Dialect& d, int decimals)
{
    gstrRecordsource = {};
    gstrRecordsourceBetalingen = {};
    const Subst s = subst(r.intKlantOfLeverancier == 0);
    // A full list carries no date (its callers leave the month unset).
    const QDate c = r.blnVolledig ? QDate() : core::NextMonth(r.dteTotMaand);
    const QString truth = d.trueLiteral();
    const bool openAtCutoff = r.intAfdruk == 0 && r.blnOpenstaand && !r.blnVolledig;

    const QString parties = partyJoins(r);
    const bool monthBound = !r.blnVolledig || r.blnVolledigNietbetaald;
    const bool fileTotals = r.intAfdruk != 0 && !d.isServer();
    const bool rangeTotals = fileTotals && monthBound && r.lngKlantenID == 0;
    // The range, the open test, the month bound, the payment term and the masks of a document
    // text. `monthKeys`: the month bound as a range of month keys (`appendMonthKeys`).
    auto conditions = [&](BoundSql& D, bool monthKeys) {
        appendRange(D, r, s, d, QStringLiteral(" WHERE"), true);
        if (r.blnOpenstaand) {
            if (r.blnVolledig) {
                D.sql += S(s, QStringLiteral(" AND {M}.Openstaand = ")) + truth;
            } else if (r.intAfdruk == 0) {
                // Open at the cut-off: paid last on or after it, never paid, or not paid in full.
                D.sql += QStringLiteral(" AND (%1.MaxOfDatum >= ? OR %1.MaxOfDatum IS NULL OR %2 <> %3)")
                             .arg(s.maxq, rounded(s.maxq + QStringLiteral(".Bedrag"), d, decimals),
                                  rounded(s.maxq + QStringLiteral(".SumOfBedrag"), d, decimals));
                D.params << c;
            }
        }
        if (monthKeys) {
            appendMonthKeys(D, s, r.dteTotMaand);
        } else if (monthBound) {
            D.sql += QStringLiteral(" AND Boekmaanden.Boekmaand <= ?");
            D.params << r.dteTotMaand;
        }
        appendTerm(D, r, s);
        if (r.lngKlantenID == 0)
            appendMasks(D, r, s, d);
    };

    BoundSql D;
    const QString totals = S(s, QStringLiteral("SELECT {P}.StrippedNaam, {P}.Naam, {P}.Refnr, {M}.Bedrag, 0 AS Betaald"));
    if (openAtCutoff) {
        D.sql = docColumns(s, S(s, QStringLiteral("{M}.Bedrag")), QStringLiteral("' '")) + fdoc(s, parties, true, false, s.maxq);
        conditions(D, false);
    } else if (r.intAfdruk == 0) {
        const QString openst = d.isServer() ? S(s, QStringLiteral("dbo.fOpenstaand({M}.Openstaand)"))
                                            : S(s, QStringLiteral("IIf({M}.Openstaand<>0,' ','*')"));
        D.sql = docColumns(s, S(s, QStringLiteral("{M}.Bedrag")), openst) + fdoc(s, parties, true, false);
        conditions(D, false);
    } else if (rangeTotals && (r.intSortering == 0 || r.intSortering == 1)) {
        // The totals of a range by name or number on the file engine: from the parties, each
        // with its documents of the months up to M; when those months' keys leave gaps, from
        // the months as below.
        D.sql = totals + fdocByParty(s, parties);
        conditions(D, true);
        BoundSql months;
        months.sql = QStringLiteral(" UNION ALL ") + totals + fdoc(s, parties, false, true);
        conditions(months, false);
        months.sql += QStringLiteral(" AND NOT ") + monthKeysCompact(months, r.dteTotMaand);
        D.sql += months.sql;
        D.params += months.params;
    } else {
        // The totals of a range by town on the file engine (which keep the documents without a
        // party): the months' documents in their index rather than each document's month by
        // key. The server plans its own order.
        D.sql = totals + fdoc(s, parties, false, rangeTotals);
        conditions(D, false);
    }

    BoundSql P;
    if (r.intAfdruk == 0)
        P.sql = S(s, QStringLiteral("SELECT {S}.{K} AS MasterID, {S}.Bedrag AS Betaald, {S}.Datum AS DatumBetaald, "
                                    "{S}.Datum_detail AS DatumBetaald_detail, {S}.Code, {S}.Volgnr, {S}.Info AS InfoBetaald, {S}.Vervallen"));
    else if (fileTotals)
        P.sql = S(s, QStringLiteral("SELECT {P}.StrippedNaam, {P}.Naam, {P}.Refnr, 0 AS Bedrag, {S}.Bedrag AS Betaald"));
    else
        P.sql = S(s, QStringLiteral("SELECT {S}.StrippedNaam, {P}.Naam, {S}.Refnr, 0 AS Bedrag, {S}.Bedrag AS Betaald"));
    P.sql += fpay(s, d, parties, fileTotals);
    appendRange(P, r, s, d, QStringLiteral(" WHERE"), true);
    if (r.blnOpenstaand && r.blnVolledig)
        P.sql += S(s, QStringLiteral(" AND {S}.Openstaand = ")) + truth;
    if (!r.blnVolledig) {
        P.sql += S(s, QStringLiteral(" AND {S}.Datum < ? "));
        P.params << c;
    }
    appendTerm(P, r, s);
    if (r.lngKlantenID == 0)
        appendMasks(P, r, s, d);

    if (r.intAfdruk == 0 && !r.blnVolledig) {
        // Documents booked after M with a payment before the end of M: the payment belongs on
        // the statement at M.
        D.sql += QStringLiteral(" UNION ALL ") + docColumns(s, QStringLiteral("0"), QStringLiteral("' '")) + fdoc(s, parties, true, false, s.minq)
            + QStringLiteral(" WHERE Boekmaanden.Boekmaand > ? AND %1.MinOfDatum < ?").arg(s.minq);
        D.params << r.dteTotMaand << c;
        appendRange(D, r, s, d, QStringLiteral(" AND"), true);
        appendTerm(D, r, s);
        if (r.lngKlantenID == 0)
            appendMasks(D, r, s, d);
    }

    gstrRecordsource = D;
    gstrRecordsourceBetalingen = P;
}

BoundSql TotalledUnion(const BoundSql& documents, const BoundSql& payments)
{
    return {documents.sql + QStringLiteral(" UNION ALL ") + payments.sql, documents.params + payments.params};
}

} // namespace parties::openitems
