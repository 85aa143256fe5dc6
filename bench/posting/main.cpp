// 10,000 miscellaneous entries of two to six lines saved through the posting layer, beside bare
// SQL writes of the same rows (one transaction each) in the same run; then 10,000 mixed bank
// operations (invoice and purchase payments, advances on the suspense journals, account lines,
// a new statement every 20 operations) into one bank journal the same way. Goals: the posting
// layer at most three times the bare writes ("ratio misc", "ratio bank"), and its last 1,000 at
// most 1.5 times its first 1,000 ("ratio misc last/first", "ratio bank last/first").
// Each figure is one whole run, not the fastest of several: 10,000 saves are work enough for one
// timing, and a repetition would save into books the first run already grew, timing other work
// than the first (how the saves slow as the books grow is what last/first measures).
#include "bench/support/Goals.h"
#include "core/Regional.h"
#include "journals/financial/posting/tests/Books.h"
#include "journals/misc/posting/tests/Books.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace misctest;

namespace {

constexpr int kEntries = 10000;

// Entry i: n lines, the first n-1 debit on the costs account, the last credit on the turnover
// account, in month 2 to 12.
QVector<L> linesOf(const Books& b, int i, int& month)
{
    const int n = 2 + i % 5;
    month = 2 + i % 11;
    QVector<L> lines;
    double sum = 0;
    for (int k = 0; k < n - 1; ++k) {
        const double a = 10 + (i + k) % 90;
        sum += a;
        lines.push_back(L('R', b.kosten, 0, a, 0, QStringLiteral("610900")));
    }
    lines.push_back(L('R', b.omzet, 0, 0, sum, QStringLiteral("700900")));
    return lines;
}



bool miscBench(benchgoals::Goals& goals)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();

    QElapsedTimer t;
    t.start();
    double first = 0, before = 0;
    int refused = 0;
    for (int i = 0; i < kEntries; ++i) {
        int month = 0;
        const QVector<L> lines = linesOf(b, i, month);
        misc::Entry e = b.entry(lines, month, QString::number(i + 100));
        const misc::SaveResult r = misc::SaveEntry(ctx, e, b.ids);
        if (r.outcome != misc::Outcome::Saved) {
            for (const auto& m : r.meldingen)
                std::printf("refused: %s\n", qPrintable(m.text));
            if (++refused > 20)
                return false;
        }
        if (i == 999)
            first = t.nsecsElapsed() / 1e6;
        if (i == kEntries - 1001)
            before = t.nsecsElapsed() / 1e6;
    }
    const double ours = t.nsecsElapsed() / 1e6;
    const double last = ours - before;

    // The same rows written bare, each entry in its own transaction on a fresh connection.
    const qint64 maandRow = c.scalar(QStringLiteral("SELECT MIN(BoekmaandenID) FROM Boekmaanden WHERE BoekjarenID = ?"), {b.jaar}).toLong();
    t.restart();
    for (int i = 0; i < kEntries; ++i) {
        int month = 0;
        const QVector<L> lines = linesOf(b, i, month);
        db::Connection bare(core::g.gstrConnection);
        db::Transaction tr(bare);
        const qint64 id = bare.insertReturningKey(
            QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (?, ?, ?, ?)"),
            {Books::dd, maandRow + month - 1, db::Value(QDate(2024, month, 15)), 20000 + i});
        for (const L& l : lines)
            bare.execute(QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, "
                                        "RekeningenID) VALUES (?, 'R', ?, ?, ?)"),
                         {id, l.debet ? l.debet : l.credit, l.debet ? "D" : "C", l.id});
        tr.commit();
    }
    const double hand = t.nsecsElapsed() / 1e6;

    goals.holds("misc entries saved", refused == 0, QStringLiteral("%1 refused").arg(refused));
    goals.atMost("ratio misc", ours / hand, 3, "x", benchgoals::times(ours, hand, "bare writes"));
    goals.atMost("ratio misc last/first", last / first, 1.5, "x",
                 QStringLiteral("last 1000 %1 ms, first 1000 %2 ms").arg(last, 0, 'f', 0).arg(first, 0, 'f', 0));
    return true;
}

// 10,000 operations into one bank journal: each a new operation on the current statement, a
// new statement every 20; by turns a customer paying an invoice, the journal paying a
// supplier, an advance of a customer (a suspense document), an account line and an
// operation of two account lines.
constexpr int kOperations = 10000;
constexpr int kPerStatement = 20;

struct BankOp {
    int kind = 0;
    double amount = 0;
};

BankOp bankOp(int i)
{
    return {i % 5, 10 + (i * 7) % 90 + 0.25};
}

QDate statementDate(int k)
{
    return QDate(2024, 3, 11).addDays(k * 290 / (kOperations / kPerStatement));
}

bool bank(benchgoals::Goals& goals)
{
    testsupport::FileDossier d;
    db::Connection c = d.connect();
    const banktest::Books b(c);
    const engine::DossierContext ctx = b.context();
    const int t = c.dialect().trueValue();
    // The open documents the operations pay, one each.
    QVector<qint32> sales, purchases;
    {
        db::Transaction tr(c);
        for (int i = 0; i < kOperations / 5; ++i) {
            const double a = bankOp(5 * i).amount;
            sales << banktest::insert(c, QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, "
                                                        "KlantenID, Datum, Bedrag, Soort, DocumentTypesID, Openstaand, VoorschotFactuur) "
                                                        "VALUES (1, ?, ?, ?, ?, ?, 'F', 1, ?, 0)"),
                                      {b.months[0].BoekmaandenID, 100 + i, b.klant, db::Value(QDate(2024, 1, 5)), a, t});
            const double p = bankOp(5 * i + 1).amount;
            purchases << banktest::insert(c, QStringLiteral("INSERT INTO InkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, "
                                                            "LeveranciersID, Datum, Bedrag, Soort, DocumentTypesID, Openstaand) "
                                                            "VALUES (2, ?, ?, ?, ?, ?, 'F', 1, ?)"),
                                          {b.months[0].BoekmaandenID, 100 + i, b.leverancier, db::Value(QDate(2024, 1, 5)), p, t});
        }
        tr.commit();
    }
    auto monthOf = [&](const QDate& d) { return b.months[d.month() - 1]; };
    auto regels = [&](int i) {
        const BankOp op = bankOp(i);
        financial::Regels r;
        switch (op.kind) {
        case 0: r << b.K(sales[i / 5], op.amount, false); break;
        case 1: r << b.L(purchases[i / 5], -op.amount, false); break;
        case 2: r << b.K(std::nullopt, op.amount, true, QStringLiteral("voorschot %1").arg(i)); break;
        case 3: r << b.Rk(b.opzet.r657.id, -op.amount); break;
        default: r << b.Rk(b.opzet.r657.id, -op.amount) << b.Rk(b.opzet.r757.id, op.amount / 2); break;
        }
        for (financial::Regel& x : r)
            x.datum = statementDate(i / kPerStatement);
        return r;
    };

    QElapsedTimer timer;
    timer.start();
    double first = 0, before = 0, saldo = 1000;
    int refused = 0;
    qint32 statement = 0;
    for (int i = 0; i < kOperations; ++i) {
        const int k = i / kPerStatement;
        const QDate day = statementDate(k);
        financial::Regels r = regels(i);
        financial::Verrichting v = b.operation(QString(), r, 0, i % kPerStatement == 0 ? 0 : statement);
        v.datum = v.datumDetail = day.toString(QStringLiteral("dd-MM-yyyy"));
        v.uittrekselnr = QString::number(k + 2);
        v.boekmaand = monthOf(day).Boekmaand;
        v.boekmaandenID = monthOf(day).BoekmaandenID;
        v.dagsaldo = saldo;
        const financial::SaveResult res = financial::SaveOperation(ctx, b.opzet, v);
        if (!res.saved()) {
            for (const auto& m : res.meldingen)
                std::printf("refused: %s\n", qPrintable(m.text));
            if (++refused > 20)
                return false;
            continue;
        }
        statement = res.financieelMasterID;
        saldo += financial::SumTegenboekingen(r);
        if (i == 999)
            first = timer.nsecsElapsed() / 1e6;
        if (i == kOperations - 1001)
            before = timer.nsecsElapsed() / 1e6;
    }
    const double ours = timer.nsecsElapsed() / 1e6;
    const double last = ours - before;

    // The same rows written bare, each operation in its own transaction on a fresh connection:
    // statement, operation, lines, the paid document's flag, the party's balance, the suspense
    // document of an advance and the statement's day balance.
    const qint32 bare = banktest::insert(c, QStringLiteral("INSERT INTO Dagboeken (Code, Omschrijving, RekeningenID) VALUES ('BN2', 'Bank', 18)"));
    timer.restart();
    saldo = 1000;
    for (int i = 0; i < kOperations; ++i) {
        const int k = i / kPerStatement;
        const QDate day = statementDate(k);
        const financial::Regels r = regels(i);
        const double sum = financial::SumTegenboekingen(r);
        saldo += sum;
        db::Connection w(core::g.gstrConnection);
        db::Transaction tr(w);
        if (i % kPerStatement == 0)
            statement = qint32(w.insertReturningKey(QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Datum, "
                                                                   "Uittrekselnr, Dagsaldo) VALUES (?, ?, ?, ?, ?)"),
                                                    {bare, monthOf(day).BoekmaandenID, db::Value(day), k + 2, saldo}));
        else
            w.execute(QStringLiteral("UPDATE FinancieelMaster SET Dagsaldo = ? WHERE FinancieelMasterID = ?"), {saldo, statement});
        const qint64 op = w.insertReturningKey(QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, ?)"),
                                               {statement, sum});
        for (const financial::Regel& x : r) {
            db::Value doc = x.verkoopboekMasterID ? db::Value(*x.verkoopboekMasterID) : db::Value::null();
            if (x.categorie == QLatin1String("K") && !x.verkoopboekMasterID)
                doc = w.insertReturningKey(QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, "
                                                          "KlantenID, Datum, Bedrag, Soort, Openstaand, Info) VALUES (?, ?, ?, ?, ?, ?, 'F', ?, ?)"),
                                           {b.opzet.dwrk, monthOf(day).BoekmaandenID, 50000 + i, b.klant, db::Value(day), 0.0, t, x.info});
            w.execute(QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, RekeningenID, "
                                     "VerkoopboekMasterID, InkoopboekMasterID, Openstaand, Info) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {op, db::Value(day), x.categorie, x.bedrag,
                       x.categorie == QLatin1String("R") ? db::Value(x.id) : db::Value::null(), doc,
                       x.inkoopboekMasterID ? db::Value(*x.inkoopboekMasterID) : db::Value::null(), x.openstaand ? t : 0, x.info});
            if (x.verkoopboekMasterID)
                w.execute(QStringLiteral("UPDATE VerkoopboekMaster SET Openstaand = 0 WHERE VerkoopboekMasterID = ?"), {*x.verkoopboekMasterID});
            if (x.inkoopboekMasterID)
                w.execute(QStringLiteral("UPDATE InkoopboekMaster SET Openstaand = 0 WHERE InkoopboekMasterID = ?"), {*x.inkoopboekMasterID});
            if (x.categorie == QLatin1String("K"))
                w.execute(QStringLiteral("UPDATE Klanten SET Saldo = Saldo - ? WHERE KlantenID = ?"), {x.bedrag, x.id});
            if (x.categorie == QLatin1String("L"))
                w.execute(QStringLiteral("UPDATE Leveranciers SET Saldo = Saldo + ? WHERE LeveranciersID = ?"), {x.bedrag, x.id});
        }
        tr.commit();
    }
    const double hand = timer.nsecsElapsed() / 1e6;

    goals.holds("bank operations saved", refused == 0, QStringLiteral("%1 refused").arg(refused));
    goals.atMost("ratio bank", ours / hand, 3, "x", benchgoals::times(ours, hand, "bare writes"));
    goals.atMost("ratio bank last/first", last / first, 1.5, "x",
                 QStringLiteral("last 1000 %1 ms, first 1000 %2 ms").arg(last, 0, 'f', 0).arg(first, 0, 'f', 0));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    core::resetGlobals();
    core::SetRegionalFormats();
    benchgoals::Goals goals;
    if (!miscBench(goals))
        goals.holds("misc entries saved", false, QStringLiteral("more than 20 refused"));
    core::resetGlobals();
    core::SetRegionalFormats();
    if (!bank(goals))
        goals.holds("bank operations saved", false, QStringLiteral("more than 20 refused"));
    return goals.exit();
}

