#pragma once
// The year 2023 of Generator.h's dossier as the ledger and report benches time it: the bare
// queries they set the program beside, and the trial balance of the year.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "reports/ledger/BalanceEngine.h"

#include <QMap>
#include <cmath>
#include <utility>

namespace ledgerbench {

// Every detail line of a year, summed per account, without what the documents and statements book
// on their journals' accounts: what the profit and loss and the opening balance are set beside.
inline constexpr const char* kBareYear =
    "SELECT RekeningenID, SUM(Bedrag) FROM (SELECT L.RekeningenID, L.Bedrag FROM VerkoopboekDetail L JOIN VerkoopboekMaster M "
    "ON M.VerkoopboekMasterID = L.VerkoopboekMasterID JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID WHERE B.Boekmaand "
    "BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL SELECT L.RekeningenID, L.Bedrag FROM InkoopboekDetail L JOIN InkoopboekMaster M "
    "ON M.InkoopboekMasterID = L.InkoopboekMasterID JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID WHERE B.Boekmaand "
    "BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL SELECT L.RekeningenID, L.Bedrag FROM FinancieelDetail L JOIN FinancieelSubmaster S "
    "ON S.FinancieelSubmasterID = L.FinancieelSubmasterID JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID "
    "JOIN Boekmaanden B ON B.BoekmaandenID = F.BoekmaandenID WHERE B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL "
    "SELECT L.RekeningenID, L.Bedrag FROM DiversDagboekDetail L JOIN DiversDagboekMaster D ON D.DiversDagboekMasterID = "
    "L.DiversDagboekMasterID JOIN Boekmaanden B ON B.BoekmaandenID = D.BoekmaandenID WHERE B.Boekmaand BETWEEN '2023-01-01' AND "
    "'2023-12-01') GROUP BY RekeningenID";
// The trial balance of the year by hand: every posting of the posting rules once, a signed amount
// (debit positive) on its account: the documents' totals and the statements' operations on their
// journal's account; the lines on their own account; a payment line besides on the journal account
// of each document it settles (a line may carry an account and a document at once, and then posts
// twice); a document's lines and a purchase only with their party, a bank payment only with the
// settled document's party, a bank line only on a statement whose journal exists. Each rule its own
// branch of plain joins, each branch kept to the year's months, split into debit and credit per
// posting, per account with its number and name. The same text on both engines. An earlier floor
// took a payment line's first key only and joined neither parties nor the statement's journal:
// less work than the rules ask, and other figures on books where a line carries both keys or a
// party has gone (the ledger tests' edge rows: 6 of 10 accounts). One branch per rule was the
// cheapest text tried for the same figures (server, 1M lines: 1.17 s beside 1.19 s for each line's
// keys as lateral values; 1.27 s beside 1.97 s for a line once on its first key and again where it
// has two).
#define LEDGERBENCH_YEAR "IN (SELECT BoekmaandenID FROM Boekmaanden WHERE Boekmaand BETWEEN '2023-01-01' AND '2023-12-01')"
#define LEDGERBENCH_BANK "FROM FinancieelDetail L JOIN FinancieelSubmaster S ON S.FinancieelSubmasterID = L.FinancieelSubmasterID JOIN " \
    "FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID JOIN Dagboeken FJ ON FJ.DagboekenID = F.DagboekenID "
#define LEDGERBENCH_MISC "FROM DiversDagboekDetail L JOIN DiversDagboekMaster D ON D.DiversDagboekMasterID = L.DiversDagboekMasterID "
#define LEDGERBENCH_MISC_AMOUNT "CASE WHEN L.Debet_Credit = 'D' THEN L.Bedrag ELSE -L.Bedrag END "
inline constexpr const char* kBareTrialBalance =
    "SELECT R.Rekeningnr, R.Omschrijving, T.Debet, T.Credit FROM (SELECT X.K AS K, SUM(CASE WHEN X.A > 0 THEN X.A ELSE 0 END) "
    "AS Debet, SUM(CASE WHEN X.A < 0 THEN -X.A ELSE 0 END) AS Credit FROM (SELECT J.RekeningenID AS K, "
    "M.Bedrag AS A FROM VerkoopboekMaster M JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID WHERE J.Code <> 'DOSK' AND "
    "M.BoekmaandenID " LEDGERBENCH_YEAR " UNION ALL "
    "SELECT L.RekeningenID, -L.Bedrag FROM VerkoopboekDetail L JOIN VerkoopboekMaster M ON M.VerkoopboekMasterID = "
    "L.VerkoopboekMasterID JOIN Klanten P ON P.KlantenID = M.KlantenID WHERE M.BoekmaandenID " LEDGERBENCH_YEAR " UNION ALL "
    "SELECT J.RekeningenID, -M.Bedrag FROM InkoopboekMaster M JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID JOIN Leveranciers P "
    "ON P.LeveranciersID = M.LeveranciersID WHERE J.Code <> 'DOSL' AND M.BoekmaandenID " LEDGERBENCH_YEAR " UNION ALL "
    "SELECT L.RekeningenID, L.Bedrag FROM InkoopboekDetail L JOIN InkoopboekMaster M ON M.InkoopboekMasterID = L.InkoopboekMasterID "
    "JOIN Leveranciers P ON P.LeveranciersID = M.LeveranciersID WHERE M.BoekmaandenID " LEDGERBENCH_YEAR " UNION ALL "
    "SELECT J.RekeningenID, S.Bedrag FROM FinancieelSubmaster S JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID "
    "JOIN Dagboeken J ON J.DagboekenID = F.DagboekenID WHERE F.BoekmaandenID " LEDGERBENCH_YEAR " UNION ALL "
    "SELECT L.RekeningenID, -L.Bedrag " LEDGERBENCH_BANK "WHERE L.RekeningenID IS NOT NULL AND F.BoekmaandenID " LEDGERBENCH_YEAR
    " UNION ALL SELECT J.RekeningenID, -L.Bedrag " LEDGERBENCH_BANK "JOIN VerkoopboekMaster M ON M.VerkoopboekMasterID = "
    "L.VerkoopboekMasterID JOIN Klanten P ON P.KlantenID = M.KlantenID JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID WHERE "
    "F.BoekmaandenID " LEDGERBENCH_YEAR " UNION ALL SELECT J.RekeningenID, -L.Bedrag " LEDGERBENCH_BANK "JOIN InkoopboekMaster M ON "
    "M.InkoopboekMasterID = L.InkoopboekMasterID JOIN Leveranciers P ON P.LeveranciersID = M.LeveranciersID JOIN Dagboeken J ON "
    "J.DagboekenID = M.DagboekenID WHERE F.BoekmaandenID " LEDGERBENCH_YEAR " UNION ALL "
    "SELECT L.RekeningenID, " LEDGERBENCH_MISC_AMOUNT LEDGERBENCH_MISC "WHERE L.RekeningenID IS NOT NULL AND D.BoekmaandenID "
    LEDGERBENCH_YEAR " UNION ALL SELECT J.RekeningenID, " LEDGERBENCH_MISC_AMOUNT LEDGERBENCH_MISC "JOIN VerkoopboekMaster M ON "
    "M.VerkoopboekMasterID = L.VerkoopboekMasterID JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID WHERE D.BoekmaandenID "
    LEDGERBENCH_YEAR " UNION ALL SELECT J.RekeningenID, " LEDGERBENCH_MISC_AMOUNT LEDGERBENCH_MISC "JOIN InkoopboekMaster M ON "
    "M.InkoopboekMasterID = L.InkoopboekMasterID JOIN Dagboeken J ON J.DagboekenID = M.DagboekenID WHERE D.BoekmaandenID "
    LEDGERBENCH_YEAR ") X GROUP BY X.K) T JOIN Rekeningen R ON R.RekeningenID = T.K ORDER BY R.Rekeningnr";
#undef LEDGERBENCH_MISC_AMOUNT
#undef LEDGERBENCH_MISC
#undef LEDGERBENCH_BANK
#undef LEDGERBENCH_YEAR
// The account's postings of the year in every line table, by date: the rows the ledger shows.
inline constexpr const char* kBareAccount =
    "SELECT ID, Datum, Bedrag FROM (SELECT L.InkoopboekDetailID AS ID, M.Datum AS Datum, L.Bedrag AS Bedrag FROM InkoopboekDetail L "
    "JOIN InkoopboekMaster M ON M.InkoopboekMasterID = L.InkoopboekMasterID JOIN Boekmaanden B ON B.BoekmaandenID = M.BoekmaandenID "
    "WHERE L.RekeningenID = (SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = '610100') AND B.Boekmaand BETWEEN '2023-01-01' "
    "AND '2023-12-01' UNION ALL SELECT L.FinancieelDetailID, F.Datum, L.Bedrag FROM FinancieelDetail L JOIN FinancieelSubmaster S "
    "ON S.FinancieelSubmasterID = L.FinancieelSubmasterID JOIN FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID "
    "JOIN Boekmaanden B ON B.BoekmaandenID = F.BoekmaandenID WHERE L.RekeningenID = (SELECT RekeningenID FROM Rekeningen WHERE "
    "Rekeningnr = '610100') AND B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01' UNION ALL SELECT L.DiversDagboekDetailID, D.Datum, "
    "L.Bedrag FROM DiversDagboekDetail L JOIN DiversDagboekMaster D ON D.DiversDagboekMasterID = L.DiversDagboekMasterID JOIN "
    "Boekmaanden B ON B.BoekmaandenID = D.BoekmaandenID WHERE L.RekeningenID = (SELECT RekeningenID FROM Rekeningen WHERE "
    "Rekeningnr = '610100') AND B.Boekmaand BETWEEN '2023-01-01' AND '2023-12-01') ORDER BY Datum";
// Every detail line of the books, each line's account and amount: each of the four line tables
// read once in its stored order, nothing joined, nothing kept. On these two-year books that is
// both years' lines, twice those a trial balance of one year posts; a trial balance of both
// years posts exactly these (and the documents' and operations' own amounts besides).
inline constexpr const char* kReadLines =
    "SELECT RekeningenID, Bedrag FROM VerkoopboekDetail UNION ALL SELECT RekeningenID, Bedrag FROM InkoopboekDetail UNION ALL "
    "SELECT RekeningenID, Bedrag FROM FinancieelDetail UNION ALL SELECT RekeningenID, Bedrag FROM DiversDagboekDetail";

// The detail lines of one year, each line's account and amount: each of the four line tables read
// along its parent's covering index over the range of the year's parents' keys (kYearParents),
// nothing joined, nothing kept; on these books a year's documents, operations and entries lie
// together, so that the range holds the year's lines alone (kCountYearLines tells).
inline constexpr const char* kReadYearLines =
    "SELECT RekeningenID, Bedrag FROM VerkoopboekDetail WHERE VerkoopboekMasterID BETWEEN ? AND ? UNION ALL SELECT RekeningenID, "
    "Bedrag FROM InkoopboekDetail WHERE InkoopboekMasterID BETWEEN ? AND ? UNION ALL SELECT RekeningenID, Bedrag FROM "
    "FinancieelDetail WHERE FinancieelSubmasterID BETWEEN ? AND ? UNION ALL SELECT RekeningenID, Bedrag FROM DiversDagboekDetail "
    "WHERE DiversDagboekMasterID BETWEEN ? AND ?";
// The first and last key of 2023's sales and purchase documents, bank operations and entries,
// each table's rows of the year read once.
#define LEDGERBENCH_2023 "IN (SELECT BoekmaandenID FROM Boekmaanden WHERE Boekmaand BETWEEN '2023-01-01' AND '2023-12-01')"
inline constexpr const char* kYearParents =
    "SELECT * FROM (SELECT MIN(VerkoopboekMasterID), MAX(VerkoopboekMasterID) FROM VerkoopboekMaster WHERE BoekmaandenID "
    LEDGERBENCH_2023 "), (SELECT MIN(InkoopboekMasterID), MAX(InkoopboekMasterID) FROM InkoopboekMaster WHERE BoekmaandenID "
    LEDGERBENCH_2023 "), (SELECT MIN(S.FinancieelSubmasterID), MAX(S.FinancieelSubmasterID) FROM FinancieelSubmaster S JOIN "
    "FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID WHERE F.BoekmaandenID " LEDGERBENCH_2023 "), (SELECT "
    "MIN(DiversDagboekMasterID), MAX(DiversDagboekMasterID) FROM DiversDagboekMaster WHERE BoekmaandenID " LEDGERBENCH_2023 ")";
// The lines of 2023 counted by their months.
inline constexpr const char* kCountYearLines =
    "SELECT (SELECT COUNT(*) FROM VerkoopboekDetail L JOIN VerkoopboekMaster M ON M.VerkoopboekMasterID = L.VerkoopboekMasterID "
    "WHERE M.BoekmaandenID " LEDGERBENCH_2023 ") + (SELECT COUNT(*) FROM InkoopboekDetail L JOIN InkoopboekMaster M ON "
    "M.InkoopboekMasterID = L.InkoopboekMasterID WHERE M.BoekmaandenID " LEDGERBENCH_2023 ") + (SELECT COUNT(*) FROM "
    "FinancieelDetail L JOIN FinancieelSubmaster S ON S.FinancieelSubmasterID = L.FinancieelSubmasterID JOIN FinancieelMaster F ON "
    "F.FinancieelMasterID = S.FinancieelMasterID WHERE F.BoekmaandenID " LEDGERBENCH_2023 ") + (SELECT COUNT(*) FROM "
    "DiversDagboekDetail L JOIN DiversDagboekMaster D ON D.DiversDagboekMasterID = L.DiversDagboekMasterID WHERE D.BoekmaandenID "
    LEDGERBENCH_2023 ")";
#undef LEDGERBENCH_2023

// The lines of both years counted otherwise: by their months.
inline constexpr const char* kCountLines =
    "SELECT (SELECT COUNT(*) FROM VerkoopboekDetail L JOIN VerkoopboekMaster M ON M.VerkoopboekMasterID = L.VerkoopboekMasterID "
    "WHERE M.BoekmaandenID IN (SELECT BoekmaandenID FROM Boekmaanden WHERE Boekmaand BETWEEN '2023-01-01' AND '2024-12-01')) + "
    "(SELECT COUNT(*) FROM InkoopboekDetail L JOIN InkoopboekMaster M ON M.InkoopboekMasterID = L.InkoopboekMasterID WHERE "
    "M.BoekmaandenID IN (SELECT BoekmaandenID FROM Boekmaanden WHERE Boekmaand BETWEEN '2023-01-01' AND '2024-12-01')) + (SELECT "
    "COUNT(*) FROM FinancieelDetail L JOIN FinancieelSubmaster S ON S.FinancieelSubmasterID = L.FinancieelSubmasterID JOIN "
    "FinancieelMaster F ON F.FinancieelMasterID = S.FinancieelMasterID WHERE F.BoekmaandenID IN (SELECT BoekmaandenID FROM "
    "Boekmaanden WHERE Boekmaand BETWEEN '2023-01-01' AND '2024-12-01')) + (SELECT COUNT(*) FROM DiversDagboekDetail L JOIN "
    "DiversDagboekMaster D ON D.DiversDagboekMasterID = L.DiversDagboekMasterID WHERE D.BoekmaandenID IN (SELECT BoekmaandenID "
    "FROM Boekmaanden WHERE Boekmaand BETWEEN '2023-01-01' AND '2024-12-01'))";

// The trial balance of 2023 (or of `to`'s months from January 2023) over every account, read.
inline reports::BalanceEngine trialBalance(db::Connection& c, const char* to = "12-2023")
{
    reports::BalanceEngine e;
    e.mstrVanMaand = "01-2023";
    e.mstrTotMaand = to;
    e.mstrVanRekeningnr = "1";
    e.mstrTotRekeningnr = "9";
    e.Initialiseer(c);
    e.InlezenRekeningen(c);
    return e;
}

// The trial balance's debit and credit of every account against those of the rows of `sql`,
// added up per account: the number of accounts that differ by a cent or more.
inline int differingAccounts(db::Connection& c, reports::BalanceEngine& e, const QString& sql, const db::Params& params = {})
{
    QMap<QString, std::pair<double, double>> branches, listed;
    db::Recordset rs = c.query(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        auto& s = branches[rs["Rekeningnr"].toString()];
        s.first += rs["Debet"].toDouble();
        s.second += rs["Credit"].toDouble();
    }
    for (e.RsTmp.moveFirst(); !e.RsTmp.eof(); e.RsTmp.moveNext())
        listed[e.RsTmp["Rekeningnr"].toString()] = {e.RsTmp["Debet"].toDouble(), e.RsTmp["Credit"].toDouble()};
    int differ = 0;
    for (auto it = branches.begin(); it != branches.end(); ++it) {
        const auto l = listed.value(it.key(), {0.0, 0.0});
        if (std::abs(l.first - it->first) >= 0.005 || std::abs(l.second - it->second) >= 0.005)
            ++differ;
    }
    for (auto it = listed.begin(); it != listed.end(); ++it)
        if (!branches.contains(it.key()))
            ++differ;
    return differ;
}

} // namespace ledgerbench
