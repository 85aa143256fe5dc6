// 10,000 miscellaneous entries of two to six lines saved through the posting layer, beside bare
// SQL writes of the same rows (one transaction each) in the same run. Goals: the posting layer
// at most three times the bare writes ("ratio misc"), and its last 1,000 entries at most 1.5
// times its first 1,000 ("ratio misc last/first").
#include "core/Regional.h"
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    core::resetGlobals();
    core::SetRegionalFormats(QLocale(QLocale::Dutch, QLocale::Belgium));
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
                return 1;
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

    std::printf("posting layer %.0f ms (%d refused), bare writes %.0f ms\nratio misc %.2f\n", ours, refused, hand, ours / hand);
    std::printf("first 1000 %.0f ms, last 1000 %.0f ms\nratio misc last/first %.2f\n", first, last, last / first);
    return refused == 0 ? 0 : 1;
}
