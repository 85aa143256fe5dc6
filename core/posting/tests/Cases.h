#pragma once
// Cases that must hold on a file dossier and on a server dossier alike.
#include "Books.h"
#include "core/Payments.h"
#include "core/VatRates.h"
#include "core/posting/Faults.h"

#include <QSet>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace enginetest {

using testsupport::Dossier;

// Payment lines and rate rows written earlier in the posting's transaction are the ones the
// sums and look-ups see; none of it outlives a session that is not committed.
inline void postingSeesItsOwnUncommittedRows(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const State before = stateOf(c, b);
    {
        engine::PostingSession s(b.context());
        db::Connection& p = s.connection();
        const qint64 op = insert(p, QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 60)"), {b.s1});
        const QString fd = QStringLiteral("INSERT INTO FinancieelDetail (FinancieelSubmasterID, Datum, Categorie, Bedrag, "
                                          "VerkoopboekMasterID, InkoopboekMasterID) VALUES (?, ?, ?, ?, ?, ?)");
        const db::Value maart(QDate(2024, 3, 10));
        const qint64 line = insert(p, fd, {op, maart, "K", 60.0, b.verkoop, db::Value::null()});
        insert(p, fd, {op, maart, "L", -60.0, db::Value::null(), b.inkoop});
        const qint64 dm = insert(p, QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) "
                                                   "VALUES (?, ?, ?, 1)"),
                                 {b.bank, b.months[2].BoekmaandenID, maart});
        insert(p, QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, "
                                 "VerkoopboekMasterID) VALUES (?, 'K', 10, 'D', ?)"),
               {dm, b.verkoop});

        EXPECT_EQ(core::SumBetalingen_Verkoop(p, qint32(b.verkoop), 0), 50.0);
        EXPECT_EQ(core::SumBetalingen_Verkoop(p, qint32(b.verkoop), qint32(line), core::ExcludeLine::Financieel), -10.0);
        EXPECT_EQ(engine::Paid(s, engine::Document::Inkoop, qint32(b.inkoop)), core::Money::fromUnits(-6000, 2));
        EXPECT_TRUE(engine::RefreshOpenstaand(s, engine::Document::Verkoop, qint32(b.verkoop)));
        EXPECT_FALSE(engine::RefreshOpenstaand(s, engine::Document::Inkoop, qint32(b.inkoop)));

        const qint64 rate = insert(p, QStringLiteral("INSERT INTO BTWvoeten (BTWvoet) VALUES (21)"));
        const qint64 vk = insert(p, QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('N1')"));
        const qint64 ik = insert(p, QStringLiteral("INSERT INTO BTWcodes_Inkoop (BTWcode) VALUES ('N2')"));
        const qint64 vkRow = insert(p, QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, "
                                                      "Geldigheidsdatum) VALUES (?, ?, ?)"),
                                    {vk, rate, db::Value(QDate(2024, 1, 1))});
        const qint64 ikRow = insert(p, QStringLiteral("INSERT INTO BTWvoetenPerCode_Inkoop (BTWcodes_InkoopID, BTWvoetenID, "
                                                      "Geldigheidsdatum) VALUES (?, ?, ?)"),
                                    {ik, rate, db::Value(QDate(2024, 1, 1))});
        const auto sales = core::GetBTWvoet_Verkoop(p, QDate(2024, 5, 1), qint32(vk));
        ASSERT_TRUE(sales.has_value());
        EXPECT_EQ(sales->id, vkRow);
        EXPECT_EQ(sales->rate, 21.0);
        const auto purchase = core::GetBTWvoet_Inkoop(p, QDate(2024, 5, 1), std::nullopt, qint32(ik));
        ASSERT_TRUE(purchase.has_value());
        EXPECT_EQ(purchase->id, ikRow);
        EXPECT_FALSE(core::GetBTWvoet_Verkoop(p, QDate(2023, 12, 31), qint32(vk)).has_value());
    }
    EXPECT_EQ(stateOf(c, b), before);
    EXPECT_EQ(core::SumBetalingen_Verkoop(c, qint32(b.verkoop), 0), 0.0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM BTWcodes_Verkoop WHERE BTWcode = 'N1'")).toLong(), 0);
}

// Makes a table unreachable by its name. SQLite's own check of the views on a rename trips
// over the template's nested joins, so the file engine renames in its older mode.
inline void renameTable(db::Connection& c, const QString& from, const QString& to)
{
    if (!c.dialect().isServer())
        c.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    c.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(from, to));
}

// A sum or look-up that fails inside a posting reaches the caller as db::Error, and the
// session takes the posting's earlier work back with it.
inline void failingLookupsRollThePostingBack(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const qint64 rate = insert(c, QStringLiteral("INSERT INTO BTWvoeten (BTWvoet) VALUES (6)"));
    const qint64 vk = insert(c, QStringLiteral("INSERT INTO BTWcodes_Verkoop (BTWcode) VALUES ('F1')"));
    const qint64 ik = insert(c, QStringLiteral("INSERT INTO BTWcodes_Inkoop (BTWcode) VALUES ('F2')"));
    insert(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Verkoop (BTWcodes_VerkoopID, BTWvoetenID, Geldigheidsdatum) "
                             "VALUES (?, ?, ?)"),
           {vk, rate, db::Value(QDate(2020, 1, 1))});
    insert(c, QStringLiteral("INSERT INTO BTWvoetenPerCode_Inkoop (BTWcodes_InkoopID, BTWvoetenID, Geldigheidsdatum) "
                             "VALUES (?, ?, ?)"),
           {ik, rate, db::Value(QDate(2020, 1, 1))});
    const State before = stateOf(c, b);

    struct Case {
        const char* routine;
        const char* table;                  // made unreachable inside the posting
        std::function<void(db::Connection&)> call;
    };
    const Case cases[] = {
        {"SumBetalingen_Verkoop", "DiversDagboekDetail",
         [&](db::Connection& p) { core::SumBetalingen_Verkoop(p, qint32(b.verkoop), 0); }},
        {"SumBetalingen_Inkoop", "FinancieelDetail", [&](db::Connection& p) { core::SumBetalingen_Inkoop(p, qint32(b.inkoop), 0); }},
        {"GetBTWvoet_Verkoop", "BTWvoeten", [&](db::Connection& p) { core::GetBTWvoet_Verkoop(p, QDate(2024, 2, 1), qint32(vk)); }},
        {"GetBTWvoet_Inkoop", "BTWcodes_Inkoop",
         [&](db::Connection& p) { core::GetBTWvoet_Inkoop(p, QDate(2024, 2, 1), std::nullopt, qint32(ik)); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.routine);
        const QString table = QString::fromLatin1(k.table);
        {
            engine::PostingSession s(b.context());
            engine::AddToSaldo(s, engine::Party::Klant, qint32(b.klant), core::Money::fromUnits(-10000, 2));
            insert(s.connection(), QStringLiteral("INSERT INTO FinancieelSubmaster (FinancieelMasterID, Bedrag) VALUES (?, 100)"), {b.s1});
            renameTable(s.connection(), table, table + QStringLiteral("_weg"));
            EXPECT_THROW(k.call(s.connection()), db::Error);
        }
        EXPECT_EQ(stateOf(c, b), before);
        EXPECT_NO_THROW(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
    }
}

// Two connections taking invoice numbers at the same time never get the same one, and the
// counter ends past the last number handed out.
inline void countersNeverRepeat(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const QString cs = core::g.gstrConnection;
    constexpr int kPerWorker = 25;
    QVector<qint32> got[2];
    std::exception_ptr failed[2];
    auto worker = [&](int w) {
        try {
            db::Connection own(cs);
            for (int i = 0; i < kPerWorker; ++i)
                got[w].push_back(engine::ReserveDocumentNumber(own, engine::Counter::Verkoopfacturen, qint32(b.jaar)));
        } catch (...) {
            failed[w] = std::current_exception();
        }
    };
    std::thread one(worker, 0), two(worker, 1);
    one.join();
    two.join();
    for (auto& f : failed)
        if (f)
            std::rethrow_exception(f);
    QSet<qint32> all;
    for (const auto& g : got)
        for (qint32 n : g)
            all.insert(n);
    EXPECT_EQ(all.size(), 2 * kPerWorker);
    for (qint32 n = 7; n < 7 + 2 * kPerWorker; ++n)
        EXPECT_TRUE(all.contains(n)) << n;
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Actueelnr_Verkoopfacturen FROM Boekjaren WHERE BoekjarenID = ?"), {b.jaar}).toLong(),
              7 + 2 * kPerWorker);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Actueelnr_Inkoopfacturen FROM Boekjaren WHERE BoekjarenID = ?"), {b.jaar}).toLong(), 3);

    // In a posting the number is the session's: taken back when the posting is.
    {
        engine::PostingSession s(b.context());
        EXPECT_EQ(engine::ReserveDocumentNumber(s, engine::Counter::Inkoopfacturen), 3);
    }
    EXPECT_EQ(engine::ReserveDocumentNumber(c, engine::Counter::Inkoopfacturen, qint32(b.jaar)), 3);
    EXPECT_THROW(engine::ReserveDocumentNumber(c, engine::Counter::Inkoopfacturen, qint32(b.jaar + 100)), db::Error);
}

// Each named step made to fail takes back everything the posting did before it; unarmed,
// the posting commits all of it.
inline void eachFailingStepRollsBack(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const State before = stateOf(c, b);
    for (const char* step : kSampleSteps) {
        SCOPED_TRACE(step);
        engine::faults::Scoped armed(QString::fromLatin1(step));
        try {
            postSample(b);
            ADD_FAILURE() << "the posting went through";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), engine::faults::kInjectedError);
        }
        EXPECT_EQ(stateOf(c, b), before);
    }
    postSample(b);
    EXPECT_EQ(stateOf(c, b), postedState(before));
}

// A posting killed in the middle (the process gone, no rollback run) leaves nothing behind,
// and the next posting is not held up by it.
inline void killedPostingLeavesNothing(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const State before = stateOf(c, b);
    for (const char* step : {engine::steps::HerrekenSaldi, engine::steps::Commit}) {
        SCOPED_TRACE(step);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::faults::arm(QString::fromLatin1(step), engine::faults::Action::Kill);
            try {
                postSample(b);
            } catch (...) {
            }
            _exit(3);                       // only reached when the kill did not happen
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        EXPECT_EQ(stateOf(c, b), before);
    }
    postSample(b);
    EXPECT_EQ(stateOf(c, b), postedState(before));
}

// Balances gather no residue, and an effect on a row that is not there is an error, not a
// posting that silently did less.
inline void ledgerEffectsOnMissingRowsAndResidue(Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    c.execute(QStringLiteral("UPDATE Leveranciers SET Saldo = NULL WHERE LeveranciersID = ?"), {b.leverancier});
    {
        engine::PostingSession s(b.context());
        for (int i = 0; i < 3; ++i)
            engine::AddToSaldo(s, engine::Party::Leverancier, qint32(b.leverancier), core::Money::fromUnits(10, 2));
        s.commit();
    }
    EXPECT_EQ(num(c, QStringLiteral("SELECT Saldo FROM Leveranciers WHERE LeveranciersID = ?"), {b.leverancier}), 0.3);

    const std::function<void(engine::PostingSession&)> missing[] = {
        [&](engine::PostingSession& s) { engine::AddToSaldo(s, engine::Party::Klant, qint32(b.klant + 99), core::Money::zero(2)); },
        [&](engine::PostingSession& s) { engine::SetOpenstaand(s, engine::Document::Verkoop, qint32(b.verkoop + 99), false); },
        [&](engine::PostingSession& s) { engine::RefreshOpenstaand(s, engine::Document::Inkoop, qint32(b.inkoop + 99)); },
    };
    for (const auto& effect : missing) {
        engine::PostingSession s(b.context());
        try {
            effect(s);
            ADD_FAILURE() << "no error";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::err::RowNotFound);
        }
    }
}

} // namespace enginetest
