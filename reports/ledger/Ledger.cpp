#include "reports/ledger/Ledger.h"

#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/Rows.h"
#include "platform/ui/Format.h"
#include "reports/ledger/MonthText.h"

#include <QHash>

#include <algorithm>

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

namespace {

// Every account of the range with its class, group and subgroup, by number.
QVector<LedgerAccount> ledgerAccounts(db::Connection& c, const PostingFilter& f)
{
    QVector<LedgerAccount> out;
    const SqlText q = accountsOfRange(f.vanRekeningnr, f.totRekeningnr);
    c.forEachRow(q.sql, q.params, [&](const db::RowView& v) {
        out.push_back({v.value(1).toString(), v.value(2).toString(), v.value(3).toString(), v.value(4).toString(),
                       v.value(5).toString(), v.value(6).toString(), v.value(7).toString(), v.value(8).toString()});
    });
    return out;
}

// A range of few accounts is read through their lines' account indexes, not line by line.
PostingFilter narrowed(db::Connection& c, const PostingFilter& f, qsizetype accounts)
{
    PostingFilter narrow = f;
    narrow.byAccount = accounts * 10 <= c.scalar(QStringLiteral("SELECT COUNT(*) FROM Rekeningen")).toLong();
    return narrow;
}

// The text of a value without a copy where it is text already.
const QString& textOf(const db::Value& v, QString& scratch)
{
    if (const QString* s = v.textIf())
        return *s;
    scratch = v.toString();
    return scratch;
}

// The account of a row: the last one found again, any other by its number.
class AccountCursor {
public:
    explicit AccountCursor(const QVector<LedgerAccount>& accounts) : accounts_(accounts)
    {
        for (int i = 0; i < accounts.size(); ++i)
            at_.insert(accounts[i].rekeningnr, i);
    }
    // The index of account `nr`, -1 for none of the range.
    int find(const QString& nr)
    {
        if (last_ >= 0 && accounts_[last_].rekeningnr == nr)
            return last_;
        const auto it = at_.constFind(nr);
        if (it == at_.cend())
            return -1;
        last_ = it.value();
        return last_;
    }

private:
    const QVector<LedgerAccount>& accounts_;
    QHash<QString, int> at_;
    int last_ = -1;
};

enum ShownColumn { cRekeningnr, cNaam, cRefnr, cBoekmaand, cDatum, cFactuurnr, cDebet, cCredit, cInfo, cID, cKostenplaatsCode };

// The postings of the filter in the ledger's order, kept as they come: the engine sorts them
// (spilling as it needs), each is added to its account's sums on the way, none is held here.
// With `centres` each posting's cost centre's code too.
void readPostings(db::Connection& c, const PostingFilter& f, LedgerData& out, bool centres, qint64 keepBytes)
{
    out.vanDatum = f.vanMaand;
    out.totDatum = f.totMaand;
    out.accounts = ledgerAccounts(c, f);
    out.postings = std::make_shared<report::CompactRows>(keepBytes);
    QStringList names = {"Naam", "Refnr", "Datum", "Factuurnr", "Debet", "Credit", "Info"};
    if (centres)
        names << QStringLiteral("KostenplaatsCode");
    out.postings->setColumns(names);
    AccountCursor cursor(out.accounts);
    QString scratch;
    int last = -1;
    db::Value values[LedgerData::KostenplaatsCode + 1];
    const SqlText q = postingRowsQuery(c.dialect(), narrowed(c, f, out.accounts.size()),
                                       centres ? PostingColumns::ShownAndCostCentre : PostingColumns::Shown);
    c.forEachRow(q.sql, q.params, [&](const db::RowView& v) {
        const int at = cursor.find(textOf(v.value(cRekeningnr), scratch));
        if (at < 0)
            return;                               // cannot happen: the same range
        // Both lists run by number on the same engine: an account comes back only in one run.
        if (at != last) {
            if (at < last)
                throw db::Error(db::err::Generic, QStringLiteral("De boekingen van het grootboek komen niet per rekening"));
            out.accounts[at].first = out.postings->rowCount();
            last = at;
        }
        const double debet = v.value(cDebet).toDouble(), credit = v.value(cCredit).toDouble();
        if (debet != 0 && credit != 0)
            throw db::Error(db::err::Generic, QStringLiteral("Een boeking van het grootboek staat aan beide kanten"));
        values[LedgerData::Naam] = textOf(v.value(cNaam), scratch);
        values[LedgerData::Refnr] = v.value(cRefnr).toString();
        values[LedgerData::Datum] = v.value(cDatum).toDate();
        values[LedgerData::Factuurnr] = textOf(v.value(cFactuurnr), scratch);
        values[LedgerData::Debet] = debet;
        values[LedgerData::Credit] = credit;
        values[LedgerData::Info] = textOf(v.value(cInfo), scratch);
        if (centres)
            values[LedgerData::KostenplaatsCode] = v.value(cKostenplaatsCode).toString();
        out.postings->append(values);
        LedgerAccount& a = out.accounts[at];
        ++a.count;
        a.debet += debet;
        a.credit += credit;
        out.totDebet += debet;
        out.totCredit += credit;
    });
    int at = 0;
    for (LedgerAccount& a : out.accounts) {
        if (a.count == 0)
            a.first = at;
        at = a.first + a.count;
    }
}

// The printout's columns over the ledger's postings, each with its account's own columns.
class LedgerPrint final : public report::Rows {
public:
    enum Column { Rekeningnr, Omschrijving, Klasse, KlasseOms, Groep, GroepOms, Subgroep, SubgroepOms, Naam, Refnr, Datum,
                  Factuurnr, Debet, Credit, Info, KostenplaatsCode };
    LedgerData data;
    bool withCentre = false;

    int rowCount() const override { return data.postingCount(); }
    int columnCount() const override { return withCentre ? KostenplaatsCode + 1 : KostenplaatsCode; }
    QString columnName(int column) const override { return column < columnCount() ? names().value(column) : QString(); }
    int column(const QString& name) const override
    {
        for (int i = 0; i < columnCount(); ++i)
            if (names()[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    static const QStringList& names()
    {
        static const QStringList n = {"Rekeningnr", "Omschrijving", "Klasse", "RekeningKlassenOmschrijving", "Groep",
                                      "RekeningGroepenOmschrijving", "Subgroep", "RekeningSubgroepenOmschrijving", "Naam",
                                      "Refnr", "Datum", "Factuurnr", "Debet", "Credit", "Info", "KostenplaatsCode"};
        return n;
    }
    db::Value value(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return {};
        if (column >= Naam)
            return data.value(row, LedgerData::Column(column - Naam));
        // The layout asks row after row: the account of the row before is most often this one's.
        if (account_ < 0 || row < data.accounts[account_].first || row >= data.accounts[account_].first + data.accounts[account_].count)
            account_ = data.accountOf(row);
        const LedgerAccount& a = data.accounts[account_];
        switch (Column(column)) {
        case Rekeningnr: return a.rekeningnr;
        case Omschrijving: return a.omschrijving;
        case Klasse: return a.klasse;
        case KlasseOms: return a.klasseOmschrijving;
        case Groep: return a.groep;
        case GroepOms: return a.groepOmschrijving;
        case Subgroep: return a.subgroep;
        case SubgroepOms: return a.subgroepOmschrijving;
        default: return {};
        }
    }

private:
    mutable int account_ = -1;
};

} // namespace

int LedgerData::postingCount() const { return postings ? postings->rowCount() : 0; }

db::Value LedgerData::value(int posting, Column c) const
{
    return postings ? postings->value(posting, int(c)) : db::Value();
}

int LedgerData::accountOf(int posting) const
{
    // Every account's first posting is where its run begins (an empty one's where the next begins).
    const auto it = std::upper_bound(accounts.cbegin(), accounts.cend(), posting,
                                     [](int p, const LedgerAccount& a) { return p < a.first; });
    if (it == accounts.cbegin() || posting < 0 || posting >= postingCount())
        return -1;
    return int(it - accounts.cbegin()) - 1;
}

LedgerData loadLedger(db::Connection& c, LedgerRequest& r, int lengteRekeningnr, qint64 keepBytes)
{
    const PostingFilter f = ledgerFilter(c, r, lengteRekeningnr);
    LedgerData out;
    readPostings(c, f, out, false, keepBytes);
    return out;
}

std::shared_ptr<const report::Rows> ledgerPrintRows(db::Connection& c, const PostingFilter& f, bool kostenplaats, qint64 keepBytes)
{
    auto rows = std::make_shared<LedgerPrint>();
    rows->withCentre = kostenplaats;
    readPostings(c, f, rows->data, kostenplaats, keepBytes);
    return rows;
}

std::optional<double> readFilterAmount(const QString& text)
{
    return ui::parseNumber(text.trimmed());
}

} // namespace reports
