/*
 * Lists invoices with their payments over a period, for customers or suppliers. invoicesQuery
 * builds one SQL text for both, invoicesTable runs it and reshapes the rows, and
 * buildInvoicesReport puts them in a report with its headings. The query returns a row per
 * payment, so an invoice's own columns repeat; the table step keeps them on the first row alone
 * and blanks what falls outside the period. That step relies on the query's ordering, which keeps
 * the rows of one document together.
 */
#include "reports/turnover/Invoices.h"

#include "core/Globals.h"
#include "correspondence/selection/PartySelection.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/report/Report.h"
#include "reportdefs/crOmzetlijst.h"
#include "reports/ledger/MonthText.h"

#include <array>

namespace reports::turnover {

namespace {

using correspondence::Party;

// invoicesTable fills these by position, 0 for Soort up to 13 for Telefoonnr, so a change of order
// here must be made in its put calls too.
const QStringList kColumns = {
    QStringLiteral("Soort"), QStringLiteral("Factuurnr"), QStringLiteral("Datum"), QStringLiteral("Vervaldag"),
    QStringLiteral("Bedrag"), QStringLiteral("Openst"), QStringLiteral("BedragBetaald"), QStringLiteral("DatumBetaald"),
    QStringLiteral("Code"), QStringLiteral("Volgnr"), QStringLiteral("Info"), QStringLiteral("Naam"),
    QStringLiteral("Refnr"), QStringLiteral("Telefoonnr"),
};

// Both bounds are included. An invoice without payments has no payment month after the left join,
// and the validity test then answers false.
bool inPeriod(const db::Value& month, const AfdrukkenFacturenInputs& in)
{
    const QDate m = month.toDate();
    return m.isValid() && m >= in.mdteVanMaand && m <= in.mdteTotMaand;
}

} // namespace

SqlText invoicesQuery(const AfdrukkenFacturenInputs& in, const db::Dialect& d)
{
    const bool klanten = in.mintKlantOfLeverancier == 0;
    const Party party = klanten ? Party::Klant : Party::Leverancier;
    const QString p = correspondence::partyTable(party);
    const QString pk = correspondence::partyKey(party);
    const QString m = klanten ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
    const QString pay = klanten ? QStringLiteral("sp_KlantenRekening_Credit") : QStringLiteral("sp_LeveranciersRekening_Debet");
    SqlText out;
    // The markers are: %1 the journal, %2 the party table, %3 the payments, %4 the test for an
    // open document, %5 the party key. A row qualifies by the invoice's month or by the payment's.
    // For March to April, an invoice of February paid in February and March yields just its March
    // row, while an invoice of March paid in May yields its row through the invoice month.
    out.sql = QStringLiteral(
                  "SELECT Boekmaanden.Boekmaand, %1.Soort, %1.Factuurnr, %1.Datum, %1.Vervaldag, %1.Bedrag, %1.%1ID AS MasterID, "
                  "%2.Refnr, %2.Naam, %2.Telefoonnr, CASE WHEN %4 THEN ' ' ELSE '*' END AS Openst, "
                  "%3.Boekmaand AS Boekmaand_Betaald, %3.Bedrag AS BedragBetaald, %3.Datum_detail AS DatumBetaald, "
                  "%3.Code, %3.Volgnr, %3.Info AS InfoBetaald "
                  "FROM %1 LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = %1.BoekmaandenID "
                  "LEFT JOIN %3 ON %3.%1ID = %1.%1ID "
                  "LEFT JOIN %2 ON %2.%5 = %1.%5 "
                  "LEFT JOIN %2Groepen1 ON %2Groepen1.%2Groepen1ID = %2.%2Groepen1ID "
                  "LEFT JOIN %2Groepen2 ON %2Groepen2.%2Groepen2ID = %2.%2Groepen2ID "
                  "WHERE ((Boekmaanden.Boekmaand >= ? AND Boekmaanden.Boekmaand <= ?) OR (%3.Boekmaand >= ? AND %3.Boekmaand <= ?))")
                  .arg(m, p, pay, d.isTrue(m + QStringLiteral(".Openstaand")), pk);
    // Four values for the four question marks, in the same order: the period for the invoice, then
    // again for the payment.
    out.params << db::Value(in.mdteVanMaand) << db::Value(in.mdteTotMaand) << db::Value(in.mdteVanMaand)
               << db::Value(in.mdteTotMaand);

    correspondence::SelectionColumns cols = correspondence::standardColumns(party);
    // The columns cleared here belong to criteria that this dialog does not offer.
    cols.info.clear();
    cols.status.clear();
    cols.vertegenwoordiger.clear();
    cols.korting1.clear();
    cols.korting2.clear();
    cols.landCode.clear();
    correspondence::PartySelection s;
    s.party = party;
    // This tells which range limits the parties, names or numbers; the rows are sorted by name in
    // both cases.
    s.sortering = in.mintSortering == 0 ? 0 : 1;
    s.vanNaam = in.mstrVanNaam;
    s.totNaam = in.mstrTotNaam;
    s.vanRefnr = in.mlngVanRefnr;
    s.totRefnr = in.mlngTotRefnr;
    s.groep1 = in.mstrGroep1;
    s.groep2 = in.mstrGroep2;
    const correspondence::ListCondition w = correspondence::selectionWhere(s, cols, d);
    // The period test stands in its own parentheses, so this AND applies to both sides of its OR.
    // The parameters are appended together with the text to keep them in step with the question
    // marks.
    if (!w.isEmpty()) {
        out.sql += QStringLiteral(" AND ") + w.sql;
        out.params << w.params;
    }
    // The document key keeps two documents of one number (two journals) apart, so that each
    // total stands once.
    out.sql += QStringLiteral(" ORDER BY %1.StrippedNaam, %1.%4, Boekmaanden.Boekmaand, %2.Soort, %2.Factuurnr, %2.%2ID, "
                              "%3.Datum_detail, %3.Volgnr")
                   .arg(p, m, pay, pk);
    return out;
}

std::shared_ptr<const report::Rows> invoicesTable(db::Connection& c, const AfdrukkenFacturenInputs& in)
{
    const SqlText q = invoicesQuery(in, c.dialect());
    auto t = std::make_shared<report::CompactRows>();
    t->setColumns(kColumns);
    QVector<db::Value> out(kColumns.size());
    // The query's columns read, found by name in the first row.
    enum Source { Month, Soort, Nr, Datum, Verval, Bedrag, Master, Refnr, Naam, Tel, Open, PayMonth, Paid, PaidOn, Code, Volgnr,
                  // The enum and the names below run in parallel; a column added to one needs its
                  // place in the other. kSources is the count.
                  Info, kSources };
    static const char* const kSourceNames[kSources] = {"Boekmaand", "Soort", "Factuurnr", "Datum", "Vervaldag", "Bedrag",
                                                        "MasterID", "Refnr", "Naam", "Telefoonnr", "Openst", "Boekmaand_Betaald",
                                                        "BedragBetaald", "DatumBetaald", "Code", "Volgnr", "InfoBetaald"};
    std::array<int, kSources> at{};
    qint64 previous = 0;
    bool first = true;
    c.forEachRow(q.sql, q.params, [&](const db::RowView& r) {
        // The positions are looked up once, on the first row, and must be known before v() is
        // used.
        if (first)
            for (int i = 0; i < kSources; ++i)
                at[size_t(i)] = r.fieldIndex(QString::fromLatin1(kSourceNames[i]));
        auto v = [&](Source s) -> const db::Value& { return r.value(at[size_t(s)]); };
        // The buffer is shared by all rows, so it is emptied first; otherwise a value from the
        // previous row would remain where put() skips an empty one.
        out.fill(db::Value());
        auto put = [&](int to, const db::Value& value) {
            if (!value.isNullOrEmpty())
                out[to] = value;
        };
        put(11, v(Naam));
        put(12, v(Refnr));
        put(13, v(Tel));
        const qint64 master = v(Master).toLong();
        // Comparing with just the previous row is enough because the query sorts the rows of a
        // document next to each other.
        const bool newDocument = first || master != previous;
        first = false;
        previous = master;
        // An invoice of 100 with two payments comes as two rows; the amount goes on the first
        // only, so a total counts 100 and not 200. An invoice from outside the period shows its
        // payments without its own data.
        if (newDocument && inPeriod(v(Month), in)) {
            put(0, v(Soort));
            put(1, v(Nr));
            put(2, v(Datum));
            put(3, v(Verval));
            put(4, v(Bedrag));
        }
        // The mark is a star for a document that is no longer open, and it is set on every row of
        // the document.
        put(5, v(Open));
        // A row let in by its invoice's month can carry a payment from outside the period; its
        // payment columns then stay empty.
        if (inPeriod(v(PayMonth), in)) {
            put(6, v(Paid));
            put(7, v(PaidOn));
            put(8, v(Code));
            put(9, v(Volgnr));
            put(10, v(Info));
        }
        t->append(out.constData());
    });
    return t;
}

std::shared_ptr<report::Report> buildInvoicesReport(db::Connection& c, const AfdrukkenFacturenInputs& in)
{
    std::shared_ptr<const report::Rows> t = invoicesTable(c, in);
    // With no rows the result is nullptr instead of an empty report, so callers must test for it.
    if (t->rowCount() == 0)
        return nullptr;
    auto r = std::make_shared<report::Report>(reportdefs::crAfdrukkenFacturen1());
    r->SetText(QStringLiteral("lblVanaf"), QStringLiteral("Van maand:"));
    r->SetText(QStringLiteral("txtVanaf"), monthText(in.mdteVanMaand));
    r->SetText(QStringLiteral("TxtTot"), monthText(in.mdteTotMaand));
    r->SetText(report::Definition::TitleText, in.mintKlantOfLeverancier == 0 ? QStringLiteral("Klanten - Afdrukken facturen")
                                                                             : QStringLiteral("Leveranciers - Afdrukken facturen"));
    // The rows are handed over here, so t must not be used after this line.
    r->setRows(std::move(t));
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    return r;
}

} // namespace reports::turnover
