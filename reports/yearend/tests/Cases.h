#pragma once
// Opening balance and year closing on the worked dossier, on either engine.
#include "../../ledger/tests/WorkedDossier.h"
#include "core/posting/Faults.h"
#include "core/posting/Session.h"
#include "reports/yearend/BeginBalans.h"
#include "reports/yearend/ExportJarvo.h"
#include "reports/yearend/YearClosing.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <cmath>
#include <map>

namespace yearendtest {

using namespace reporttest;

inline std::map<double, double> saldi(db::Recordset rs)
{
    std::map<double, double> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out[rs["Rekeningnr"].toDouble()] = rs["Saldo"].toDouble();
    return out;
}

// The three sources: the engine (classes 1 to 5), the open items on the collective accounts and
// the latest day balance on the bank account.
inline void beginBalans(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c);
    // A 2024 payment of an old invoice and a 2024 invoice change nothing of the 2023 figures.
    reports::BeginBalans b = reports::computeBeginBalans(c, 2024);
    ASSERT_EQ(b.status, reports::BeginBalansStatus::Ok);
    EXPECT_EQ(b.vorigBoekjaar, 2023);
    const std::map<double, double> expected = {{140000, -60.5}, {400000, 600}, {411000, 42}, {440000, 0},
                                               {451000, -10.5}, {550000, 179}};
    EXPECT_EQ(saldi(b.rows), expected);
}

// Accounts without a posting that year still carry their open items and bank balances; journals
// sharing an account add their balances; one without a statement keeps the engine's balance.
inline void beginBalansMended(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c, false);
    const qint64 kas2 = w.ins(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES ('BNK2', 'Bank 2', ?)"), {A550000});
    w.ins(QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES ('KAS', 'Kas', ?)"), {A570000});
    w.statement(w.bank, "2023-05", 1, 100, 0);
    w.statement(kas2, "2023-07", 1, 25.5, 0);
    w.sale(kDOSK, "2023-01", 1, 300, {});                   // an opening item: on no account of 2023
    w.ins(QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, LeveranciersID, Bedrag) VALUES (?, ?, 1, ?, 80)"),
          {kDOSL, w.month.value("2023-02"), w.leverancier});
    const qint64 e = w.entry("2023-03", 1);                  // the cash account's only booking
    w.misc(e, "D", 12, "R", A570000);
    w.misc(e, "C", 12, "R", A100000);
    reports::BeginBalans b = reports::computeBeginBalans(c, 2024);
    ASSERT_EQ(b.status, reports::BeginBalansStatus::Ok);
    const std::map<double, double> expected = {{100000, -12}, {400000, 300}, {440000, -80}, {550000, 125.5}, {570000, 12}};
    EXPECT_EQ(saldi(b.rows), expected);

    EXPECT_EQ(reports::computeBeginBalans(c, 2023).status, reports::BeginBalansStatus::FirstYear);
    w.ins(QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2025, 0)"));
    w.ins(QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2026, 0)"));
    EXPECT_EQ(reports::computeBeginBalans(c, 2026).status, reports::BeginBalansStatus::EmptyYear);
    c.execute(QStringLiteral("UPDATE Boekjaren SET Afgesloten = ? WHERE Boekjaar = 2023"), {c.dialect().trueValue()});
    EXPECT_EQ(reports::computeBeginBalans(c, 2024).status, reports::BeginBalansStatus::PreviousYearClosed);
}

// The old year's open items lose a payment by its date, not by its booking month: one of a bank
// statement or a miscellaneous entry dated 1 January of the new year stays open, one dated
// 31 December is taken off, whichever month either is booked in; a bank line's own date does
// not count, the statement's does.
inline void openItemsByPaymentDate(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c, false);
    const qint64 sale = w.sale(kVD, "2023-06", 7, 1210, {{A700000, 1000}, {A451000, 210}});
    const qint64 purchase = w.purchase("2023-06", 7, 605, {{A604000, 500}, {A411000, 105}});
    struct Payment {
        bool bank, sale;
        const char* booked;
        QDate dated, lineDated;       // the statement's or entry's date; the bank line's
        double bedrag;                // as stored: bank lines signed, miscellaneous lines on their side
        bool takenOff;
    };
    const QDate newYear(2024, 1, 1), oldYearsEnd(2023, 12, 31);
    const Payment payments[] = {
        {true, true, "2023-12", newYear, oldYearsEnd, 100, false},
        {true, true, "2024-01", oldYearsEnd, newYear, 200, true},
        {false, true, "2023-12", newYear, {}, 40, false},
        {false, true, "2024-01", oldYearsEnd, {}, 80, true},
        {true, false, "2023-12", newYear, oldYearsEnd, -50, false},
        {true, false, "2024-01", oldYearsEnd, newYear, -60, true},
        {false, false, "2023-12", newYear, {}, 70, false},
        {false, false, "2024-01", oldYearsEnd, {}, 90, true},
    };
    double klanten = 1210, leveranciers = 605;
    int nr = 10;
    for (const Payment& p : payments) {
        const qint64 doc = p.sale ? sale : purchase;
        const QString column = p.sale ? QStringLiteral("VerkoopboekMasterID") : QStringLiteral("InkoopboekMasterID");
        if (p.bank) {
            const qint64 st = w.statement(w.bank, QString::fromLatin1(p.booked), ++nr, 0, 0);
            c.execute(QStringLiteral("UPDATE FinancieelMaster SET Datum = ? WHERE FinancieelMasterID = ?"), {db::Value(p.dated), st});
            const qint64 sub = w.ins(QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)"), {st, p.bedrag});
            w.ins(QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, %1, Openstaand) "
                                 "VALUES (?, ?, ?, ?, ?, 0)").arg(column),
                  {sub, db::Value(p.lineDated), p.sale ? "K" : "L", p.bedrag, doc});
        } else {
            const qint64 e = w.entry(QString::fromLatin1(p.booked), ++nr);
            c.execute(QStringLiteral("UPDATE DiversDagboekMaster SET Datum = ? WHERE DiversDagboekMasterID = ?"), {db::Value(p.dated), e});
            w.misc(e, p.sale ? "C" : "D", p.bedrag, p.sale ? "K" : "L", doc);
        }
        if (p.takenOff)
            (p.sale ? klanten : leveranciers) -= std::abs(p.bedrag);
    }
    const reports::OpenItems open = reports::openItemsAt(c, QDate(2023, 12, 1));
    EXPECT_DOUBLE_EQ(open.klanten, klanten);
    EXPECT_DOUBLE_EQ(open.leveranciers, leveranciers);
    const reports::BeginBalans b = reports::computeBeginBalans(c, 2024);
    ASSERT_EQ(b.status, reports::BeginBalansStatus::Ok);
    const std::map<double, double> s = saldi(b.rows);
    EXPECT_DOUBLE_EQ(s.at(400000), klanten);
    EXPECT_DOUBLE_EQ(s.at(440000), -leveranciers);
}

inline QStringList tableCounts(db::Connection& c)
{
    QStringList out;
    for (const char* t : {"VerkoopboekMaster", "VerkoopboekDetail", "InkoopboekMaster", "InkoopboekDetail", "FinancieelMaster",
                          "FinancieelSubmaster", "FinancieelDetail", "DiversDagboekMaster", "DiversDagboekDetail"})
        out << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toLong());
    db::Recordset y = c.query(QStringLiteral("SELECT Boekjaar, Afgesloten FROM Boekjaren ORDER BY Boekjaar"));
    for (; !y.eof(); y.moveNext())
        out << QStringLiteral("%1 %2").arg(y["Boekjaar"].toInt()).arg(y["Afgesloten"].toBool() ? "Ja" : "-");
    return out;
}

// Two years, 2023 closed: the exact rows left; a failure at any step changes nothing.
inline void yearClosing(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    Worked w(c);
    // Settled by the cut-off, refunded in 2024: it stays whole.
    const qint64 s4 = w.sale(kVD, "2023-11", 4, 50, {{A700000, 50}});
    const qint64 st = w.statement(w.bank, "2023-11", 3, 229, 179);
    w.operation(st, 50, "K", s4, 50);
    const qint64 st2 = c.scalar(QStringLiteral("SELECT FinancieelMasterID FROM FinancieelMaster WHERE Uittrekselnr = 2")).toLong();
    w.operation(st2, -10, "K", s4, -10);
    w.statement(w.bank, "2023-01", 0, 0, 0);                // opening statements stay
    w.statement(w.bank, "2024-01", 0, 0, 0);
    // Without operations: the closed year's statement goes, the open year's waits for its own.
    const qint64 leeg23 = w.statement(w.bank, "2023-12", 4, 229, 229);
    const qint64 leeg24 = w.statement(w.bank, "2024-04", 3, 1000, 779);

    auto close = [&] {
        engine::PostingSession s(engine::DossierContext::fromProgramState());
        reports::AfsluitenBoekjaar(s, 2023, QDate(2023, 12, 1));
    };
    const QStringList before = tableCounts(c);
    for (const char* step : {reports::closingSteps::Verkoop, reports::closingSteps::Inkoop, reports::closingSteps::Financieel,
                             reports::closingSteps::Divers, reports::closingSteps::Boekjaren, engine::steps::Commit}) {
        engine::faults::Scoped f(QString::fromLatin1(step));
        EXPECT_THROW(close(), db::Error) << step;
        EXPECT_EQ(tableCounts(c), before) << step;
    }

    close();
    // Left: the opening item paid after the cut-off, S4 and the 2024 invoice with their lines;
    // statements 1, 2, 3, the empty one of 2024 and both statement 0; the 2024 entry.
    EXPECT_EQ(tableCounts(c), QStringList({"VerkoopboekMaster 3", "VerkoopboekDetail 3", "InkoopboekMaster 0", "InkoopboekDetail 0",
                                           "FinancieelMaster 6", "FinancieelSubmaster 4", "FinancieelDetail 4",
                                           "DiversDagboekMaster 1", "DiversDagboekDetail 2", "2023 Ja", "2024 -"}));
    db::Recordset left = c.query(QStringLiteral("SELECT VerkoopboekMasterID FROM VerkoopboekMaster ORDER BY VerkoopboekMasterID"));
    QVector<qint64> ids;
    for (; !left.eof(); left.moveNext())
        ids << left.value(0).toLong();
    EXPECT_EQ(ids, (QVector<qint64>{w.ok1, w.s3, s4}));
    const QString statement = QStringLiteral("SELECT COUNT(*) FROM FinancieelMaster WHERE FinancieelMasterID = ?");
    EXPECT_EQ(c.scalar(statement, {leeg23}).toLong(), 0);
    EXPECT_EQ(c.scalar(statement, {leeg24}).toLong(), 1);
    // No line refers to a purged document.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelDetail L LEFT JOIN VerkoopboekMaster M ON M.VerkoopboekMasterID = "
                                      "L.VerkoopboekMasterID WHERE L.VerkoopboekMasterID IS NOT NULL AND M.VerkoopboekMasterID IS NULL")).toLong(), 0);
}

// "JARVO.txt" of the worked year into `folder`: the accounts' lines byte for byte, CR LF,
// Windows-1252; an amount that does not fit refuses the export and the older file stays.
inline void exportJarvo(testsupport::Dossier& d, const QString& folder)
{
    d.activate();
    db::Connection c = d.connect();
    reporttest::Worked w(c);
    c.execute(QStringLiteral("UPDATE Rekeningen SET Omschrijving = ? WHERE RekeningenID = ?"), {QString::fromUtf8("Caf\u00e9"), qint64(reporttest::A140000)});
    EXPECT_EQ(reports::exportTrialBalance(c, 2023, reports::ExportLayout::Jarvo, folder, 6, true), "JARVO.txt");
    QFile f(QDir(folder).filePath(QStringLiteral("JARVO.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 10);   // nine accounts, then the last line end
    EXPECT_EQ(lines[0], QByteArray("140000                         60.50Caf\xe9" "                          \r"));
    EXPECT_EQ(lines[5], QByteArray("550000         179.00               Bank                          \r"));
    EXPECT_TRUE(lines[9].isEmpty());

    // An amount that does not fit: refused, the older file stays as it was.
    c.execute(QStringLiteral("UPDATE FinancieelSubmaster SET Bedrag = 1e13 WHERE Bedrag = 121"));
    EXPECT_THROW(reports::exportTrialBalance(c, 2023, reports::ExportLayout::Jarvo, folder, 6, true), db::Error);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

} // namespace yearendtest
