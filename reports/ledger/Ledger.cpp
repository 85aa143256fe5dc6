#include "reports/ledger/Ledger.h"

#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/Format.h"
#include "reports/ledger/MonthText.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <tuple>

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

// `text` as UTF-8 at the end of `to`, at most 0xffff bytes; its length.
quint16 appendUtf8(QByteArray& to, QStringView text)
{
    const qsizetype start = to.size();
    bool ascii = true;
    for (QChar ch : text)
        ascii = ascii && ch.unicode() < 0x80;
    if (ascii) {
        to.resize(start + text.size());
        char* out = to.data() + start;
        for (QChar ch : text)
            *out++ = char(ch.unicode());
    } else {
        to += text.toUtf8();
    }
    if (to.size() - start > 0xffff)
        to.truncate(start + 0xffff);
    return quint16(to.size() - start);
}

qint16 monthKey(const QDate& d) { return d.isValid() ? qint16((d.year() - 1900) * 12 + d.month() - 1) : qint16(0); }

enum ShownColumn { cRekeningnr, cNaam, cRefnr, cBoekmaand, cDatum, cFactuurnr, cDebet, cCredit, cInfo, cID, cKostenplaatsCode };

} // namespace

namespace {

// The postings of the filter as the tree keeps them, in the engine's order; with `centres`
// each posting's cost centre too, as an index into `centreCodes`.
void readPostings(db::Connection& c, const PostingFilter& f, LedgerData& out, QVector<qint32>* centres = nullptr,
                  QStringList* centreCodes = nullptr)
{
    out.vanDatum = f.vanMaand;
    out.totDatum = f.totMaand;
    out.accounts = ledgerAccounts(c, f);
    out.parties.push_back({});
    // Each name and reference once.
    QHash<QPair<QString, QString>, int> partyOf;
    partyOf.insert({}, 0);
    int lastParty = 0;
    QHash<QString, qint32> centreOf;
    AccountCursor cursor(out.accounts);
    QString scratch, refnr;
    const SqlText q = postingRowsQuery(c.dialect(), narrowed(c, f, out.accounts.size()),
                                       centres ? PostingColumns::ShownAndCostCentre : PostingColumns::Shown, false);
    c.forEachRow(q.sql, q.params, [&](const db::RowView& v) {
        const int at = cursor.find(textOf(v.value(cRekeningnr), scratch));
        if (at < 0)
            return;                               // cannot happen: the same range
        LedgerPosting p;
        p.account = at;
        p.id = v.value(cID).toLong();
        p.maand = monthKey(v.value(cBoekmaand).toDate());
        const QDate datum = v.value(cDatum).toDate();
        p.datum = datum.isValid() ? qint32(datum.toJulianDay()) : LedgerPosting::kNoDay;
        const double debet = v.value(cDebet).toDouble(), credit = v.value(cCredit).toDouble();
        if (debet != 0 && credit != 0)
            throw db::Error(db::err::Generic, QStringLiteral("Een boeking van het grootboek staat aan beide kanten"));
        p.opCredit = credit != 0;
        p.bedrag = p.opCredit ? credit : debet;
        const QString name = textOf(v.value(cNaam), scratch);
        refnr = v.value(cRefnr).toString();
        const LedgerParty& last = out.parties[lastParty];
        if (last.naam != name || last.refnr != refnr) {
            auto it = partyOf.constFind({name, refnr});
            if (it == partyOf.cend()) {
                it = partyOf.insert({name, refnr}, int(out.parties.size()));
                out.parties.push_back({name, refnr});
            }
            lastParty = it.value();
        }
        p.party = lastParty;
        if (out.texts.size() > qsizetype(std::numeric_limits<quint32>::max()) - 0x20000)
            throw db::Error(db::err::Generic, QStringLiteral("Het grootboek heeft te veel teksten"));
        // The lines of one document or statement come together: their texts are kept once.
        const qsizetype end = out.texts.size();
        p.text = quint32(end);
        p.factuurnrLength = appendUtf8(out.texts, textOf(v.value(cFactuurnr), scratch));
        p.infoLength = appendUtf8(out.texts, textOf(v.value(cInfo), scratch));
        const qsizetype length = out.texts.size() - end;
        if (!out.postings.isEmpty()) {
            const LedgerPosting& before = out.postings.back();
            if (before.factuurnrLength == p.factuurnrLength && before.infoLength == p.infoLength
                && std::memcmp(out.texts.constData() + before.text, out.texts.constData() + end, size_t(length)) == 0) {
                p.text = before.text;
                out.texts.truncate(end);
            }
        }
        out.postings.push_back(p);
        if (centres) {
            const QString code = v.value(cKostenplaatsCode).toString();
            auto it = centreOf.constFind(code);
            if (it == centreOf.cend()) {
                it = centreOf.insert(code, qint32(centreCodes->size()));
                centreCodes->push_back(code);
            }
            centres->push_back(it.value());
        }
    });
}

// Each account's postings and the sums, over postings that come account by account.
void total(LedgerData& out)
{
    for (int i = 0; i < out.postings.size(); ++i) {
        const LedgerPosting& p = out.postings[i];
        LedgerAccount& a = out.accounts[p.account];
        if (a.count == 0)
            a.first = i;
        ++a.count;
        a.debet += p.debet();
        a.credit += p.credit();
        out.totDebet += p.debet();
        out.totCredit += p.credit();
    }
}

// The printout's columns over postings kept as the tree keeps them.
class LedgerPrint final : public report::Rows {
public:
    enum Column { Rekeningnr, Omschrijving, Klasse, KlasseOms, Groep, GroepOms, Subgroep, SubgroepOms, Naam, Refnr, Datum,
                  Factuurnr, Debet, Credit, Info, KostenplaatsCode };
    LedgerData data;
    bool withCentre = false;
    QVector<qint32> centres;                      // per posting, when the cost centre is printed
    QStringList centreCodes;

    int rowCount() const override { return int(data.postings.size()); }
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
        if (row < 0 || row >= data.postings.size() || column < 0 || column >= columnCount())
            return {};
        const LedgerPosting& p = data.postings[row];
        const LedgerAccount& a = data.accounts[p.account];
        switch (Column(column)) {
        case Rekeningnr: return a.rekeningnr;
        case Omschrijving: return a.omschrijving;
        case Klasse: return a.klasse;
        case KlasseOms: return a.klasseOmschrijving;
        case Groep: return a.groep;
        case GroepOms: return a.groepOmschrijving;
        case Subgroep: return a.subgroep;
        case SubgroepOms: return a.subgroepOmschrijving;
        case Naam: return data.naam(p);
        case Refnr: return data.refnr(p);
        case Datum: return db::Value(data.datum(p));
        case Factuurnr: return data.factuurnr(p);
        case Debet: return p.debet();
        case Credit: return p.credit();
        case Info: return data.info(p);
        case KostenplaatsCode: return row < centres.size() ? db::Value(centreCodes[centres[row]]) : db::Value();
        }
        return {};
    }
};

} // namespace

namespace {

bool ledgerOrder(const LedgerPosting& a, const LedgerPosting& b)
{
    return std::tie(a.account, a.maand, a.datum, a.id) < std::tie(b.account, b.maand, b.datum, b.id);
}

// The postings in the ledger's order, each one's cost centre (when kept) moved along with it.
void sortPostings(LedgerData& out, QVector<qint32>* centres)
{
    if (!centres) {
        std::sort(out.postings.begin(), out.postings.end(), ledgerOrder);
        return;
    }
    std::vector<qint32> order(size_t(out.postings.size()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = qint32(i);
    std::sort(order.begin(), order.end(), [&](qint32 a, qint32 b) { return ledgerOrder(out.postings[a], out.postings[b]); });
    QVector<LedgerPosting> postings;
    QVector<qint32> centre;
    postings.reserve(out.postings.size());
    centre.reserve(centres->size());
    for (const qint32 i : order) {
        postings.push_back(out.postings[i]);
        centre.push_back((*centres)[i]);
    }
    out.postings = std::move(postings);
    *centres = std::move(centre);
}

} // namespace

// Both read in the engine's order and sorted here: cheaper than the engine's sort of whole
// rows, on either engine.
LedgerData loadLedger(db::Connection& c, LedgerRequest& r, int lengteRekeningnr)
{
    static_assert(sizeof(LedgerPosting) == 40);
    const PostingFilter f = ledgerFilter(c, r, lengteRekeningnr);
    LedgerData out;
    readPostings(c, f, out);
    sortPostings(out, nullptr);
    total(out);
    return out;
}

std::shared_ptr<const report::Rows> ledgerPrintRows(db::Connection& c, const PostingFilter& f, bool kostenplaats)
{
    auto rows = std::make_shared<LedgerPrint>();
    rows->withCentre = kostenplaats;
    readPostings(c, f, rows->data, kostenplaats ? &rows->centres : nullptr, &rows->centreCodes);
    sortPostings(rows->data, kostenplaats ? &rows->centres : nullptr);
    total(rows->data);
    return rows;
}

std::optional<double> readFilterAmount(const QString& text)
{
    return ui::parseNumber(text.trimmed());
}

} // namespace reports
