#pragma once
#include "../../ledger/tests/WorkedDossier.h"
#include "reports/ledger/BalanceEngine.h"
#include "reports/ledger/PostingQuery.h"
#include "platform/report/Report.h"
#include "reportdefs/crResultatenrekening.h"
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

// Per account, the rows' amounts added up.
inline std::map<QString, double> perAccount(const db::Recordset& rows)
{
    std::map<QString, double> out;
    for (const auto& v : rows.clone().getRows(-1, {"Rekeningnr", "Bedrag"}))
        out[v[0].toString()] += v[1].toDouble();
    return out;
}

// November 2023 to February 2024 across two years, with a cost centre on some lines: a
// miscellaneous debit on revenue, a credit on a cost, a purchase credit note, an entry mixing
// class 5 with class 7, lines outside the period.
inline void edges(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c, false);
    const qint64 kp1 = w.ins(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('KP1', 'Winkel')"));
    const qint64 kp2 = w.ins(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('KP2', 'Atelier')"));
    auto centre = [&](const char* table, const char* master, qint64 id, qint64 account, qint64 kp) {
        c.execute(QStringLiteral("UPDATE %1 SET KostenplaatsenID = ? WHERE %2 = ? AND RekeningenID = ?").arg(table, master), {kp, id, account});
    };
    centre("VerkoopboekDetail", "VerkoopboekMasterID", w.sale(kVD, "2023-11", 1, 363, {{A700000, 300}, {A451000, 63}}), A700000, kp1);
    centre("InkoopboekDetail", "InkoopboekMasterID", w.purchase("2024-02", 1, 96.8, {{A604000, 80}, {A411000, 16.8}}), A604000, kp1);
    centre("InkoopboekDetail", "InkoopboekMasterID", w.purchase("2024-02", 2, -36.3, {{A604000, -30}, {A411000, -6.3}}), A604000, kp2);
    const qint64 e = w.entry("2024-01", 1);
    w.misc(e, "D", 25, "R", A700000);
    w.misc(e, "C", 25, "R", A550000);
    w.misc(e, "C", 15, "R", A610000);
    w.misc(e, "D", 15, "R", A550000);
    c.execute(QStringLiteral("UPDATE DiversDagboekDetail SET KostenplaatsenID = ? WHERE RekeningenID = ?"), {kp1, A700000});
    c.execute(QStringLiteral("UPDATE DiversDagboekDetail SET KostenplaatsenID = ? WHERE RekeningenID = ?"), {kp2, A610000});
    const qint64 st = w.statement(w.bank, "2023-12", 1, -40, 0);
    w.operation(st, -40, "R", A610000, -40);
    c.execute(QStringLiteral("UPDATE FinancieelDetail SET KostenplaatsenID = ?"), {kp1});
    w.sale(kVD, "2023-10", 2, 7, {{A700000, 7}});
    w.sale(kVD, "2024-03", 3, 1000, {{A700000, 1000}});

    const qint64 accounts = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Rekeningen WHERE Rekeningnr >= '6' AND Rekeningnr < '8'")).toLong();
    ASSERT_GT(accounts, 3);
    struct Case {
        const char* name;
        QDate van, tot;
        qint64 kp;
        std::map<QString, double> figures;
    };
    const Case cases[] = {
        {"every line of both years", QDate(2023, 11, 1), QDate(2024, 2, 1), 0, {{"700000", 275}, {"604000", -50}, {"610000", -25}}},
        {"the first cost centre", QDate(2023, 11, 1), QDate(2024, 2, 1), kp1, {{"700000", 275}, {"604000", -80}, {"610000", -40}}},
        {"the second cost centre", QDate(2023, 11, 1), QDate(2024, 2, 1), kp2, {{"604000", 30}, {"610000", 15}}},
        {"one month of the second year", QDate(2024, 1, 1), QDate(2024, 1, 1), 0, {{"700000", -25}, {"610000", 15}}},
        {"the to-month before the from-month", QDate(2024, 2, 1), QDate(2023, 11, 1), 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const reports::ProfitLossRequest r{k.van, k.tot, k.kp};
        EXPECT_EQ(perAccount(reports::profitLossRows(c, r)), k.figures);
        EXPECT_EQ(perAccount(reports::profitLossSums(c, r)), k.figures);
        // The zero rows list every account of classes 6 and 7 whatever the cost centre.
        std::map<QString, double> withZeros = perAccount(reports::profitLossRows(c, r, true));
        EXPECT_EQ(qint64(withZeros.size()), accounts);
        for (auto& [nr, b] : withZeros)
            EXPECT_EQ(b, k.figures.count(nr) ? k.figures.at(nr) : 0.0) << nr.toStdString();
    }
    const reports::ConciseProfitLoss p = reports::conciseProfitLoss(reports::profitLossSums(c, {QDate(2023, 11, 1), QDate(2024, 2, 1), 0}), 0, 0, 2);
    EXPECT_EQ(p.bedrag[1], 275);
    EXPECT_EQ(p.bedrag[3], -50);
    EXPECT_EQ(p.bedrag[6], -25);
    EXPECT_EQ(p.bedrag[20], 200);
}


// The accounts in the order of their numbers, each account's rows together, on either engine:
// numbers with a dash, a lower-case and an upper-case letter, one a prefix of another.
inline void accountOrder(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c, false);
    auto account = [&](const char* nr) {
        return w.ins(QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES (?, ?)"),
                     {QString::fromUtf8(nr), QStringLiteral("Rekening %1").arg(QString::fromUtf8(nr))});
    };
    const qint64 dash = account("6-9000"), lower = account("60000a"), upper = account("60000B"), seven = account("7");
    w.purchase("2023-02", 1, 60, {{upper, 11}, {A604000, 13}, {dash, 17}, {A610000, 19}});
    w.purchase("2023-05", 2, 23, {{lower, 23}, {upper, 29}});
    w.sale(kVD, "2023-03", 1, 31, {{A700000, 31}, {seven, 37}});
    w.sale(kVD, "2023-07", 2, 41, {{seven, 41}, {A700000, 43}});
    const reports::ProfitLossRequest r{QDate(2023, 1, 1), QDate(2023, 12, 1), 0};
    db::Recordset rows = reports::profitLossRows(c, r);
    QStringList order;
    std::map<QString, double> figures;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString nr = rows["Rekeningnr"].toString();
        if (order.isEmpty() || order.back() != nr)
            order << nr;
        figures[nr] += rows["Bedrag"].toDouble();
    }
    EXPECT_EQ(order, QStringList({"6-9000", "60000a", "60000B", "604000", "610000", "7", "700000"}));
    const std::map<QString, double> expected = {{"6-9000", -17}, {"60000a", -23}, {"60000B", -40}, {"604000", -13},
                                                {"610000", -19}, {"7", 78}, {"700000", 74}};
    EXPECT_EQ(figures, expected);
    EXPECT_EQ(perAccount(reports::profitLossSums(c, r)), expected);
}

} // namespace pltest

#include "reports/profitloss/Barometer.h"
#include "reports/profitloss/FrmFinancieleBarometer.h"
#include "reports/profitloss/FrmResultatenrekening.h"
#include "tests/support/PdfText.h"

#include <QRegularExpression>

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


// No documents and no journal of key 9 or more; then a journal without statements, two
// statements on one date, the transfers account at both lengths and the roundings, with a
// currency of no decimals.
inline void barometerEdges(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    ASSERT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Dagboeken WHERE DagboekenID >= 9")).toLong(), 0);
    const reports::Barometer empty = reports::computeBarometer(c, 6, 2);
    EXPECT_EQ(empty.klanten, 0);
    EXPECT_EQ(empty.leveranciers, 0);
    EXPECT_EQ(empty.journals.recordCount(), 0);
    EXPECT_EQ(empty.subtotaal, 0);
    EXPECT_EQ(empty.totaal, 0);

    Worked w(c, false);
    const qint64 kas = w.ins(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES ('KAS', 'Kas', ?)"), {A570000});
    ASSERT_GE(w.bank, 9);
    ASSERT_GT(kas, w.bank);
    // Halves at the third decimal: to the even cent, not to the currency's whole units.
    w.sale(kVD, "2024-01", 1, 100.125, {{A700000, 100.125}});
    w.purchase("2024-01", 1, 50.375, {{A604000, 50.375}});
    const qint64 a8 = w.ins(QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving) VALUES ('58000000', 'Interne overboekingen')"));
    w.statement(w.bank, "2024-04", 6, 900, 0);                 // later number, earlier date
    const qint64 late = w.statement(w.bank, "2024-05", 5, 500, 900);
    const qint64 lower = w.statement(w.bank, "2024-05", 4, 300, 900);
    w.operation(late, 7, "R", A580000, 7);
    w.operation(late, 0.6, "R", a8, 0.6);
    w.operation(lower, 0.6, "R", a8, 0.6);
    const qint64 e = w.entry("2024-05", 1);                    // the miscellaneous journal is not read
    w.misc(e, "C", 11, "R", A580000);
    w.misc(e, "D", 11, "R", A550000);

    struct Case {
        int length;
        double geldbewegingen;
    };
    for (const Case k : {Case{6, 7}, Case{8, 2}}) {              // 0.6 then 1.6: 1 then 2, not 1.2 to 1
        SCOPED_TRACE(k.length);
        const reports::Barometer b = reports::computeBarometer(c, k.length, 0);
        EXPECT_DOUBLE_EQ(b.klanten, 100.12);
        EXPECT_DOUBLE_EQ(b.leveranciers, -50.38);
        QStringList journals;
        for (const auto& v : b.journals.clone().getRows())
            journals << QStringLiteral("%1 %2").arg(v[1].toString()).arg(v[2].toDouble());
        EXPECT_EQ(journals, QStringList({"BNK 500", "KAS 0"}));
        EXPECT_DOUBLE_EQ(b.subtotaal, 100.12 - 50.38 + 500);
        EXPECT_DOUBLE_EQ(b.geldbewegingen, k.geldbewegingen);
        EXPECT_DOUBLE_EQ(b.totaal, 100.12 - 50.38 + 500 + k.geldbewegingen);
    }
}


// What users type reaches the three printouts as typed: the dossier name, a cost centre and an
// account description with quotes, "&", "<" and accents; a large, a negative and a zero amount.
inline void printoutsShowWhatWasTyped(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c, false);
    const QString naam = QStringLiteral("Bakkerij \"De Zon\" & Zonen <BV>");
    core::g.gstrDossiernaam = naam;
    const QString centrum = QString::fromUtf8("Caf\u00e9 & Co <A>");
    const qint64 kp = w.ins(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES ('K&1', ?)"), {centrum});
    const QString rekening = QString::fromUtf8("Verkopen & diensten <Belgi\u00eb>");
    c.execute(QStringLiteral("UPDATE Rekeningen SET Omschrijving = ? WHERE RekeningenID = ?"), {rekening, A700000});
    w.sale(kVD, "2024-03", 1, 123456789012.34, {{A700000, 123456789012.34}});
    const qint64 st = w.statement(w.bank, "2024-03", 1, -15, 0);
    w.operation(st, -15, "R", A610000, -15);
    c.execute(QStringLiteral("UPDATE VerkoopboekDetail SET KostenplaatsenID = ?"), {kp});
    c.execute(QStringLiteral("UPDATE FinancieelDetail SET KostenplaatsenID = ?"), {kp});
    const reports::ProfitLossRequest r{QDate(2024, 3, 1), QDate(2024, 3, 1), kp};
    const reports::ProfitLossHeading h{r.vanMaand, r.totMaand, kp, true};

    // A print window as it opens, and its page.
    auto text = [](::report::ReportWindow* w) -> std::optional<QString> {
        if (!w)
            return QString();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->activate();
        return w->Report ? testsupport::pdfText(*w->Report) : QString();
    };
    // The cost centre's code, two blanks and its description (read back with one or more).
    const QRegularExpression kop(QStringLiteral("K&1 +") + QRegularExpression::escape(centrum));
    auto holds = [&](const std::optional<QString>& page, const QStringList& texts, int dates) {
        for (const QString& t : texts)
            EXPECT_TRUE(page->contains(t)) << t.toStdString() << "\n" << page->toStdString();
        EXPECT_FALSE(page->contains(QStringLiteral("-0,00"))) << page->toStdString();
        EXPECT_FALSE(page->contains(QChar(0x2026))) << "cut\n" << page->toStdString();
        EXPECT_EQ(page->count(QStringLiteral("Afgedrukt op")), dates) << page->toStdString();
    };

    reports::FrmResultatenrekening1 concise;
    concise.request = r;
    concise.heading = h;
    concise.activate();
    std::unique_ptr<reports::FrmResultatenrekening3> print(concise.MnuAfdrukken_Click());
    ASSERT_TRUE(print);
    const std::optional<QString> page = text(print.get());
    if (!page)
        GTEST_SKIP() << "pdftotext not installed";
    // Line 1 the sale, line 6 the cost, line 20 the result; line 2 and every percentage of
    // the cost 0.
    holds(page, {naam, QStringLiteral("03-2024"), QStringLiteral("123456789012,34"), QStringLiteral("-15,00"),
                 QStringLiteral("123456788997,34"), QStringLiteral("100,00"), QStringLiteral("0,00")}, 1);
    EXPECT_TRUE(page->contains(kop)) << page->toStdString();

    // Without the print date, on both; without a cost centre the heading says so.
    reports::FrmResultatenrekening3 undated;
    undated.heading = h;
    undated.heading.mblnDatum = false;
    undated.heading.mlngKostenplaatsenID = 0;
    undated.figures = print->figures;
    holds(text(&undated), {naam, QStringLiteral("123456788997,34"), QStringLiteral("Alle kostenplaatsen")}, 0);

    reports::FrmResultatenrekening2 full;
    full.request = r;
    full.heading = h;
    full.heading.mblnDatum = false;
    const std::optional<QString> report = text(&full);
    ASSERT_TRUE(report);
    holds(report, {naam, rekening, QStringLiteral("123.456.789.012,34"), QStringLiteral("-15,00"), QStringLiteral("123.456.788.997,34")}, 0);
    EXPECT_TRUE(report->contains(kop)) << report->toStdString();

    reports::FrmFinancieleBarometer barometer;
    barometer.activate();
    std::unique_ptr<reports::FrmFinancieleBarometer1> shown(barometer.MnuAfdrukken_Click());
    ASSERT_TRUE(shown);
    const std::optional<QString> sheet = text(shown.get());
    ASSERT_TRUE(sheet);
    // Owed by the customer, the bank's balance, nothing to pay and no transfers.
    holds(sheet, {naam, QStringLiteral("Tegoed van klanten :"), QStringLiteral("123.456.789.012,34"), QStringLiteral("-15,00"),
                  QStringLiteral("Te betalen aan leveranciers :"), QStringLiteral("Geldbewegingen :"), QStringLiteral("0,00"),
                  QStringLiteral("123.456.788.997,34")}, 1);
}

// The full account printed from its sums per account reads as printed from every journal line,
// with several lines on one account whose amounts a double does not add up exactly, a cost
// centre and the zero rows.
inline void fullPrintoutAsFromEveryLine(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c);
    const qint64 e = w.entry("2023-06", 7);
    for (double part : {0.1, 0.2, 0.3, 25.41})
        w.misc(e, "C", part, "R", A700000);
    w.misc(e, "D", 26.01, "R", A610000);
    // The rows as they were read before: a row per line of the profit-and-loss filter.
    auto everyLine = [&](const reports::ProfitLossRequest& r, bool nultotalen) {
        reports::PostingFilter f;
        f.vanMaand = r.vanMaand;
        f.totMaand = QDate(r.totMaand.year(), r.totMaand.month(), 1).addMonths(1).addDays(-1);
        f.vanRekeningnr = QStringLiteral("6");
        f.totRekeningnr = QStringLiteral("799999999");
        f.kostenplaatsenID = r.kostenplaatsenID;
        f.onlyKinds = {reports::PostingKind::SalesLine, reports::PostingKind::PurchaseLine, reports::PostingKind::BankOnAccount,
                       reports::PostingKind::MiscOnAccount};
        db::Recordset t = reports::profitLossRows(c, {QDate(1990, 1, 1), QDate(1990, 1, 1), 0}, nultotalen);   // zero rows alone
        const reports::SqlText q = reports::postingRowsQuery(c.dialect(), f);
        for (const auto& v : c.query(q.sql, q.params).getRows(-1, {"Rekeningnr", "Omschrijving", "Groep", "RekeningGroepenOmschrijving",
                                                                   "Subgroep", "RekeningSubgroepenOmschrijving", "Debet", "Credit"})) {
            t.addNew();
            t.setValue("Rekeningnr", v[0]);
            t.setValue("Bedrag", v[7].toDouble() - v[6].toDouble());
            t.setValue("RekeningenOmschrijving", v[1]);
            t.setValue("Groep", v[2].toString());
            t.setValue("GroepOmschrijving", v[3].toString());
            t.setValue("Subgroep", v[4].toString());
            t.setValue("SubgroepOmschrijving", v[5].toString());
            t.update();
        }
        t.setSort(QStringLiteral("Rekeningnr"));
        return t;
    };
    auto printed = [](const db::Recordset& rows) {
        report::Report r(reportdefs::crResultatenrekening());
        r.SetDataSource(rows);
        return r.toPlainText();
    };
    for (const bool nultotalen : {false, true})
        for (const reports::ProfitLossRequest& r : {reports::ProfitLossRequest{QDate(2023, 1, 1), QDate(2023, 12, 1), 0},
                                                    reports::ProfitLossRequest{QDate(2023, 6, 1), QDate(2024, 3, 1), 0}}) {
            SCOPED_TRACE(nultotalen);
            const db::Recordset sums = reports::profitLossRows(c, r, nultotalen);
            const QString text = printed(sums);
            EXPECT_TRUE(text.contains(QStringLiteral("700000"))) << text.toStdString();
            EXPECT_EQ(text.toStdString(), printed(everyLine(r, nultotalen)).toStdString());
        }
}

} // namespace pltest
