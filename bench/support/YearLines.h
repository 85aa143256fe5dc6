#pragma once
// The lines of 2023 summed per account, the cheapest way bare sqlite3 offers on these books: the
// year's parent keys read from their months first, each table of lines then read once along its
// parent's covering index over the range of those keys (a bank or miscellaneous line on an account
// along the smaller index of those lines alone), a line kept when its parent is among them (a flag
// per key of the range), the sums kept by account key in an array (the accounts are few).
// Letting the engine join each line to its parent and month and group the rows costs about 2.4x
// this (1M lines); each line's parent looked up in a set the engine builds (IN) 1.7x.
#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace benchgoals {

struct AccountTotal {
    QString rekeningnr;
    double bedrag = 0;   // credit positive, as the profit and loss shows it
};

class YearLineSums {
public:
    explicit YearLineSums(const QString& file)
    {
        sqlite3* h = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        handle_.reset(h, sqlite3_close);
    }

    // The accounts from `van` to `tot` that have lines in 2023, by number, each with its sum.
    std::vector<AccountTotal> operator()(const char* van, const char* tot) const
    {
        std::vector<double> sums;
        std::vector<char> seen;
        for (const Table& t : kTables) {
            std::vector<qint64> keys;
            each(t.parents, [&](sqlite3_stmt* st) { keys.push_back(sqlite3_column_int64(st, 0)); });
            if (keys.empty())
                continue;
            const auto [lo, hi] = std::minmax_element(keys.begin(), keys.end());
            const qint64 first = *lo;
            std::vector<char> ofYear(size_t(*hi - first) + 1, 0);
            for (const qint64 k : keys)
                ofYear[size_t(k - first)] = 1;
            each(t.lines, [&](sqlite3_stmt* st) {
                if (!ofYear[size_t(sqlite3_column_int64(st, 0) - first)] || sqlite3_column_type(st, 1) == SQLITE_NULL)
                    return;
                const size_t a = size_t(sqlite3_column_int64(st, 1));
                if (a >= sums.size()) {
                    sums.resize(a + 1, 0);
                    seen.resize(a + 1, 0);
                }
                sums[a] += sqlite3_column_double(st, 2);
                seen[a] = 1;
            }, first, *hi);
        }
        std::vector<AccountTotal> out;
        const QByteArray accounts = QByteArray("SELECT RekeningenID, Rekeningnr FROM Rekeningen WHERE Rekeningnr >= '") + van
            + "' AND Rekeningnr <= '" + tot + "' ORDER BY Rekeningnr";
        each(accounts.constData(), [&](sqlite3_stmt* st) {
            const size_t k = size_t(sqlite3_column_int64(st, 0));
            if (k < seen.size() && seen[k])
                out.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))), sums[k]});
        });
        return out;
    }

private:
    // `sql`'s rows, its two '?' (when it has them) bound to `from` and `to`.
    template <typename Row>
    void each(const char* sql, Row row, qint64 from = 0, qint64 to = 0) const
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle_.get(), sql, -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n%s\n", sqlite3_errmsg(handle_.get()), sql);
            std::exit(1);
        }
        if (sqlite3_bind_parameter_count(st) == 2) {
            sqlite3_bind_int64(st, 1, from);
            sqlite3_bind_int64(st, 2, to);
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            row(st);
        sqlite3_finalize(st);
    }

    // A table of lines: its parents of the year, and its lines of a range of parents with their
    // parent's key, account and amount (credit positive) from the parent's covering index.
    struct Table {
        const char* parents;
        const char* lines;
    };
#define BENCH_YEAR "IN (SELECT BoekmaandenID FROM Boekmaanden WHERE Boekmaand >= '2023-01-01' AND Boekmaand <= '2023-12-01')"
    static constexpr Table kTables[] = {
        {"SELECT VerkoopboekMasterID FROM VerkoopboekMaster WHERE BoekmaandenID " BENCH_YEAR,
         "SELECT VerkoopboekMasterID, RekeningenID, Bedrag FROM VerkoopboekDetail WHERE VerkoopboekMasterID BETWEEN ? AND ?"},
        {"SELECT InkoopboekMasterID FROM InkoopboekMaster WHERE BoekmaandenID " BENCH_YEAR,
         "SELECT InkoopboekMasterID, RekeningenID, -Bedrag FROM InkoopboekDetail WHERE InkoopboekMasterID BETWEEN ? AND ?"},
        {"SELECT S.FinancieelSubmasterID FROM FinancieelSubmaster S JOIN FinancieelMaster M ON M.FinancieelMasterID = "
         "S.FinancieelMasterID WHERE M.BoekmaandenID " BENCH_YEAR,
         "SELECT FinancieelSubmasterID, RekeningenID, Bedrag FROM FinancieelDetail WHERE FinancieelSubmasterID BETWEEN ? AND ? "
         "AND RekeningenID IS NOT NULL"},
        {"SELECT DiversDagboekMasterID FROM DiversDagboekMaster WHERE BoekmaandenID " BENCH_YEAR,
         "SELECT DiversDagboekMasterID, RekeningenID, CASE WHEN Debet_Credit = 'C' THEN Bedrag ELSE -Bedrag END FROM "
         "DiversDagboekDetail WHERE DiversDagboekMasterID BETWEEN ? AND ? AND RekeningenID IS NOT NULL"},
    };
#undef BENCH_YEAR
    std::shared_ptr<sqlite3> handle_;
};

// The accounts of `rows` (Rekeningnr, Bedrag) whose sum is not the floor's to the cent, and
// those either side has alone.
inline int differingTotals(const db::Recordset& rows, const std::vector<AccountTotal>& floor)
{
    QHash<QString, double> listed;
    for (const auto& v : rows.clone().getRows(-1, {"Rekeningnr", "Bedrag"}))
        listed.insert(v[0].toString(), v[1].toDouble());
    int differ = std::abs(int(floor.size()) - int(listed.size()));
    for (const AccountTotal& a : floor)
        differ += !listed.contains(a.rekeningnr) || std::abs(listed.value(a.rekeningnr) - a.bedrag) >= 0.005 ? 1 : 0;
    return differ;
}

} // namespace benchgoals
