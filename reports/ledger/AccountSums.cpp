// The per-account sums of the posting rules (accountSums in PostingQuery.h).
//
// The server sums accountSumsQuery itself. The file engine reads the period's documents and
// statements from their booking months, the statements' operations along their statement's
// index, the entries' number and key range month by month, and then reads each table of journal
// lines along its parent's covering index over the range of those keys, keeping the lines whose
// parent is among them (the parents' keys are kept and compared only when that range holds others
// too): a seek per document into a large file costs several times the plain read of its lines.
// The bank and miscellaneous lines are read once per kind (on an account, settling a sale,
// settling a purchase), each along the index of the lines that carry its key, so that a line
// gives two or three columns instead of five. The eleven kinds' joins and conditions are applied
// to each row here; the accounts, journals and parties are few and looked up in memory; a
// settled document comes from its own pass when it lies in the period and is read by key
// afterwards when not. Each condition on a line or document is still evaluated by the engine (a
// column of the pass), so that "=" compares exactly as the branch does. Every column is a number, read as the
// engine holds it: a walk over every line spends more on making values than on reading them.
#include "reports/ledger/PostingQuery.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/NumberRows.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace reports {

namespace {

enum class SumSide { DebitWhenPositive, DebitWhenNegative, ByDebetCredit };

// One pass's select list, its bound values in the order of the text.
struct PassColumns {
    QStringList exprs;
    db::Params params;
    int add(const QString& expr, const db::Params& p = {})
    {
        exprs << expr;
        params << p;
        return int(exprs.size()) - 1;
    }
};

// A number per row of the period by key, filled in the pass's order. A period's keys lie close
// together: looked up by their place in the keys' span while it is not much wider than their
// number (no sort, four bytes a key), by a search in the sorted rows past that (a hash costs
// more in cache misses).
class ByKey {
public:
    static constexpr int kAbsent = std::numeric_limits<int>::min();
    void add(qint64 id, int code)
    {
        if (rows_.empty() || id < first_)
            first_ = id;
        if (rows_.empty() || id > last_)
            last_ = id;
        rows_.push_back({id, code});
    }
    void index()
    {
        if (rows_.empty())
            return;
        if (quint64(last_ - first_) < 4 * quint64(rows_.size())) {
            at_.assign(size_t(last_ - first_) + 1, kAbsent);
            for (const auto& [id, code] : rows_)
                at_[size_t(id - first_)] = code;
            rows_ = {};
            return;
        }
        if (!std::is_sorted(rows_.begin(), rows_.end()))
            std::sort(rows_.begin(), rows_.end());
    }
    int find(qint64 id) const
    {
        if (id < first_ || id > last_)
            return kAbsent;
        if (!at_.empty())
            return at_[size_t(id - first_)];
        const auto it = std::lower_bound(rows_.begin(), rows_.end(), std::pair<qint64, int>{id, kAbsent});
        return it != rows_.end() && it->first == id ? it->second : kAbsent;
    }
    bool empty() const { return rows_.empty() && at_.empty(); }
    qint64 first() const { return first_; }
    qint64 last() const { return last_; }

private:
    std::vector<std::pair<qint64, int>> rows_;
    std::vector<int> at_;       // by key minus the first key; empty: searched
    qint64 first_ = 0, last_ = 1;
};

// What a document of the period tells the payments that settle it, as a ByKey number: the place
// of its journal's account (-1: none in the range) and whether its party exists and lies in the
// filter's cost centre.
struct SettledDoc {
    int account = -1;
    bool party = false;
    bool partyCostCentre = false;
    int code() const { return ((account + 1) << 2) | (party ? 2 : 0) | (partyCostCentre ? 1 : 0); }
    static SettledDoc of(int code) { return {(code >> 2) - 1, (code & 2) != 0, (code & 1) != 0}; }
};

// The parents whose lines a pass keeps: their number and, when known, the range of their keys;
// the keys themselves, in the order read, are listed (by `list` when not read yet) and sorted
// only when they are not all the parents of their range.
struct Parents {
    qint64 count = 0, first = 0, last = 0;
    bool spanned = true;        // first and last are known
    // Whether the lines of their range are all theirs: every parent of the table, every one of
    // the range, or not; asked once for the passes over their lines.
    enum class Cover { Unknown, Table, Range, Some } cover = Cover::Unknown;
    std::vector<qint64> keys;
    std::function<void(std::vector<qint64>&)> list;
    void add(qint64 k)
    {
        span(k, k);
        ++count;
        keys.push_back(k);
    }
    void span(qint64 from, qint64 to)
    {
        first = count == 0 ? from : std::min(first, from);
        last = count == 0 ? to : std::max(last, to);
    }
    // Every key, sorted, with their range.
    void listed()
    {
        if (qint64(keys.size()) != count)
            list(keys);
        if (!std::is_sorted(keys.begin(), keys.end()))
            std::sort(keys.begin(), keys.end());
        if (!keys.empty()) {
            first = keys.front();
            last = keys.back();
        }
        spanned = true;
    }
};

// Positions by key: the keys of accounts and journals are small, looked up once a line, so by
// index while they are; by hash past that.
class SmallKeys {
public:
    void insert(qint64 key, int at)
    {
        if (key >= 0 && key < kDense) {
            if (size_t(key) >= dense_.size())
                dense_.resize(size_t(key) + 1, kAbsent);
            dense_[size_t(key)] = at;
        } else {
            other_.insert(key, at);
        }
    }
    int value(qint64 key, int absent) const
    {
        if (key >= 0 && key < kDense) {
            const int at = size_t(key) < dense_.size() ? dense_[size_t(key)] : kAbsent;
            return at == kAbsent ? absent : at;
        }
        return other_.value(key, absent);
    }
    bool contains(qint64 key) const { return value(key, kAbsent) != kAbsent; }

private:
    static constexpr qint64 kDense = 1 << 16;
    static constexpr int kAbsent = std::numeric_limits<int>::min();
    std::vector<int> dense_;
    QHash<qint64, int> other_;
};


// A payment whose document lies outside the period, added up per document until it is read.
struct Pending {
    double debet = 0, credit = 0;
    bool needsParty = false;    // the bank's branches join the party, the miscellaneous ones do not
};

// `a` on its side by the branch's rule.
void addSide(double& debet, double& credit, double a, SumSide side, bool debit)
{
    switch (side) {
    case SumSide::DebitWhenPositive:
        if (a >= 0)
            debet += a;
        else
            credit -= a;
        break;
    case SumSide::DebitWhenNegative:
        if (a < 0)
            debet -= a;
        else
            credit += a;
        break;
    case SumSide::ByDebetCredit:
        (debit ? debet : credit) += a;
        break;
    }
}

class FileSums {
public:
    FileSums(db::Connection& c, const PostingFilter& f) : c_(c), f_(f), d_(c.dialect()) {}

    QVector<AccountSums> run()
    {
        readAccounts();
        if (wants(PostingKind::SalesDocument) || wants(PostingKind::SalesLine) || wants(PostingKind::BankSettlesSale)
            || wants(PostingKind::MiscSettlesSale))
            documents(true);
        if (wants(PostingKind::PurchaseDocument) || wants(PostingKind::PurchaseLine) || wants(PostingKind::BankSettlesPurchase)
            || wants(PostingKind::MiscSettlesPurchase))
            documents(false);
        if (wants(PostingKind::BankOperation) || wants(PostingKind::BankOnAccount) || wants(PostingKind::BankSettlesSale)
            || wants(PostingKind::BankSettlesPurchase))
            statements();
        if (wants(PostingKind::MiscOnAccount) || wants(PostingKind::MiscSettlesSale) || wants(PostingKind::MiscSettlesPurchase))
            entries();
        outsidePeriod(true);
        outsidePeriod(false);
        QVector<AccountSums> out;
        for (int i = 0; i < int(accounts_.size()); ++i) {
            const Tally& t = tally_[size_t(i)];
            if (!t.posted && !f_.nultotalen)
                continue;
            out << accounts_[i];
            out.back().debet = t.debet;
            out.back().credit = t.credit;
        }
        return out;
    }

private:
    bool wants(PostingKind k) const
    {
        if (!f_.onlyKinds.isEmpty() && !f_.onlyKinds.contains(k))
            return false;
        // The bank operation has no cost centre: a chosen one leaves it out.
        return k != PostingKind::BankOperation || (f_.kostenplaatsenID == 0 && !f_.metKostenplaats);
    }
    bool costCentreAsked() const { return f_.kostenplaatsenID != 0 || f_.metKostenplaats; }

    // The flag columns of the filter, only when it asks for them.
    int costCentreFlag(PassColumns& p, const QString& expr) const
    {
        if (!costCentreAsked())
            return -1;
        QStringList w;
        db::Params v;
        if (f_.kostenplaatsenID != 0) {
            w << expr + QStringLiteral(" = ?");
            v << db::Value(f_.kostenplaatsenID);
        }
        if (f_.metKostenplaats)
            w << QStringLiteral("COALESCE(%1, 0) <> 0").arg(expr);
        return p.add(QLatin1Char('(') + w.join(QStringLiteral(" AND ")) + QLatin1Char(')'), v);
    }
    int amountFlag(PassColumns& p, const QString& expr) const
    {
        return f_.filterBedrag ? p.add(QStringLiteral("(%1 = ?)").arg(expr), {db::Value(f_.bedrag)}) : -1;
    }
    int openFlag(PassColumns& p, const QString& expr) const
    {
        return f_.openstaand ? p.add(QStringLiteral("(%1 = %2)").arg(expr, d_.trueLiteral())) : -1;
    }
    // An absent flag holds; a present one only when the engine said true.
    static bool holds(const db::NumberRow& r, int column) { return column < 0 || r.toLong(column) != 0; }

    void read(const PassColumns& p, const QString& from, const std::function<void(const db::NumberRow&)>& row)
    {
        // CROSS JOIN: the engine keeps the written order, from the period's months.
        QString text = from;
        text.replace(QStringLiteral(" INNER JOIN "), QStringLiteral(" CROSS JOIN "));
        db::Params params = p.params;
        params << db::Value(f_.vanMaand) << db::Value(f_.totMaand);
        db::forEachNumberRow(c_, QStringLiteral("SELECT %1 FROM %2 WHERE B.Boekmaand >= ? AND B.Boekmaand <= ?")
                          .arg(p.exprs.join(QStringLiteral(", ")), text),
                      params, row);
    }

    // The lines of `table` whose `parent` (a key of `parentTable`) is among `parents`: one read
    // along the parent's covering index over the parents' range. When every parent of that range
    // is among them (a period whose documents were given keys in its order), the lines of the
    // range are the period's: the foreign key holds each line's parent. Otherwise each line's
    // parent is read too, as a last column after `cols`, and the lines of other parents in the
    // range are dropped.
    void readLines(PassColumns cols, const QString& table, const QString& parent, const QString& parentTable,
                   Parents& parents, const std::function<void(const db::NumberRow&)>& row, const QString& kept = {})
    {
        if (parents.count == 0)
            return;
        const qint64 n = parents.count;
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(parentTable);
        // Every parent is the period's: no bound to compare each line with.
        using Cover = Parents::Cover;
        if (parents.cover == Cover::Unknown && c_.scalar(count).toLong() == n)
            parents.cover = Cover::Table;
        if (parents.cover != Cover::Table && !parents.spanned)
            parents.listed();
        const db::Params range =
            parents.cover == Cover::Table ? db::Params{} : db::Params{db::Value(parents.first), db::Value(parents.last)};
        if (parents.cover == Cover::Unknown)
            parents.cover = c_.scalar(count + QStringLiteral(" WHERE %1ID >= ? AND %1ID <= ?").arg(parentTable), range).toLong() == n
                                ? Cover::Range
                                : Cover::Some;
        const bool whole = parents.cover != Cover::Some;
        QString where = range.isEmpty() ? QStringLiteral("L.%1 IS NOT NULL").arg(parent)
                                        : QStringLiteral("L.%1 >= ? AND L.%1 <= ?").arg(parent);
        if (!kept.isEmpty())
            where += QStringLiteral(" AND ") + kept;
        const int key = int(cols.exprs.size());
        if (!whole)
            cols.add(QStringLiteral("L.%1").arg(parent));
        const QString sql = QStringLiteral("SELECT %1 FROM %2 L WHERE %3%4")
                                .arg(cols.exprs.join(QStringLiteral(", ")), table, where,
                                     whole ? QString() : QStringLiteral(" ORDER BY L.%1").arg(parent));
        if (whole) {
            db::forEachNumberRow(c_, sql, cols.params + range, row);
            return;
        }
        parents.listed();
        const std::vector<qint64>& keys = parents.keys;
        size_t at = 0;
        db::forEachNumberRow(c_, sql, cols.params + range, [&](const db::NumberRow& r) {
            const qint64 k = r.toLong(key);
            while (at < keys.size() && keys[at] < k)
                ++at;
            if (at < keys.size() && keys[at] == k)
                row(r);
        });
    }

    void readAccounts()
    {
        const SqlText q = accountsOfRange(f_.vanRekeningnr, f_.totRekeningnr);
        c_.forEachRow(q.sql, q.params, [&](const db::RowView& r) {
            accountAt_.insert(r.value(0).toLong(), int(accounts_.size()));
            accounts_.push_back({r.value(0).toLong(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                                 r.value(4).toString(), r.value(5).toString(), r.value(6).toString(), r.value(7).toString(),
                                 r.value(8).toString()});
        });
        tally_.assign(size_t(accounts_.size()), {});
        c_.forEachRow(QStringLiteral("SELECT DagboekenID, RekeningenID FROM Dagboeken"), {}, [&](const db::RowView& r) {
            journalAt_.insert(r.value(0).toLong(), r.value(1).isNull() ? -1 : accountAt_.value(r.value(1).toLong(), -1));
        });
    }

    void add(int at, double a, SumSide side, bool debit)
    {
        double debet = 0, credit = 0;
        addSide(debet, credit, a, side, debit);
        addSums(at, debet, credit);
    }
    void addSums(int at, double debet, double credit)
    {
        if (at < 0)
            return;
        Tally& t = tally_[size_t(at)];
        t.debet += debet;
        t.credit += credit;
        t.posted = true;
    }
    // What a null key reads as: no key of a table is the lowest number.
    static constexpr qint64 kNoKey = std::numeric_limits<qint64>::min();
    // The line's own account (column `key` of `r`), when it exists in the range.
    void toAccount(const db::NumberRow& r, int key, double a, SumSide side, bool debit = false)
    {
        const qint64 account = r.toLong(key, kNoKey);
        if (account != kNoKey)
            add(accountAt_.value(account, -1), a, side, debit);
    }
    // The account of a journal, when the journal exists and its account lies in the range.
    void toJournal(qint64 journal, double a, SumSide side, bool debit = false) { add(journalAt_.value(journal, -1), a, side, debit); }

    // A payment settling the document of column `key` of `r`: on the document's journal's account.
    void settle(bool sales, const db::NumberRow& r, int key, double a, SumSide side, bool debit, bool needsParty)
    {
        const qint64 id = r.toLong(key, kNoKey);
        if (id == kNoKey)
            return;
        const int code = (sales ? sales_ : purchases_).find(id);
        if (code == ByKey::kAbsent) {
            // Read after the passes; until then the amounts wait per document.
            Pending& p = (sales ? pendingSales_ : pendingPurchases_)[id * 2 + (needsParty ? 1 : 0)];
            p.needsParty = needsParty;
            addSide(p.debet, p.credit, a, side, debit);
            return;
        }
        const SettledDoc doc = SettledDoc::of(code);
        if (needsParty ? !doc.party : (costCentreAsked() && !doc.partyCostCentre))
            return;
        add(doc.account, a, side, debit);
    }

    // The parties of table `p` by key: whether the filter's cost centre holds for each. A
    // document's party is looked up here, not joined per document (a seek per row).
    static constexpr int kNoParty = -1, kPartyInCostCentre = 1;
    SmallKeys parties(const QString& p)
    {
        PassColumns cols;
        cols.add(QStringLiteral("P.%1ID").arg(p));
        const int cost = costCentreFlag(cols, QStringLiteral("P.KostenplaatsenID"));
        SmallKeys out;
        db::forEachNumberRow(c_, QStringLiteral("SELECT %1 FROM %2 P").arg(cols.exprs.join(QStringLiteral(", ")), p), cols.params,
                             [&](const db::NumberRow& r) { out.insert(r.toLong(0), cost >= 0 && holds(r, cost) ? kPartyInCostCentre : 0); });
        return out;
    }

    // Sales or purchase documents of the period, each with its lines.
    void documents(bool sales)
    {
        const QString m = sales ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
        const QString l = sales ? QStringLiteral("VerkoopboekDetail") : QStringLiteral("InkoopboekDetail");
        const QString p = sales ? QStringLiteral("Klanten") : QStringLiteral("Leveranciers");
        const PostingKind docKind = sales ? PostingKind::SalesDocument : PostingKind::PurchaseDocument;
        const PostingKind lineKind = sales ? PostingKind::SalesLine : PostingKind::PurchaseLine;
        const SmallKeys partyAt = parties(p);
        PassColumns cols;
        cols.add(QStringLiteral("M.%1ID").arg(m));
        cols.add(QStringLiteral("M.DagboekenID"));
        cols.add(QStringLiteral("M.Bedrag"));
        cols.add(QStringLiteral("M.%1ID").arg(p));
        const int docAmount = amountFlag(cols, QStringLiteral("M.Bedrag"));
        const QString from = QStringLiteral("Boekmaanden B INNER JOIN %1 M ON M.BoekmaandenID = B.BoekmaandenID").arg(m);
        const bool doc = wants(docKind);
        const qint64 excluded = sales ? f_.dagboekDOSK : f_.dagboekDOSL;
        const SumSide docSide = sales ? SumSide::DebitWhenPositive : SumSide::DebitWhenNegative;
        const SumSide lineSide = sales ? SumSide::DebitWhenNegative : SumSide::DebitWhenPositive;
        ByKey& docs = sales ? sales_ : purchases_;
        // A line joins its document's party.
        Parents withParty;
        read(cols, from, [&](const db::NumberRow& r) {
            const qint64 partyKey = r.toLong(3, kNoKey);
            const int at = partyKey == kNoKey ? kNoParty : partyAt.value(partyKey, kNoParty);
            const bool party = at != kNoParty, partyCost = at == kPartyInCostCentre;
            const qint64 journal = r.toLong(1, -1), id = r.toLong(0);
            docs.add(id, SettledDoc{journal >= 0 ? journalAt_.value(journal, -1) : -1, party, partyCost}.code());
            if (party)
                withParty.add(id);
            // A purchase document joins its supplier; a sale keeps a missing customer.
            if (doc && journal >= 0 && journal != excluded && (sales || party) && (!costCentreAsked() || partyCost)
                && holds(r, docAmount))
                toJournal(journal, r.toDouble(2), docSide);
        });
        docs.index();
        if (!wants(lineKind))
            return;
        PassColumns lc;
        const int account = lc.add(QStringLiteral("L.RekeningenID"));
        const int amount = lc.add(QStringLiteral("L.Bedrag"));
        const int lineCost = costCentreFlag(lc, QStringLiteral("L.KostenplaatsenID"));
        const int lineAmountFlag = amountFlag(lc, QStringLiteral("L.Bedrag"));
        readLines(lc, l, QStringLiteral("%1ID").arg(m), m, withParty, [&](const db::NumberRow& r) {
            if (holds(r, lineCost) && holds(r, lineAmountFlag))
                toAccount(r, account, r.toDouble(amount), lineSide);
        });
    }

    // The statements of the period: each operation on its journal's account, each of its lines
    // on an account or settling a document.
    void statements()
    {
        const bool op = wants(PostingKind::BankOperation), onAccount = wants(PostingKind::BankOnAccount),
                   settlesSale = wants(PostingKind::BankSettlesSale), settlesPurchase = wants(PostingKind::BankSettlesPurchase);
        // The statements first, few; then their operations along their statement's index over
        // the statements' range, not joined (a seek per statement).
        ByKey period;       // the place of each statement's journal's account
        qint64 statements = 0;
        PassColumns sc;
        sc.add(QStringLiteral("F.FinancieelMasterID"));
        sc.add(QStringLiteral("F.DagboekenID"));
        read(sc, QStringLiteral("Boekmaanden B INNER JOIN FinancieelMaster F ON F.BoekmaandenID = B.BoekmaandenID"),
             [&](const db::NumberRow& r) {
                 ++statements;
                 // Every branch joins the statement's journal.
                 const qint64 journal = r.toLong(1, kNoKey);
                 if (journal != kNoKey && journalAt_.contains(journal))
                     period.add(r.toLong(0), journalAt_.value(journal, -1));
             });
        if (period.empty())
            return;
        period.index();
        const QString range = QStringLiteral(" FROM FinancieelSubmaster S WHERE S.FinancieelMasterID >= ? AND S.FinancieelMasterID <= ?");
        const db::Params bounds{db::Value(period.first()), db::Value(period.last())};
        Parents operations;
        // The operations' keys, when their lines are not all the period's.
        operations.list = [&](std::vector<qint64>& keys) {
            keys.clear();
            db::forEachNumberRow(c_, QStringLiteral("SELECT S.FinancieelMasterID, S.FinancieelSubmasterID") + range, bounds,
                                 [&](const db::NumberRow& r) {
                                     if (period.find(r.toLong(0)) != ByKey::kAbsent)
                                         keys.push_back(r.toLong(1));
                                 });
        };
        if (!f_.filterBedrag && statements == c_.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelMaster")).toLong()) {
            // Every statement is the period's (books of one year): each operation of the table
            // is read without a bound to compare it with, its keys only when its lines need them.
            // (Summed per statement by the engine it costs more: an aggregate's step per row.)
            operations.spanned = false;
            db::forEachNumberRow(c_,
                                 QStringLiteral("SELECT S.FinancieelMasterID, S.Bedrag FROM FinancieelSubmaster S WHERE "
                                                "S.FinancieelMasterID IS NOT NULL"),
                                 {}, [&](const db::NumberRow& r) {
                                     const int account = period.find(r.toLong(0));
                                     if (account == ByKey::kAbsent)
                                         return;
                                     ++operations.count;
                                     if (op)
                                         add(account, r.toDouble(1), SumSide::DebitWhenPositive, false);
                                 });
        } else {
            PassColumns cols;
            cols.add(QStringLiteral("S.FinancieelMasterID"));
            cols.add(QStringLiteral("S.FinancieelSubmasterID"));
            cols.add(QStringLiteral("S.Bedrag"));
            const int opAmount = amountFlag(cols, QStringLiteral("S.Bedrag"));
            db::forEachNumberRow(c_, QStringLiteral("SELECT %1").arg(cols.exprs.join(QStringLiteral(", "))) + range,
                                 cols.params + bounds, [&](const db::NumberRow& r) {
                                     const int account = period.find(r.toLong(0));
                                     if (account == ByKey::kAbsent)
                                         return;
                                     operations.add(r.toLong(1));
                                     if (op && holds(r, opAmount))
                                         add(account, r.toDouble(2), SumSide::DebitWhenPositive, false);
                                 });
        }
        linesByKind(false, operations, onAccount, settlesSale, settlesPurchase);
    }

    // The miscellaneous entries of the period: each line on an account or settling a document.
    void entries()
    {
        // Their number and first and last keys month by month along the months' index; their keys
        // only when the lines of their range are not all theirs.
        Parents entries;
        PassColumns range;
        const QString month = QStringLiteral(" FROM DiversDagboekMaster D WHERE D.BoekmaandenID = B.BoekmaandenID)");
        range.add(QStringLiteral("(SELECT COUNT(*)") + month);
        range.add(QStringLiteral("(SELECT MIN(D.DiversDagboekMasterID)") + month);
        range.add(QStringLiteral("(SELECT MAX(D.DiversDagboekMasterID)") + month);
        read(range, QStringLiteral("Boekmaanden B"), [&](const db::NumberRow& r) {
            if (r.toLong(0) == 0)
                return;
            entries.span(r.toLong(1), r.toLong(2));
            entries.count += r.toLong(0);
        });
        entries.list = [&](std::vector<qint64>& keys) {
            PassColumns key;
            key.add(QStringLiteral("D.DiversDagboekMasterID"));
            keys.clear();
            read(key, QStringLiteral("Boekmaanden B INNER JOIN DiversDagboekMaster D ON D.BoekmaandenID = B.BoekmaandenID"),
                 [&](const db::NumberRow& r) { keys.push_back(r.toLong(0)); });
        };
        linesByKind(true, entries, wants(PostingKind::MiscOnAccount), wants(PostingKind::MiscSettlesSale),
                    wants(PostingKind::MiscSettlesPurchase));
    }

    // The bank (or with `misc` the miscellaneous) lines of `parents`, each kind read apart along
    // the index of the lines that carry its key, so that a line gives only the columns its kind
    // needs. A bank line lies on its side by its sign and counts its own cost centre; a
    // miscellaneous one by its debit or credit, and settling a document its party's cost centre.
    void linesByKind(bool misc, Parents& parents, bool onAccount, bool settlesSale, bool settlesPurchase)
    {
        const QString table = misc ? QStringLiteral("DiversDagboekDetail") : QStringLiteral("FinancieelDetail");
        const QString parent = misc ? QStringLiteral("DiversDagboekMaster") : QStringLiteral("FinancieelSubmaster");
        const SumSide side = misc ? SumSide::ByDebetCredit : SumSide::DebitWhenNegative;
        enum Kind { OnAccount, SettlesSale, SettlesPurchase };
        const auto kind = [&](const QString& key, Kind k) {
            PassColumns lc;
            lc.add(QStringLiteral("L.") + key);
            const int amount = lc.add(QStringLiteral("L.Bedrag"));
            const int debit = misc ? lc.add(QStringLiteral("(L.Debet_Credit = 'D')")) : -1;
            const int cost = k == OnAccount || !misc ? costCentreFlag(lc, QStringLiteral("L.KostenplaatsenID")) : -1;
            const int open = k == OnAccount ? openFlag(lc, QStringLiteral("L.Openstaand")) : -1;
            const int amountOk = amountFlag(lc, QStringLiteral("L.Bedrag"));
            readLines(lc, table, parent + QStringLiteral("ID"), parent, parents,
                      [&](const db::NumberRow& r) {
                          if (!holds(r, amountOk) || !holds(r, cost) || !holds(r, open))
                              return;
                          const double a = r.toDouble(amount);
                          const bool d = debit >= 0 && r.toLong(debit) != 0;
                          if (k == OnAccount)
                              toAccount(r, 0, a, side, d);
                          else
                              settle(k == SettlesSale, r, 0, a, side, d, !misc);
                      },
                      QStringLiteral("L.%1 IS NOT NULL").arg(key));
        };
        if (onAccount)
            kind(QStringLiteral("RekeningenID"), OnAccount);
        if (settlesSale)
            kind(QStringLiteral("VerkoopboekMasterID"), SettlesSale);
        if (settlesPurchase)
            kind(QStringLiteral("InkoopboekMasterID"), SettlesPurchase);
    }

    // The documents outside the period that payments of the period settle, read by key.
    void outsidePeriod(bool sales)
    {
        QHash<qint64, Pending>& pending = sales ? pendingSales_ : pendingPurchases_;
        if (pending.isEmpty())
            return;
        const QString m = sales ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
        const QString p = sales ? QStringLiteral("Klanten") : QStringLiteral("Leveranciers");
        QList<qint64> ids;
        for (auto it = pending.cbegin(); it != pending.cend(); ++it)
            ids << it.key() / 2;
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        const int chunk = 500;
        for (int from = 0; from < ids.size(); from += chunk) {
            PassColumns cols;
            cols.add(QStringLiteral("M.%1ID").arg(m));
            cols.add(QStringLiteral("M.DagboekenID"));
            cols.add(QStringLiteral("P.%1ID IS NOT NULL").arg(p));
            const int cost = costCentreFlag(cols, QStringLiteral("P.KostenplaatsenID"));
            QStringList marks;
            db::Params params = cols.params;
            for (int i = from; i < std::min<int>(from + chunk, int(ids.size())); ++i) {
                marks << QStringLiteral("?");
                params << db::Value(ids[i]);
            }
            db::forEachNumberRow(c_, QStringLiteral("SELECT %1 FROM %2 M LEFT JOIN %3 P ON P.%3ID = M.%3ID WHERE M.%2ID IN (%4)")
                              .arg(cols.exprs.join(QStringLiteral(", ")), m, p, marks.join(QStringLiteral(", "))),
                          params, [&](const db::NumberRow& r) {
                              if (r.isNull(1))
                                  return;
                              const qint64 id = r.toLong(0), journal = r.toLong(1);
                              const bool party = r.toLong(2) != 0, partyCost = cost >= 0 && holds(r, cost);
                              for (qint64 slot = id * 2; slot < id * 2 + 2; ++slot) {
                                  const auto it = pending.constFind(slot);
                                  if (it == pending.constEnd())
                                      continue;
                                  if (it->needsParty ? !party : (costCentreAsked() && !partyCost))
                                      continue;
                                  const int at = journalAt_.value(journal, -1);
                                  if (at < 0)
                                      continue;
                                  Tally& t = tally_[size_t(at)];
                                  t.debet += it->debet;
                                  t.credit += it->credit;
                                  t.posted = true;
                              }
                          });
        }
    }

    db::Connection& c_;
    const PostingFilter& f_;
    const db::Dialect d_;
    QVector<AccountSums> accounts_;
    // The sums while the passes run, apart from the accounts' texts.
    struct Tally {
        double debet = 0, credit = 0;
        bool posted = false;
    };
    std::vector<Tally> tally_;
    SmallKeys accountAt_, journalAt_;
    ByKey sales_, purchases_;   // SettledDoc codes
    QHash<qint64, Pending> pendingSales_, pendingPurchases_;   // by document key * 2 + needsParty
};

// The branches' rows as the engine sums them, added up per account.
QVector<AccountSums> sumsOfQuery(db::Connection& c, const PostingFilter& filter)
{
    PostingFilter f = filter;
    if (c.dialect().isServer() && !f.maanden)
        lookUpPeriodMonths(c, f);
    const SqlText q = accountSumsQuery(c.dialect(), f);
    QVector<AccountSums> out;
    c.forEachRow(q.sql, q.params, [&](const db::RowView& r) {
        const QString nr = r.value(1).toString();
        if (out.isEmpty() || out.back().rekeningnr != nr)
            out.push_back({r.value(0).toLong(), nr, r.value(2).toString(), r.value(5).toString(), r.value(6).toString(),
                           r.value(7).toString(), r.value(8).toString(), r.value(9).toString(), r.value(10).toString()});
        out.back().debet += r.value(3).toDouble();
        out.back().credit += r.value(4).toDouble();
    });
    return out;
}

} // namespace

QVector<AccountSums> accountSums(db::Connection& c, const PostingFilter& f)
{
    // A range of few accounts reads their lines by account.
    if (c.dialect().isServer() || f.byAccount)
        return sumsOfQuery(c, f);
    return FileSums(c, f).run();
}

} // namespace reports
