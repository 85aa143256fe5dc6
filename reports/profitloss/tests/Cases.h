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
        // The sums per account the concise account reads give the same amounts.
        std::map<QString, double> sums;
        db::Recordset s = reports::profitLossSums(c, r);
        for (s.moveFirst(); !s.eof(); s.moveNext())
            sums[s["Rekeningnr"].toString()] += s["Bedrag"].toDouble();
        EXPECT_EQ(sums, pl) << year;
    }
    // 2023: 700000 +50 (100 less a credit note of 50), 604000 -200, 610000 -100.
    reports::ProfitLossRequest r{QDate(2023, 1, 1), QDate(2023, 12, 1), 0};
    const reports::ConciseProfitLoss p = reports::conciseProfitLoss(reports::profitLossRows(c, r), 0, 0, 2);
    EXPECT_EQ(p.bedrag[1], 50);
    EXPECT_EQ(p.bedrag[3], -200);
    EXPECT_EQ(p.bedrag[6], -100);
    EXPECT_EQ(p.bedrag[20], -250);
    EXPECT_EQ(p.percent[20], -500);
    const reports::ConciseProfitLoss q = reports::conciseProfitLoss(reports::profitLossSums(c, r), 0, 0, 2);
    EXPECT_EQ(q.bedrag, p.bedrag);
    EXPECT_EQ(q.percent, p.percent);
}

// Without journals "DOSK" and "DOSL" the account gives the figures it gave with them, their
// lines included.
inline void runsWithoutTheOpeningJournals(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c);
    auto figures = [&] {
        std::map<QString, double> out;
        for (int year : {2023, 2024}) {
            const reports::ProfitLossRequest r{QDate(year, 1, 1), QDate(year, 12, 1), 0};
            db::Recordset rows = reports::profitLossRows(c, r, true);
            for (rows.moveFirst(); !rows.eof(); rows.moveNext())
                out[QString::number(year) + rows["Rekeningnr"].toString()] += rows["Bedrag"].toDouble();
            db::Recordset s = reports::profitLossSums(c, r);
            for (s.moveFirst(); !s.eof(); s.moveNext())
                out[QStringLiteral("sum ") + QString::number(year) + s["Rekeningnr"].toString()] += s["Bedrag"].toDouble();
        }
        return out;
    };
    // An opening item of the "DOSK" journal on a revenue account counts like any sale.
    w.sale(kDOSK, "2023-03", 901, 40, {{A700000, 40}});
    const std::map<QString, double> with = figures();
    EXPECT_EQ(with.at("2023700000"), 50 + 40);
    c.execute(QStringLiteral("UPDATE Dagboeken SET Code = 'OK' WHERE Code = 'DOSK'"));
    c.execute(QStringLiteral("UPDATE Dagboeken SET Code = 'OL' WHERE Code = 'DOSL'"));
    EXPECT_EQ(figures(), with);
}

} // namespace pltest

#include "reports/profitloss/Barometer.h"

namespace pltest {

// Receivables, payables, the bank journal's latest balance and the transfers on 580000.
inline void barometer(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c);
    // A transfer from the bank to a second journal: two lines of opposite sign on 580000.
    const qint64 kas = w.ins(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES ('KAS', 'Kas', ?)"), {A570000});
    const qint64 st = w.statement(w.bank, "2024-05", 3, 779 - 50, 779);
    w.operation(st, -50, "R", A580000, -50);
    const qint64 st2 = w.statement(kas, "2024-05", 1, 50, 0);
    w.operation(st2, 50, "R", A580000, 75);        // not matched: the transfers show 25
    const reports::Barometer b = reports::computeBarometer(c, 6, 2);
    // Sales 121 - 60.5 + 1000 + 242 = 1302.5, paid 121 - 60.5 + 1000 = 1060.5; purchases 242 paid.
    EXPECT_DOUBLE_EQ(b.klanten, 242);
    EXPECT_DOUBLE_EQ(b.leveranciers, 0);
    QStringList journals;
    for (const auto& v : b.journals.clone().getRows())
        journals << QStringLiteral("%1 %2").arg(v[1].toString()).arg(v[2].toDouble());
    EXPECT_EQ(journals, QStringList({"BNK 729", "KAS 50"}));
    EXPECT_DOUBLE_EQ(b.subtotaal, 242 + 729 + 50);
    EXPECT_DOUBLE_EQ(b.geldbewegingen, 25);
    EXPECT_DOUBLE_EQ(b.totaal, 242 + 729 + 50 + 25);
    QStringList printed;
    for (const auto& v : reports::barometerPrintRows(b).getRows())
        printed << v[1].toString();
    EXPECT_EQ(printed, QStringList({"BNK", "KAS", "Tegoed van klanten :", "Te betalen aan leveranciers :", "Geldbewegingen :"}));
}

} // namespace pltest
