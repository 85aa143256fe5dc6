#pragma once
#include "../../ledger/tests/WorkedDossier.h"
#include "reports/ledger/BalanceEngine.h"
#include "reports/profitloss/ProfitLoss.h"

#include <gtest/gtest.h>
#include <map>

namespace pltest {

using namespace reporttest;

// The full account equals minus the trial balance's class-6 and -7 balances, account by account.
inline void agreesWithTrialBalance(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c);
    for (int year : {2023, 2024}) {
        reports::ProfitLossRequest r{QDate(year, 1, 1), QDate(year, 12, 1), 0};
        std::map<QString, double> pl;
        db::Recordset rows = reports::profitLossRows(c, r);
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            pl[rows["Rekeningnr"].toString()] += rows["Bedrag"].toDouble();
        reports::BalanceEngine e;
        e.mstrVanMaand = QStringLiteral("01-%1").arg(year);
        e.mstrTotMaand = QStringLiteral("12-%1").arg(year);
        e.mstrVanRekeningnr = "6";
        e.mstrTotRekeningnr = "7";
        e.Initialiseer(c);
        e.InlezenRekeningen(c);
        std::map<QString, double> tb;
        for (e.RsTmp.moveFirst(); !e.RsTmp.eof(); e.RsTmp.moveNext())
            tb[QString::number(e.RsTmp["Rekeningnr"].toDouble(), 'f', 0)] = -e.RsTmp["Saldo"].toDouble();
        EXPECT_EQ(pl, tb) << year;
    }
    // 2023: 700000 +50 (100 less a credit note of 50), 604000 -200, 610000 -100.
    reports::ProfitLossRequest r{QDate(2023, 1, 1), QDate(2023, 12, 1), 0};
    const reports::ConciseProfitLoss p = reports::conciseProfitLoss(reports::profitLossRows(c, r), 0, 0, 2);
    EXPECT_EQ(p.bedrag[1], 50);
    EXPECT_EQ(p.bedrag[3], -200);
    EXPECT_EQ(p.bedrag[6], -100);
    EXPECT_EQ(p.bedrag[20], -250);
    EXPECT_EQ(p.percent[20], -500);
}

} // namespace pltest
