/*
 * Reads the rows behind the two cost centre reports and checks the input their dialogs collect.
 * The Lees functions turn typed text into a choice or a refusal naming the field at fault. A
 * choice then goes through a query or posting filter to the rows the report layout reads. The list
 * works on sales documents and marks which row may count a document's amount; the other report
 * works on postings and sorts them per cost centre and account.
 */
#include "reports/costcentres/Queries.h"

#include "masterdata/Kostenplaatsen.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/Format.h"
#include "reports/ledger/MonthText.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <numeric>

namespace reports::costcentres {

QVector<Kostenplaats> ListKostenplaatsen(db::Connection& c)
{
    // The order setting belongs to the shared master data query; the columns are then read by
    // position as id, code and description.
    masterdata::KostenplaatsenLijst lijst;
    lijst.order = 1;
    db::Recordset rs = c.query(lijst.sql(), lijst.params());
    QVector<Kostenplaats> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.push_back({rs.value(0).toLong(), rs.value(1).toString(), rs.value(2).toString()});
    return out;
}

SqlText LijstQuery(const db::Dialect& d, const LijstKeuze& k)
{
    Q_UNUSED(d);   // SUBSTR, COALESCE and NULLS FIRST read alike on both engines
    // Placeholders are positional, so parameters must be added in the order their question marks
    // appear in the finished text: the cost centre of the inner select first, then the dates of
    // the outer condition.
    SqlText q;
    // One row per document, cost centre and account: the payments are summed per document
    // before they are joined, so that a row counts each of them once however many lines of the
    // document it stands for.
    QString lines = QStringLiteral("SELECT DISTINCT VerkoopboekMasterID, KostenplaatsenID, RekeningenID FROM VerkoopboekDetail WHERE ");
    // 0 asks for all cost centres, which still leaves out lines whose cost centre is null or 0.
    if (k.kostenplaatsenID != 0) {
        lines += QStringLiteral("KostenplaatsenID = ?");
        q.params << db::Value(k.kostenplaatsenID);
    } else {
        lines += QStringLiteral("COALESCE(KostenplaatsenID, 0) <> 0");
    }
    // Lines on accounts starting with 451 are dropped, so an invoice with 700000 and 451000 on one
    // cost centre gives one row.
    QStringList where;
    where << QStringLiteral("SUBSTR(R.Rekeningnr, 1, 3) <> '451'");
    // Stored dates may carry a time of day: the last day counts up to the next one.
    const db::Value van(k.vanDatum), naTot(k.totDatum.addDays(1));
    // Without a selection, or for open documents, the period applies to the document date. A last
    // day of 31 March becomes earlier than 1 April, so a booking at 15:00 on the 31st still
    // counts.
    if (k.selectie != Selectie::Betaald) {
        where << QStringLiteral("M.Datum >= ? AND M.Datum < ?");
        q.params << van << naTot;
    }
    if (k.selectie == Selectie::Openstaand)
        where << QStringLiteral("M.Openstaand <> 0");
    // For paid documents the period applies to the latest payment instead. A document with nothing
    // open but no payment has a null date there and falls out of the comparison.
    if (k.selectie == Selectie::Betaald) {
        where << QStringLiteral("M.Openstaand = 0 AND P.DatumBetaald >= ? AND P.DatumBetaald < ?");
        q.params << van << naTot;
    }
    // The left joins keep a document whose customer, payment or cost centre record is absent.
    // Sorting on the cost centre id after the code keeps centres apart when they share a code or
    // have none; the document id and account number settle the remaining ties.
    q.sql = QStringLiteral(
                "SELECT KP.KostenplaatsCode AS KostenplaatsCode, KP.Omschrijving AS KostenplaatsenOmschrijving, K.Refnr AS Refnr, "
                "K.Naam AS Naam, M.Factuurnr AS Factuurnr, M.Datum AS Datum, R.Rekeningnr AS Rekeningnr, "
                "R.Omschrijving AS RekeningenOmschrijving, M.Info AS Info, M.Bedrag AS Bedrag, P.Betaald AS Betaald, "
                "P.DatumBetaald AS DatumBetaald, M.VerkoopboekMasterID AS VerkoopboekMasterID, X.KostenplaatsenID AS KostenplaatsenID "
                "FROM (%1) X INNER JOIN VerkoopboekMaster M ON M.VerkoopboekMasterID = X.VerkoopboekMasterID "
                "INNER JOIN Rekeningen R ON R.RekeningenID = X.RekeningenID "
                "LEFT JOIN Kostenplaatsen KP ON KP.KostenplaatsenID = X.KostenplaatsenID "
                "LEFT JOIN Klanten K ON K.KlantenID = M.KlantenID "
                "LEFT JOIN (SELECT VerkoopboekMasterID, SUM(Bedrag) AS Betaald, MAX(Datum) AS DatumBetaald FROM FinancieelDetail "
                "WHERE VerkoopboekMasterID IS NOT NULL GROUP BY VerkoopboekMasterID) P ON P.VerkoopboekMasterID = M.VerkoopboekMasterID "
                "WHERE %2 "
                "ORDER BY KP.KostenplaatsCode NULLS FIRST, X.KostenplaatsenID, P.DatumBetaald NULLS FIRST, M.Datum, M.Factuurnr, "
                "M.VerkoopboekMasterID, R.Rekeningnr")
                .arg(lines, where.join(QStringLiteral(" AND ")));
    return q;
}

// Adds four amount columns to the query's own, so that a layout can total a document that fills
// several rows. An invoice of 121 on two accounts in centre A and one in centre B gives 121, 0,
// 121 for the cost centre totals and 121, 0, 0 for the list total.
std::shared_ptr<const report::Rows> LijstRows(db::Connection& c, const LijstKeuze& k)
{
    const SqlText q = LijstQuery(c.dialect(), k);
    // The query's columns in its order, named as the layout reads them whatever case the engine gives.
    QStringList columns{QStringLiteral("KostenplaatsCode"), QStringLiteral("KostenplaatsenOmschrijving"), QStringLiteral("Refnr"),
                        QStringLiteral("Naam"), QStringLiteral("Factuurnr"), QStringLiteral("Datum"), QStringLiteral("Rekeningnr"),
                        QStringLiteral("RekeningenOmschrijving"), QStringLiteral("Info"), QStringLiteral("Bedrag"),
                        QStringLiteral("Betaald"), QStringLiteral("DatumBetaald"), QStringLiteral("VerkoopboekMasterID"),
                        QStringLiteral("KostenplaatsenID")};
    // Taken before the extra columns are added: n is both the number of fields expected from the
    // query and the index of the first extra column.
    const int n = int(columns.size());
    const int id = int(columns.indexOf(QStringLiteral("VerkoopboekMasterID"))), kp = int(columns.indexOf(QStringLiteral("KostenplaatsenID")));
    const int bedrag = int(columns.indexOf(QStringLiteral("Bedrag"))), betaald = int(columns.indexOf(QStringLiteral("Betaald")));
    columns << QStringLiteral("BedragKostenplaats") << QStringLiteral("BetaaldKostenplaats") << QStringLiteral("BedragLijst")
            << QStringLiteral("BetaaldLijst");
    auto t = std::make_shared<report::CompactRows>();
    t->setColumns(columns);
    // Sets are needed because rows of one document in different cost centres need not follow each
    // other.
    QSet<QPair<qint64, qint64>> inKostenplaats;
    QSet<qint64> inLijst;
    // One buffer serves all rows; it has the full width, extra columns included.
    QVector<db::Value> row(columns.size());
    c.forEachRow(q.sql, q.params, [&](const db::RowView& v) {
        // The names above are matched to the query by position, so a differing column count is an
        // error rather than a shifted report.
        if (v.fieldCount() != n)
            throw db::Error(db::err::Generic, QStringLiteral("Lijst per kostenplaats: onverwachte kolommen"));
        for (int i = 0; i < n; ++i)
            row[i] = v.value(i);
        const qint64 doc = row[id].toLong();
        // Both questions must be asked before the inserts below, or no row would ever be the
        // first.
        const bool eersteKp = !inKostenplaats.contains({row[kp].toLong(), doc});
        const bool eersteLijst = !inLijst.contains(doc);
        inKostenplaats.insert({row[kp].toLong(), doc});
        inLijst.insert(doc);
        const db::Value nul(0.0);
        // The first row takes the amount as it came, so an unpaid document carries a null payment;
        // repeats carry 0.
        row[n] = eersteKp ? row[bedrag] : nul;
        row[n + 1] = eersteKp ? row[betaald] : nul;
        row[n + 2] = eersteLijst ? row[bedrag] : nul;
        row[n + 3] = eersteLijst ? row[betaald] : nul;
        t->append(row.constData());
    });
    return t;
}

// Covers account classes 6 and 7 in full: with length 6 that is 600000 to 799999. A positive id
// picks one cost centre, and anything else asks for postings that have one at all.
PostingFilter NacalculatieFilter(const NacalculatieKeuze& k, int lengteRekeningnr)
{
    PostingFilter f;
    f.vanMaand = k.vanMaand;
    f.totMaand = k.totMaand;
    f.vanRekeningnr = padAccount(QStringLiteral("6"), lengteRekeningnr, QLatin1Char('0'));
    f.totRekeningnr = padAccount(QStringLiteral("7"), lengteRekeningnr, QLatin1Char('9'));
    if (k.kostenplaatsenID > 0)
        f.kostenplaatsenID = k.kostenplaatsenID;
    else
        f.metKostenplaats = true;
    // Sales lines are always in; purchases, bank and misc postings join unless the choice is
    // limited to the sales book.
    f.onlyKinds = {PostingKind::SalesLine};
    if (!k.enkelVerkoopboek)
        f.onlyKinds << PostingKind::PurchaseLine << PostingKind::BankOnAccount << PostingKind::MiscOnAccount;
    return f;
}

report::Table NacalculatieRows(db::Connection& c, const NacalculatieKeuze& k, int lengteRekeningnr)
{
    // The posting rows are matched to a description by code. An unknown code gives an empty
    // description.
    QHash<QString, QString> omschrijving;
    for (const Kostenplaats& kp : ListKostenplaatsen(c))
        omschrijving.insert(kp.code, kp.omschrijving);

    const SqlText q = postingRowsQuery(c.dialect(), NacalculatieFilter(k, lengteRekeningnr));
    db::Recordset rs = c.query(q.sql, q.params);
    report::Table t;
    t.columns = {QStringLiteral("KostenplaatsCode"), QStringLiteral("KostenplaatsenOmschrijving"), QStringLiteral("Rekeningnr"),
                 QStringLiteral("Omschrijving"), QStringLiteral("Debet"), QStringLiteral("Credit"), QStringLiteral("Refnr"),
                 QStringLiteral("Naam"), QStringLiteral("Datum"), QStringLiteral("Volgnr")};
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int soort = rs[QStringLiteral("Soort")].toInt();
        // Sales and purchase lines show the party's name, bank and misc postings their own
        // information text.
        const bool partij = soort == int(PostingKind::SalesLine) || soort == int(PostingKind::PurchaseLine);
        const db::Value code = rs[QStringLiteral("KostenplaatsCode")];
        const db::Value refnr = rs[QStringLiteral("Refnr")];
        t.rows.push_back({code, omschrijving.value(code.toString()), rs[QStringLiteral("Rekeningnr")], rs[QStringLiteral("Omschrijving")],
                          rs[QStringLiteral("Debet")], rs[QStringLiteral("Credit")],
                          refnr.isNullOrEmpty() ? db::Value(QString()) : refnr,
                          partij ? rs[QStringLiteral("Naam")] : rs[QStringLiteral("Info")], rs[QStringLiteral("Datum")],
                          rs[QStringLiteral("Factuurnr")]});
    }
    // Read per cost centre and account; within an account the ledger's order (month, date, key).
    std::stable_sort(t.rows.begin(), t.rows.end(), [](const QVector<db::Value>& a, const QVector<db::Value>& b) {
        // Account numbers are compared as text, which matches their numeric order as long as they
        // have equal length. The sort must stay stable, because equal rows keep the query's order.
        const int byCode = QString::compare(a[0].toString(), b[0].toString());
        if (byCode != 0)
            return byCode < 0;
        return a[2].toString() < b[2].toString();
    });
    return t;
}

// Checks the fields in order and stops at the first bad one, returning the message with the name
// of its field. A first date after the last one is accepted and gives an empty list.
std::variant<LijstKeuze, Weigering> LeesLijstKeuze(const LijstInvoer& in)
{
    LijstKeuze k;
    k.vanDatum = ui::parseDate(in.vanDatum);
    if (!k.vanDatum.isValid())
        return Weigering{QStringLiteral("Van datum: geen geldige datum"), QStringLiteral("TxtVanDatum")};
    k.totDatum = ui::parseDate(in.totDatum);
    if (!k.totDatum.isValid())
        return Weigering{QStringLiteral("Tot datum: geen geldige datum"), QStringLiteral("TxtTotDatum")};
    k.kostenplaatsenID = in.kostenplaatsenID;
    // A value other than 1 or 2 means no selection.
    k.selectie = in.selectie == 1 ? Selectie::Openstaand : in.selectie == 2 ? Selectie::Betaald : Selectie::Geen;
    return k;
}

// Each month has its own try block, because the error from monthOf is replaced by a message that
// names the field.
std::variant<NacalculatieKeuze, Weigering> LeesNacalculatieKeuze(const NacalculatieInvoer& in)
{
    NacalculatieKeuze k;
    try {
        k.vanMaand = monthOf(in.vanMaand);
    } catch (const db::Error&) {
        return Weigering{QStringLiteral("Van maand: geen geldige maand"), QStringLiteral("TxtVanMaand")};
    }
    try {
        k.totMaand = monthOf(in.totMaand);
    } catch (const db::Error&) {
        return Weigering{QStringLiteral("Tot maand: geen geldige maand"), QStringLiteral("TxtTotMaand")};
    }
    if (in.alleKostenplaatsen) {
        // -1 stands for all cost centres here, so that an id of 0, nothing chosen, can be refused
        // below.
        k.kostenplaatsenID = -1;
    } else if (in.kostenplaatsenID > 0) {
        k.kostenplaatsenID = in.kostenplaatsenID;
    } else {
        return Weigering{QStringLiteral("Geef eerst een kostenplaats op"), QStringLiteral("CmbKostenplaats")};
    }
    k.enkelVerkoopboek = in.enkelVerkoopboek;
    k.getotaliseerd = in.getotaliseerd;
    return k;
}

} // namespace reports::costcentres
