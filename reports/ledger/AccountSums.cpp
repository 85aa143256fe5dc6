// The per-account sums of the posting rules (accountSums in PostingQuery.h).
//
// The server sums accountSumsQuery itself. The file engine reads the period's documents,
// statements and entries from their booking months, keeps their keys, and then reads each table
// of journal lines once along its parent's covering index over the range of those keys, keeping
// the lines whose parent is among them: a seek per document into a large file costs several
// times the plain read of its lines. The eleven kinds' joins and conditions are applied to each
// row here; the accounts and journals are few and looked up in memory; a settled document comes
// from its own pass when it lies in the period and is read by key afterwards when not. Each
// condition is still evaluated by the engine (a column of the pass), so that "=" compares
// exactly as the branch does.
#include "reports/ledger/PostingQuery.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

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

// What a document of the period tells the payments that settle it.
struct SettledDoc {
    qint64 id = 0;
    qint64 journal = -1;        // -1: none
    bool party = false;         // its party exists
    bool partyCostCentre = false;
    bool operator<(qint64 key) const { return id < key; }
};

// The period's documents by key: filled in the pass's order, then sorted once; a hash of tens of
// thousands of keys costs more in cache misses than the search.
class SettledDocs {
public:
    void add(const SettledDoc& d) { docs_.push_back(d); }
    void sort()
    {
        std::sort(docs_.begin(), docs_.end(), [](const SettledDoc& a, const SettledDoc& b) { return a.id < b.id; });
    }
    const SettledDoc* find(qint64 id) const
    {
        const auto it = std::lower_bound(docs_.begin(), docs_.end(), id);
        return it != docs_.end() && it->id == id ? &*it : nullptr;
    }
    const std::vector<SettledDoc>& all() const { return docs_; }

private:
    std::vector<SettledDoc> docs_;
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

// A statement's operation or an entry of the period, by key.
struct Key {
    qint64 id = 0;
};

void sortKeys(std::vector<Key>& keys)
{
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.id < b.id; });
}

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
        for (int i = 0; i < int(accounts_.size()); ++i)
            if (posted_[size_t(i)] || f_.nultotalen)
                out << accounts_[i];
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
    static bool holds(const db::RowView& r, int column) { return column < 0 || r.value(column).toLong() != 0; }

    void read(const PassColumns& p, const QString& from, const std::function<void(const db::RowView&)>& row)
    {
        // CROSS JOIN: the engine keeps the written order, from the period's months.
        QString text = from;
        text.replace(QStringLiteral(" INNER JOIN "), QStringLiteral(" CROSS JOIN "));
        db::Params params = p.params;
        params << db::Value(f_.vanMaand) << db::Value(f_.totMaand);
        c_.forEachRow(QStringLiteral("SELECT %1 FROM %2 WHERE B.Boekmaand >= ? AND B.Boekmaand <= ?")
                          .arg(p.exprs.join(QStringLiteral(", ")), text),
                      params, row);
    }

    // The lines of `table` whose `parent` is among `parents` (sorted by key), each with its
    // parent: one read along the parent's covering index over the parents' range, the lines
    // of other parents in that range dropped. `cols` begins with the line's parent key.
    template <class Parent, class Row>
    void readLines(const PassColumns& cols, const QString& table, const QString& parent, const std::vector<Parent>& parents,
                   Row&& row)
    {
        if (parents.empty())
            return;
        db::Params params = cols.params;
        params << db::Value(parents.front().id) << db::Value(parents.back().id);
        size_t at = 0;
        c_.forEachRow(QStringLiteral("SELECT %1 FROM %2 L WHERE L.%3 >= ? AND L.%3 <= ? ORDER BY L.%3")
                          .arg(cols.exprs.join(QStringLiteral(", ")), table, parent),
                      params, [&](const db::RowView& r) {
                          const qint64 key = r.value(0).toLong();
                          while (at < parents.size() && parents[at].id < key)
                              ++at;
                          if (at < parents.size() && parents[at].id == key)
                              row(parents[at], r);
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
        posted_.assign(size_t(accounts_.size()), 0);
        c_.forEachRow(QStringLiteral("SELECT DagboekenID, RekeningenID FROM Dagboeken"), {}, [&](const db::RowView& r) {
            journalAt_.insert(r.value(0).toLong(), r.value(1).isNull() ? -1 : accountAt_.value(r.value(1).toLong(), -1));
        });
    }

    void add(int at, double a, SumSide side, bool debit)
    {
        if (at < 0)
            return;
        addSide(accounts_[at].debet, accounts_[at].credit, a, side, debit);
        posted_[size_t(at)] = 1;
    }
    // The line's own account, when it exists in the range.
    void toAccount(const db::Value& key, double a, SumSide side, bool debit = false)
    {
        if (!key.isNull())
            add(accountAt_.value(key.toLong(), -1), a, side, debit);
    }
    // The account of a journal, when the journal exists and its account lies in the range.
    void toJournal(qint64 journal, double a, SumSide side, bool debit = false) { add(journalAt_.value(journal, -1), a, side, debit); }

    // A payment settling document `key`: on the document's journal's account.
    void settle(bool sales, const db::Value& key, double a, SumSide side, bool debit, bool needsParty)
    {
        if (key.isNull())
            return;
        const qint64 id = key.toLong();
        const SettledDoc* it = (sales ? sales_ : purchases_).find(id);
        if (!it) {
            // Read after the passes; until then the amounts wait per document.
            Pending& p = (sales ? pendingSales_ : pendingPurchases_)[id * 2 + (needsParty ? 1 : 0)];
            p.needsParty = needsParty;
            addSide(p.debet, p.credit, a, side, debit);
            return;
        }
        if (needsParty ? !it->party : (costCentreAsked() && !it->partyCostCentre))
            return;
        if (it->journal >= 0)
            toJournal(it->journal, a, side, debit);
    }

    // Sales or purchase documents of the period, each with its lines.
    void documents(bool sales)
    {
        const QString m = sales ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
        const QString l = sales ? QStringLiteral("VerkoopboekDetail") : QStringLiteral("InkoopboekDetail");
        const QString p = sales ? QStringLiteral("Klanten") : QStringLiteral("Leveranciers");
        const PostingKind docKind = sales ? PostingKind::SalesDocument : PostingKind::PurchaseDocument;
        const PostingKind lineKind = sales ? PostingKind::SalesLine : PostingKind::PurchaseLine;
        PassColumns cols;
        cols.add(QStringLiteral("M.%1ID").arg(m));
        cols.add(QStringLiteral("M.DagboekenID"));
        cols.add(QStringLiteral("M.Bedrag"));
        cols.add(QStringLiteral("P.%1ID IS NOT NULL").arg(p));
        const int docCost = costCentreFlag(cols, QStringLiteral("P.KostenplaatsenID"));
        const int docAmount = amountFlag(cols, QStringLiteral("M.Bedrag"));
        const QString from = QStringLiteral("Boekmaanden B INNER JOIN %1 M ON M.BoekmaandenID = B.BoekmaandenID LEFT JOIN %2 P "
                                            "ON P.%2ID = M.%2ID")
                                 .arg(m, p);
        const bool doc = wants(docKind);
        const qint64 excluded = sales ? f_.dagboekDOSK : f_.dagboekDOSL;
        const SumSide docSide = sales ? SumSide::DebitWhenPositive : SumSide::DebitWhenNegative;
        const SumSide lineSide = sales ? SumSide::DebitWhenNegative : SumSide::DebitWhenPositive;
        SettledDocs& docs = sales ? sales_ : purchases_;
        read(cols, from, [&](const db::RowView& r) {
            const bool party = r.value(3).toLong() != 0;
            const db::Value& journal = r.value(1);
            docs.add({r.value(0).toLong(), journal.isNull() ? -1 : journal.toLong(), party, docCost >= 0 && holds(r, docCost)});
            // A purchase document joins its supplier; a sale keeps a missing customer.
            if (doc && !journal.isNull() && journal.toLong() != excluded && (sales || party) && holds(r, docCost)
                && holds(r, docAmount))
                toJournal(journal.toLong(), r.value(2).toDouble(), docSide);
        });
        docs.sort();
        if (!wants(lineKind))
            return;
        PassColumns lc;
        lc.add(QStringLiteral("L.%1ID").arg(m));
        lc.add(QStringLiteral("L.RekeningenID"));
        lc.add(QStringLiteral("L.Bedrag"));
        const int lineCost = costCentreFlag(lc, QStringLiteral("L.KostenplaatsenID"));
        const int lineAmountFlag = amountFlag(lc, QStringLiteral("L.Bedrag"));
        readLines(lc, l, QStringLiteral("%1ID").arg(m), docs.all(), [&](const SettledDoc& d, const db::RowView& r) {
            if (d.party && holds(r, lineCost) && holds(r, lineAmountFlag))
                toAccount(r.value(1), r.value(2).toDouble(), lineSide);
        });
    }

    // The statements of the period: each operation on its journal's account, each of its lines
    // on an account or settling a document.
    void statements()
    {
        const bool op = wants(PostingKind::BankOperation), onAccount = wants(PostingKind::BankOnAccount),
                   settlesSale = wants(PostingKind::BankSettlesSale), settlesPurchase = wants(PostingKind::BankSettlesPurchase);
        PassColumns cols;
        cols.add(QStringLiteral("F.DagboekenID"));
        cols.add(QStringLiteral("S.FinancieelSubmasterID"));
        cols.add(QStringLiteral("S.Bedrag"));
        const int opAmount = amountFlag(cols, QStringLiteral("S.Bedrag"));
        std::vector<Key> operations;
        read(cols,
             QStringLiteral("Boekmaanden B INNER JOIN FinancieelMaster F ON F.BoekmaandenID = B.BoekmaandenID"
                            " INNER JOIN FinancieelSubmaster S ON S.FinancieelMasterID = F.FinancieelMasterID"),
             [&](const db::RowView& r) {
                 // Every branch joins the statement's journal.
                 const db::Value& journal = r.value(0);
                 if (journal.isNull() || !journalAt_.contains(journal.toLong()))
                     return;
                 operations.push_back({r.value(1).toLong()});
                 if (op && holds(r, opAmount))
                     toJournal(journal.toLong(), r.value(2).toDouble(), SumSide::DebitWhenPositive);
             });
        if (!onAccount && !settlesSale && !settlesPurchase)
            return;
        sortKeys(operations);
        PassColumns lc;
        lc.add(QStringLiteral("L.FinancieelSubmasterID"));
        const int account = lc.add(QStringLiteral("L.RekeningenID"));
        const int sale = lc.add(QStringLiteral("L.VerkoopboekMasterID"));
        const int purchase = lc.add(QStringLiteral("L.InkoopboekMasterID"));
        const int amount = lc.add(QStringLiteral("L.Bedrag"));
        const int cost = costCentreFlag(lc, QStringLiteral("L.KostenplaatsenID"));
        const int open = openFlag(lc, QStringLiteral("L.Openstaand"));
        const int amountOk = amountFlag(lc, QStringLiteral("L.Bedrag"));
        readLines(lc, QStringLiteral("FinancieelDetail"), QStringLiteral("FinancieelSubmasterID"), operations,
                  [&](const Key&, const db::RowView& r) {
                      if (!holds(r, cost) || !holds(r, amountOk))
                          return;
                      const double a = r.value(amount).toDouble();
                      if (onAccount && holds(r, open))
                          toAccount(r.value(account), a, SumSide::DebitWhenNegative);
                      if (settlesSale)
                          settle(true, r.value(sale), a, SumSide::DebitWhenNegative, false, true);
                      if (settlesPurchase)
                          settle(false, r.value(purchase), a, SumSide::DebitWhenNegative, false, true);
                  });
    }

    // The miscellaneous entries of the period: each line on an account or settling a document.
    void entries()
    {
        PassColumns keys;
        keys.add(QStringLiteral("D.DiversDagboekMasterID"));
        std::vector<Key> entries;
        read(keys, QStringLiteral("Boekmaanden B INNER JOIN DiversDagboekMaster D ON D.BoekmaandenID = B.BoekmaandenID"),
             [&](const db::RowView& r) { entries.push_back({r.value(0).toLong()}); });
        sortKeys(entries);
        PassColumns cols;
        cols.add(QStringLiteral("L.DiversDagboekMasterID"));
        const int account = cols.add(QStringLiteral("L.RekeningenID"));
        const int sale = cols.add(QStringLiteral("L.VerkoopboekMasterID"));
        const int purchase = cols.add(QStringLiteral("L.InkoopboekMasterID"));
        const int amount = cols.add(QStringLiteral("L.Bedrag"));
        const int debit = cols.add(QStringLiteral("(L.Debet_Credit = 'D')"));
        const int cost = costCentreFlag(cols, QStringLiteral("L.KostenplaatsenID"));
        const int open = openFlag(cols, QStringLiteral("L.Openstaand"));
        const int amountOk = amountFlag(cols, QStringLiteral("L.Bedrag"));
        const bool onAccount = wants(PostingKind::MiscOnAccount), settlesSale = wants(PostingKind::MiscSettlesSale),
                   settlesPurchase = wants(PostingKind::MiscSettlesPurchase);
        readLines(cols, QStringLiteral("DiversDagboekDetail"), QStringLiteral("DiversDagboekMasterID"), entries,
                  [&](const Key&, const db::RowView& r) {
                      if (!holds(r, amountOk))
                          return;
                      const double a = r.value(amount).toDouble();
                      const bool d = r.value(debit).toLong() != 0;
                      // On an account the line's own cost centre counts, settling a document its party's.
                      if (onAccount && holds(r, cost) && holds(r, open))
                          toAccount(r.value(account), a, SumSide::ByDebetCredit, d);
                      if (settlesSale)
                          settle(true, r.value(sale), a, SumSide::ByDebetCredit, d, false);
                      if (settlesPurchase)
                          settle(false, r.value(purchase), a, SumSide::ByDebetCredit, d, false);
                  });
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
            c_.forEachRow(QStringLiteral("SELECT %1 FROM %2 M LEFT JOIN %3 P ON P.%3ID = M.%3ID WHERE M.%2ID IN (%4)")
                              .arg(cols.exprs.join(QStringLiteral(", ")), m, p, marks.join(QStringLiteral(", "))),
                          params, [&](const db::RowView& r) {
                              if (r.value(1).isNull())
                                  return;
                              const qint64 id = r.value(0).toLong(), journal = r.value(1).toLong();
                              const bool party = r.value(2).toLong() != 0, partyCost = cost >= 0 && holds(r, cost);
                              for (qint64 slot = id * 2; slot < id * 2 + 2; ++slot) {
                                  const auto it = pending.constFind(slot);
                                  if (it == pending.constEnd())
                                      continue;
                                  if (it->needsParty ? !party : (costCentreAsked() && !partyCost))
                                      continue;
                                  const int at = journalAt_.value(journal, -1);
                                  if (at < 0)
                                      continue;
                                  accounts_[at].debet += it->debet;
                                  accounts_[at].credit += it->credit;
                                  posted_[size_t(at)] = 1;
                              }
                          });
        }
    }

    db::Connection& c_;
    const PostingFilter& f_;
    const db::Dialect d_;
    QVector<AccountSums> accounts_;
    std::vector<char> posted_;
    SmallKeys accountAt_, journalAt_;
    SettledDocs sales_, purchases_;
    QHash<qint64, Pending> pendingSales_, pendingPurchases_;   // by document key * 2 + needsParty
};

// The branches' rows as the engine sums them, added up per account.
QVector<AccountSums> sumsOfQuery(db::Connection& c, const PostingFilter& f)
{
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
