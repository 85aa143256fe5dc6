// 10,000 miscellaneous entries of two to six lines saved through the posting layer, then 10,000
// mixed bank operations (invoice and purchase payments, advances on the suspense journals,
// account lines, a new statement every 20) into one bank journal. Each save is timed alone, in
// the thread's processor time, and a figure compares typical saves: each kind of save (an
// entry's number of lines; a bank kind, and the operation that opens a statement) at its median,
// weighted by its share. A load spike moves a few saves, not a median, and one kind slowing
// shows though it is not the middle one. The two sides of a figure are timed in turn, save by
// save, each in a dossier of its own, so that the machine's load of the moment weighs on both:
// - "ratio misc" (at most 2.7x), "ratio bank" (at most 1.8x): the 10,000 saves against bare SQL
//   writes of the same rows (one transaction each, on a fresh connection) into books that grow in
//   step: what the layer's checks and bookkeeping cost beside the rows themselves (1.82x and
//   1.20x at load 12-19; each goal about 1.5x, where a save doing its work twice misses).
// - "ratio misc last/first", "ratio bank last/first" (at most 1.5x): the last 1,000 saves against
//   the first 1,000 into fresh books, each made beside one of the last: a save must not slow as
//   the books grow (the grown books' own first 1,000 were saved minutes earlier, under another
//   load).
// - What the layout's references cost, each figure against the same work on a dossier whose
//   relations of the references' step are dropped (the floor), the two sides in turn:
//   "relations: bulk of sales lines" (at most 1.3x): 100,000 sales lines written in one
//   transaction through the data layer, each naming its document, an account, a VAT rate row and
//   a cost centre, in processor time, five rounds on fresh dossiers: the relations add three
//   look-ups of a small table's key per line beside the line's four b-tree inserts and its
//   statement (1.07-1.12x at load 2-6); a line written twice, or a look-up costing an insert,
//   misses. "relations: server bulk of sales lines" (at most 1.5x): 20,000 of those lines on a
//   server dossier, in wall-clock time (the checks are the server's work), seven rounds (of
//   three, whose rounds spread 1.1-1.8x, the median reached 1.50x once): each line's round trip
//   and insert beside the server's three look-ups, each a query of its own that takes the named
//   row's key share lock (1.13-1.30x). "relations: misc entry save" (at most
//   1.15x): 2,000 entries saved through the posting layer on each side, the typical save's
//   processor time: a look-up per row an entry names, beside its reads, checks and writes
//   (1.03-1.04x).
// Usage: bench_posting [--relations] [--file-only] (--relations: what the references cost, alone;
// --file-only: not on the server).
#include "bench/support/Goals.h"
#include "bench/support/Spread.h"
#include "bench/support/Timing.h"
#include "core/Regional.h"
#include "journals/financial/posting/tests/Books.h"
#include "journals/misc/posting/tests/Books.h"
#include "tests/support/OlderDossier.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

using namespace misctest;

namespace {

constexpr int kEntries = 10000;
constexpr int kWindow = 1000;

// Each save's processor time and its kind: saves of one kind do the same work.
struct Saves {
    std::vector<double> ms;
    std::vector<int> kinds;
    void time(int kind, const std::function<void()>& save)
    {
        kinds.push_back(kind);
        ms.push_back(benchgoals::cpuMsOf(save));
    }
};

// The typical save among saves [from, to): each kind's quartiles, weighted by its share.
struct Typical {
    double q1 = 0, median = 0, q3 = 0;
};

Typical typicalOf(const Saves& s, int from, int to)
{
    std::map<int, std::vector<double>> byKind;
    for (int i = from; i < to; ++i)
        byKind[s.kinds[size_t(i)]].push_back(s.ms[size_t(i)]);
    Typical t;
    for (auto& [kind, v] : byKind) {
        std::sort(v.begin(), v.end());
        const double share = double(v.size()) / (to - from);
        t.q1 += share * v[v.size() / 4];
        t.median += share * v[v.size() / 2];
        t.q3 += share * v[v.size() * 3 / 4];
    }
    return t;
}

QString typicalText(const char* name, const Typical& t)
{
    using benchgoals::duration;
    return QStringLiteral("%1 %2 (quartiles %3..%4)").arg(QLatin1String(name), duration(t.median), duration(t.q1), duration(t.q3));
}

bool typicalRatio(benchgoals::Goals& goals, const QByteArray& what, const Typical& ours, const Typical& base, double limit,
                  const char* oursName, const char* baseName)
{
    return goals.atMost(what, ours.median / base.median, limit, "x",
                        typicalText(oursName, ours) + QStringLiteral(", ") + typicalText(baseName, base));
}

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

// A dossier of its own with the miscellaneous books; its context is taken while it is the
// dossier the program points at.
struct MiscBooks {
    testsupport::FileDossier d;
    db::Connection c{d.connect()};
    Books b{c};
    engine::DossierContext ctx{b.context()};
    qint64 maandRow = c.scalar(QStringLiteral("SELECT MIN(BoekmaandenID) FROM Boekmaanden WHERE BoekjarenID = ?"), {b.jaar}).toLong();
    int refused = 0;

    void save(int i, Saves& into)
    {
        int month = 0;
        const QVector<L> lines = linesOf(b, i, month);
        misc::Entry e = b.entry(lines, month, QString::number(i + 100));
        misc::SaveResult r;
        into.time(int(lines.size()), [&] { r = misc::SaveEntry(ctx, e, b.ids); });
        if (r.outcome != misc::Outcome::Saved) {
            for (const auto& m : r.meldingen)
                std::printf("refused: %s\n", qPrintable(m.text));
            ++refused;
        }
    }

    // The same rows written bare, in one transaction on a fresh connection.
    void write(int i, Saves& into)
    {
        int month = 0;
        const QVector<L> lines = linesOf(b, i, month);
        into.time(int(lines.size()), [&] {
            db::Connection w(ctx.connectionString);
            db::Transaction tr(w);
            const qint64 id = w.insertReturningKey(
                QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (?, ?, ?, ?)"),
                {Books::dd, maandRow + month - 1, db::Value(QDate(2024, month, 15)), i + 100});
            for (const L& l : lines)
                w.execute(QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, "
                                         "RekeningenID) VALUES (?, 'R', ?, ?, ?)"),
                          {id, l.debet ? l.debet : l.credit, l.debet ? "D" : "C", l.id});
            tr.commit();
        });
    }
};

// The saves into the grown books, beside bare writes into books of their own and, for the last
// 1,000, beside the first 1,000 into fresh books.
template <class B>
bool timeInTurn(benchgoals::Goals& goals, const char* name, int count, const char* savedGoal, double limit)
{
    B grown, bare, fresh;
    Saves ours, bareSaves, first;
    for (int i = 0; i < count; ++i) {
        if (i >= count - kWindow)
            fresh.save(i - (count - kWindow), first);
        grown.save(i, ours);
        bare.write(i, bareSaves);
        if (grown.refused + fresh.refused > 20)
            return false;
    }
    const int refused = grown.refused + fresh.refused;
    goals.holds(savedGoal, refused == 0, QStringLiteral("%1 refused").arg(refused));
    typicalRatio(goals, QByteArray("ratio ") + name, typicalOf(ours, 0, count), typicalOf(bareSaves, 0, count), limit, "save",
                 "bare write");
    typicalRatio(goals, QByteArray("ratio ") + name + " last/first", typicalOf(ours, count - kWindow, count),
                 typicalOf(first, 0, kWindow), 1.5, "last 1000", "first 1000");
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

// A statement's first operation also makes the statement: a kind of its own.
int kindOf(int i)
{
    return i % kPerStatement == 0 ? 5 : bankOp(i).kind;
}

QDate statementDate(int k)
{
    return QDate(2024, 3, 11).addDays(k * 290 / (kOperations / kPerStatement));
}

// A dossier of its own with the bank books and the open documents the operations pay, one
// each.
struct BankBooks {
    testsupport::FileDossier d;
    db::Connection c{d.connect()};
    banktest::Books b{c};
    engine::DossierContext ctx{b.context()};
    int t = c.dialect().trueValue();
    QVector<qint32> sales, purchases;
    qint32 statement = 0;
    double saldo = 1000;
    int refused = 0;

    BankBooks()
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

    core::BoekmaandRij monthOf(const QDate& day) const { return b.months[day.month() - 1]; }

    financial::Regels regels(int i) const
    {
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
    }

    void save(int i, Saves& into)
    {
        const int k = i / kPerStatement;
        const QDate day = statementDate(k);
        financial::Regels r = regels(i);
        financial::Verrichting v = b.operation(QString(), r, 0, i % kPerStatement == 0 ? 0 : statement);
        v.datum = v.datumDetail = day.toString(QStringLiteral("dd-MM-yyyy"));
        v.uittrekselnr = QString::number(k + 2);
        v.boekmaand = monthOf(day).Boekmaand;
        v.boekmaandenID = monthOf(day).BoekmaandenID;
        v.dagsaldo = saldo;
        financial::SaveResult res;
        into.time(kindOf(i), [&] { res = financial::SaveOperation(ctx, b.opzet, v); });
        if (!res.saved()) {
            for (const auto& m : res.meldingen)
                std::printf("refused: %s\n", qPrintable(m.text));
            ++refused;
            return;
        }
        statement = res.financieelMasterID;
        saldo += financial::SumTegenboekingen(r);
    }

    // The same rows written bare, in one transaction on a fresh connection: statement,
    // operation, lines, the paid document's flag, the party's balance, the suspense document of
    // an advance and the statement's day balance.
    void write(int i, Saves& into)
    {
        const int k = i / kPerStatement;
        const QDate day = statementDate(k);
        const financial::Regels r = regels(i);
        const double sum = financial::SumTegenboekingen(r);
        saldo += sum;
        into.time(kindOf(i), [&] {
            db::Connection w(ctx.connectionString);
            db::Transaction tr(w);
            if (i % kPerStatement == 0)
                statement = qint32(w.insertReturningKey(QStringLiteral("INSERT INTO FinancieelMaster (DagboekenID, BoekmaandenID, Datum, "
                                                                       "Uittrekselnr, Dagsaldo) VALUES (?, ?, ?, ?, ?)"),
                                                        {b.bank, monthOf(day).BoekmaandenID, db::Value(day), k + 2, saldo}));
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
        });
    }
};

// A dossier of its own for the bulk of sales lines: 1,000 documents, 20 cost centres; without
// the references' relations when `floor`.
struct FileSide : testsupport::FileDossier {
    explicit FileSide(bool) {}
};
struct ServerSide : testsupport::ServerDossier {
    explicit ServerSide(bool floor)
        : testsupport::ServerDossier(floor ? QStringLiteral("bench_relations_floor") : QStringLiteral("bench_relations"))
    {
    }
};

template <class Dossier>
struct SalesLines {
    Dossier d;
    db::Connection c;
    QVector<qint64> documents, accounts, rates, centres;

    explicit SalesLines(bool floor) : d(floor), c(d.connect())
    {
        if (floor)
            testsupport::dropReferenceRelations(c);
        db::Transaction tr(c);
        const qint64 jaar = c.insertReturningKey(QStringLiteral("INSERT INTO Boekjaren (Boekjaar, Afgesloten) VALUES (2024, 0)"));
        const qint64 maand = c.insertReturningKey(QStringLiteral("INSERT INTO Boekmaanden (BoekjarenID, Boekmaand, Afgesloten) "
                                                                 "VALUES (?, ?, 0)"),
                                                  {jaar, db::Value(QDate(2024, 3, 1))});
        const qint64 klant = c.insertReturningKey(QStringLiteral("INSERT INTO Klanten (Refnr, Naam) VALUES (99001, 'Klant')"));
        for (int i = 0; i < 1000; ++i)
            documents << c.insertReturningKey(QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, "
                                                             "KlantenID, Datum, Bedrag, Soort) VALUES (1, ?, ?, ?, ?, 0, 'F')"),
                                              {maand, i + 1, klant, db::Value(QDate(2024, 3, 5))});
        for (int i = 0; i < 20; ++i)
            centres << c.insertReturningKey(QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES (?, ?)"),
                                            {QStringLiteral("KP%1").arg(i), QStringLiteral("Plaats %1").arg(i)});
        for (const auto& r : c.query(QStringLiteral("SELECT RekeningenID FROM Rekeningen")).getRows())
            accounts << r[0].toLong();
        for (const auto& r : c.query(QStringLiteral("SELECT BTWvoetenPerCode_VerkoopID FROM BTWvoetenPerCode_Verkoop")).getRows())
            rates << r[0].toLong();
        tr.commit();
    }

    // Processor time on a file dossier; on the server, whose work is its own, the wall clock.
    double bulk(int lines)
    {
        const benchgoals::Clock clock = c.provider() == db::Provider::SQLite ? benchgoals::cpuMsOf : benchgoals::msOf;
        return clock([&] {
            db::Transaction tr(c);
            for (int i = 0; i < lines; ++i)
                c.execute(QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, BTWvoetenPerCode_VerkoopID, "
                                         "KostenplaatsenID, Bedrag, Info) VALUES (?, ?, ?, ?, ?, '')"),
                          {documents[i % documents.size()], accounts[i % accounts.size()], rates[i % rates.size()],
                           centres[i % centres.size()], 10.0 + i % 90});
            tr.commit();
        });
    }
};

// The misc books without the references' relations.
struct MiscBooksFloor : MiscBooks {
    MiscBooksFloor() { testsupport::dropReferenceRelations(c); }
};

// The references' relations beside the floor: a bulk of lines, five rounds in turn on fresh
// dossiers (the median of the rounds' ratios), and saves of entries in turn.
template <class Lines>
void bulkInTurn(benchgoals::Goals& goals, const QByteArray& what, int lines, int rounds, double limit)
{
    std::vector<double> ratios, ours, floors;
    for (int round = 0; round < rounds; ++round) {
        Lines a(false), b(true);
        const bool floorFirst = round % 2 == 1;
        const double fl = floorFirst ? b.bulk(lines) : 0;
        ours.push_back(a.bulk(lines));
        floors.push_back(floorFirst ? fl : b.bulk(lines));
        ratios.push_back(ours.back() / floors.back());
        const qint64 stored = a.c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekDetail")).toLong();
        if (stored != lines)
            goals.holds(what + " stored", false, QStringLiteral("%1 of %2").arg(stored).arg(lines));
    }
    goals.ratio(what, {benchgoals::median(ratios), benchgoals::median(ours), benchgoals::median(floors),
                       *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()), rounds},
                limit, "without");
}

void relationsCost(benchgoals::Goals& goals, bool fileOnly)
{
    constexpr int kLines = 100000, kRounds = 5, kSaves = 2000, kServerLines = 20000, kServerRounds = 7;
    bulkInTurn<SalesLines<FileSide>>(goals, "relations: bulk of sales lines", kLines, kRounds, 1.3);
    if (!fileOnly) {
        bulkInTurn<SalesLines<ServerSide>>(goals, "relations: server bulk of sales lines", kServerLines, kServerRounds, 1.5);
        db::Connection::closeIdle();
        testsupport::stopPgServer();
    }
    core::resetGlobals();
    core::SetRegionalFormats();
    MiscBooks held;
    MiscBooksFloor floor;
    Saves ours, base;
    for (int i = 0; i < kSaves; ++i) {
        held.save(i, ours);
        floor.save(i, base);
    }
    goals.holds("relations: misc entries saved", held.refused + floor.refused == 0,
                QStringLiteral("%1 refused").arg(held.refused + floor.refused));
    typicalRatio(goals, "relations: misc entry save", typicalOf(ours, 0, kSaves), typicalOf(base, 0, kSaves), 1.15, "with",
                 "without");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    core::resetGlobals();
    core::SetRegionalFormats();
    benchgoals::Goals goals;
    bool relationsOnly = false, fileOnly = false;
    for (int i = 1; i < argc; ++i) {
        relationsOnly = relationsOnly || QByteArray(argv[i]) == "--relations";
        fileOnly = fileOnly || QByteArray(argv[i]) == "--file-only";
    }
    if (relationsOnly) {
        relationsCost(goals, fileOnly);
        return goals.exit();
    }
    if (!timeInTurn<MiscBooks>(goals, "misc", kEntries, "misc entries saved", 2.7))
        goals.holds("misc entries saved", false, QStringLiteral("more than 20 refused"));
    core::resetGlobals();
    core::SetRegionalFormats();
    if (!timeInTurn<BankBooks>(goals, "bank", kOperations, "bank operations saved", 1.8))
        goals.holds("bank operations saved", false, QStringLiteral("more than 20 refused"));
    relationsCost(goals, fileOnly);
    return goals.exit();
}

