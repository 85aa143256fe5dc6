#pragma once
// The year 2023 of Generator.h's dossier as the ledger and report benches time it: the bare
// queries they set the program beside, and the trial balance of the year.
#include "platform/db/Connection.h"
#include "reports/ledger/BalanceEngine.h"

namespace ledgerbench {

// Every line of a year, summed per account: what the trial balance cannot beat.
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
// The trial balance of 2023 over every account, read.
inline reports::BalanceEngine trialBalance(db::Connection& c)
{
    reports::BalanceEngine e;
    e.mstrVanMaand = "01-2023";
    e.mstrTotMaand = "12-2023";
    e.mstrVanRekeningnr = "1";
    e.mstrTotRekeningnr = "9";
    e.Initialiseer(c);
    e.InlezenRekeningen(c);
    return e;
}

} // namespace ledgerbench
