#include "reports/ledger/Ledger.h"

#include "platform/db/Connection.h"
#include "platform/ui/Format.h"
#include "reports/ledger/MonthText.h"

#include <QHash>

namespace reports {

PostingFilter ledgerFilter(db::Connection& c, LedgerRequest& r, int lengteRekeningnr)
{
    PostingFilter f;
    f.vanMaand = monthOf(r.mstrVanMaand);
    f.totMaand = lastDayOf(monthOf(r.mstrTotMaand));
    lookUpOpeningJournals(c, f);
    r.mstrVanRekeningnr = padAccount(r.mstrVanRekeningnr, lengteRekeningnr, QLatin1Char('0'));
    r.mstrTotRekeningnr = padAccount(r.mstrTotRekeningnr, lengteRekeningnr, QLatin1Char('9'));
    f.vanRekeningnr = r.mstrVanRekeningnr;
    f.totRekeningnr = r.mstrTotRekeningnr;
    f.kostenplaatsenID = r.mlngKostenplaatsenID;
    f.openstaand = r.mblnOpenstaand;
    f.filterBedrag = r.filterBedrag;
    f.bedrag = r.bedrag;
    return f;
}

LedgerData loadLedger(db::Connection& c, LedgerRequest& r, int lengteRekeningnr)
{
    const PostingFilter f = ledgerFilter(c, r, lengteRekeningnr);
    LedgerData out;
    out.vanDatum = f.vanMaand;
    out.totDatum = f.totMaand;
    db::Recordset acc = c.query(QStringLiteral("SELECT R.Rekeningnr, R.Omschrijving FROM Rekeningen R WHERE R.Rekeningnr >= ? AND "
                                               "R.Rekeningnr <= ? ORDER BY R.Rekeningnr"),
                                {f.vanRekeningnr, f.totRekeningnr});
    QHash<QString, int> at;
    for (const auto& row : acc.getRows()) {
        at.insert(row[0].toString(), int(out.accounts.size()));
        out.accounts.push_back({row[0].toString(), row[1].toString()});
    }
    // A range of few accounts is read through their lines' account indexes, not line by line.
    const qint64 all = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Rekeningen")).toLong();
    PostingFilter narrow = f;
    narrow.byAccount = out.accounts.size() * 10 <= all;
    const SqlText q = postingRowsQuery(c.dialect(), narrow);
    db::Recordset rs = c.query(q.sql, q.params);
    const QStringList cols = {"Rekeningnr", "Naam", "Refnr", "Boekmaand", "Datum", "Factuurnr", "Debet", "Credit", "Info", "ID", "Soort",
                              "KostenplaatsCode", "Klasse", "RekeningKlassenOmschrijving", "Groep", "RekeningGroepenOmschrijving",
                              "Subgroep", "RekeningSubgroepenOmschrijving"};
    const auto rows = rs.getRows(-1, cols);
    out.postings.reserve(rows.size());
    int current = -1;
    for (const auto& v : rows) {
        const QString nr = v[0].toString();
        if (current < 0 || out.accounts[current].rekeningnr != nr) {
            current = at.value(nr, -1);
            if (current < 0)
                continue;                 // cannot happen: the same range
            LedgerAccount& a = out.accounts[current];
            a.first = int(out.postings.size());
            a.klasse = v[12].toString();
            a.klasseOmschrijving = v[13].toString();
            a.groep = v[14].toString();
            a.groepOmschrijving = v[15].toString();
            a.subgroep = v[16].toString();
            a.subgroepOmschrijving = v[17].toString();
        }
        LedgerPosting p{v[1].toString(), v[2].toString(), v[5].toString(), v[8].toString(), v[11].toString(),
                        v[3].toDate(), v[4].toDate(), v[6].toDouble(), v[7].toDouble(), v[9].toLong(), v[10].toInt()};
        LedgerAccount& a = out.accounts[current];
        a.debet += p.debet;
        a.credit += p.credit;
        ++a.count;
        out.totDebet += p.debet;
        out.totCredit += p.credit;
        out.postings.push_back(std::move(p));
    }
    return out;
}

std::optional<double> readFilterAmount(const QString& text)
{
    return ui::parseNumber(text.trimmed());
}

} // namespace reports
