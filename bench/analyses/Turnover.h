#pragma once
// The customer turnover list of a year beside the bare sum per customer over the same lines,
// timed in turn (the fastest of five timings of the thread's processor time each, every timing
// at least 50 ms of work, with their spread; the median of the pairs' ratios counts). Goal: the
// list at most 1.5x the bare sum, read in the list's own join order.
#include "bench/support/Goals.h"
#include "bench/support/Spread.h"
#include "bench/support/Timing.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "reports/turnover/Turnover.h"

#include <QDate>
#include <cstdio>

inline void benchTurnoverList(benchgoals::Goals& goals, db::Connection& c, int year, const char* what)
{
    const int length = core::g.gintLengteRekeningnr;
    reports::turnover::OmzetlijstInputs in;
    in.mstrTotNaam = QStringLiteral("Z");
    in.mdteVanMaand = QDate(year, 1, 1);
    in.mdteTotMaand = QDate(year, 12, 1);
    in.mstrVanRekeningnr = QStringLiteral("7").leftJustified(length, QLatin1Char('0'));
    in.mstrTotRekeningnr = QStringLiteral("7").leftJustified(length, QLatin1Char('9'));
    const reports::turnover::SqlText q = reports::turnover::turnoverQuery(in, c.dialect(), length);
    // From the year's months to their documents and lines, in that order (the order the list
    // reads them in): left to choose, the file engine drives this join from the accounts and
    // reads each line's document out of order, a floor slower than the list it stands under.
    const QString join = c.dialect().isServer() ? QStringLiteral(" INNER JOIN ") : QStringLiteral(" CROSS JOIN ");
    const QString bare = QStringLiteral(
        "SELECT VerkoopboekMaster.KlantenID, Sum(VerkoopboekDetail.Bedrag) FROM Boekmaanden"
        "%1VerkoopboekMaster ON Boekmaanden.BoekmaandenID = VerkoopboekMaster.BoekmaandenID"
        "%1VerkoopboekDetail ON VerkoopboekDetail.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID"
        "%1Rekeningen ON Rekeningen.RekeningenID = VerkoopboekDetail.RekeningenID "
        "WHERE Boekmaanden.Boekmaand >= ? AND Boekmaanden.Boekmaand <= ? AND Rekeningen.Rekeningnr <> ? "
        "AND Rekeningen.Rekeningnr >= ? AND Rekeningen.Rekeningnr <= ? GROUP BY VerkoopboekMaster.KlantenID").arg(join);
    const db::Params bareParams{db::Value(in.mdteVanMaand), db::Value(in.mdteTotMaand),
                                QStringLiteral("70900000").left(length), in.mstrVanRekeningnr, in.mstrTotRekeningnr};
    int listRows = 0, bareRows = 0;
    const benchgoals::Beside t = benchgoals::spreadsBeside(
        5, [&] { listRows = c.query(q.sql, q.params).recordCount(); },
        [&] { bareRows = c.query(bare, bareParams).recordCount(); }, benchgoals::cpuMsOf, 50);
    // The list is that sum and, per customer, a row of the customer's own (a thousand rows
    // beside the year's lines): 1.5x, where a second pass over the lines is 2x.
    benchgoals::ratioOf(goals, what, t, 1.5, "bare sum");
    std::printf("  %d and %d customers\n", listRows, bareRows);
}
