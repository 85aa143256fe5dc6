#pragma once
// Domestic payment-run cases run on both engines.
#include "core/Globals.h"
#include "core/posting/Faults.h"
#include "payments/domestic/Run.h"
#include "payments/sepa/Orders.h"
#include "payments/sepa/Refusal.h"
#include "payments/tests/support/PaymentFixture.h"
#include "platform/db/Recordset.h"
#include "tests/support/DossierFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace domtest {

using paytest::Books;

inline void fill(db::Connection& c)
{
    Books b(c);
    b.supplier(1, "Aerts", 1, "735-0123456-60", "", "");
    b.supplier(2, "Bosmans", 1, "063-0123456-10", "", "");
    b.document(201, 1, 100.0, QDate(2026, 12, 10), "A1");
    b.document(202, 1, 50.0, QDate(2026, 12, 20), "B2", true, 2, 1);
    b.document(203, 2, 75.0, QDate(2026, 12, 31), "C3");
    b.document(204, 2, 10.0, QDate(2027, 1, 31), "D4", false);     // paid
    b.document(205, 2, 30.0, QDate(2026, 12, 31), "E5", true, 7);  // DWRL
    b.payment(201, 40.0);
}

inline QList<qint64> docs(domestic::Run& r)
{
    QList<qint64> out;
    for (const auto& l : domestic::TickedLines(r))
        out << (l.inkoopboekMasterID.isNullOrEmpty() ? 0 : l.inkoopboekMasterID.toLong());
    return out;
}

inline void tickAll(domestic::Run& r)
{
    for (const auto& row : r.rows(domestic::Sort::Naam))
        r.tick(row.id, true);
}

inline domestic::Output output(const QString& copyFolder = {})
{
    domestic::Output o;
    o.datum = QStringLiteral("20-12-2026");
    o.banknr = Books::ordering().banknr;
    o.copyFolder = copyFolder;
    return o;
}

// Two runs at once see only their own rows; a run leaves nothing behind; a listing stays and
// is read again after its window has gone.
inline void scratchTables(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    fill(c);
    {
        auto a = domestic::Run::select(false, std::nullopt, std::nullopt);
        auto b = domestic::Run::select(false, std::nullopt, std::nullopt);
        EXPECT_EQ(a->rows(domestic::Sort::Naam).size(), 3);
        const auto rows = a->rows(domestic::Sort::Vervaldag);
        a->tick(rows[0].id, true);
        a->tick(rows[2].id, true);
        EXPECT_DOUBLE_EQ(a->tickedTotal(2), 135.0);
        EXPECT_DOUBLE_EQ(b->tickedTotal(2), 0.0);
        EXPECT_DOUBLE_EQ(rows[0].saldo.toDouble(), 60.0);
        EXPECT_EQ(docs(*a), (QList<qint64>{201, 203}));
        a->tick(rows[2].id, false);
        EXPECT_DOUBLE_EQ(a->tickedTotal(2), 60.0);
    }
    {
        auto again = domestic::Run::select(false, std::nullopt, std::nullopt);
        EXPECT_DOUBLE_EQ(again->tickedTotal(2), 0.0);   // nothing of the runs before
        EXPECT_EQ(again->rows(domestic::Sort::Naam).size(), 3);
    }
    {
        auto listing = domestic::Run::select(true, QDate(2026, 12, 1), QDate(2026, 12, 20));
        EXPECT_EQ(listing->rows(domestic::Sort::Naam).size(), 2);
        listing->tick(listing->rows(domestic::Sort::Naam)[1].id, true);
    }
    auto kept = domestic::Run::kept();
    ASSERT_EQ(kept->rows(domestic::Sort::Naam).size(), 2);
    EXPECT_DOUBLE_EQ(kept->tickedTotal(2), 50.0);
    // A new listing replaces this user's rows.
    auto next = domestic::Run::select(true, QDate(2026, 12, 21), QDate(2026, 12, 31));
    EXPECT_EQ(next->rows(domestic::Sort::Naam).size(), 1);
}

// The completion: file aside and renamed, copy, printout rows and marks in one transaction;
// a failure at each step leaves every table and the folder as before.
inline void completion(testsupport::Dossier& d, const QString& folder)
{
    db::Connection c = d.connect();
    fill(c);
    auto run = domestic::Run::select(false, std::nullopt, std::nullopt);
    tickAll(*run);
    QDir(folder).mkpath(QStringLiteral("kopie"));
    const QString before = paytest::snapshot(c);
    for (const char* step : {domestic::steps::Printout, domestic::steps::Earlier, domestic::steps::Status, "commit"}) {
        engine::faults::Scoped f(QString::fromLatin1(step));
        EXPECT_THROW(domestic::Complete(*run, output(), folder), db::Error) << step;
        EXPECT_EQ(paytest::snapshot(c), before) << step;
    }
    QFile::remove(folder + QStringLiteral("/BETALING"));
    const auto done = domestic::Complete(*run, output(folder + QStringLiteral("/kopie")), folder);
    EXPECT_EQ(done.transfers, 2);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/kopie/BETALING")));
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM LeveranciersOverschrijvingen").toLong(), 2);
    EXPECT_EQ(c.scalar("SELECT Sum(Saldo) FROM LeveranciersOverschrijvingen").toDouble(), 185.0);
    EXPECT_EQ(c.scalar("SELECT Count(*) FROM InkoopboekMaster WHERE StatusOverschrijving = 1").toLong(), 3);
    // The run completes again over its own marks; another run that selected before may not.
    auto late = domestic::Run::select(false, std::nullopt, std::nullopt);
    c.execute("UPDATE InkoopboekMaster SET StatusOverschrijving = 0 WHERE InkoopboekMasterID = 203");
    auto other = domestic::Run::select(false, std::nullopt, std::nullopt);
    domestic::Complete(*run, output(), folder);
    tickAll(*other);
    const QString marked = paytest::snapshot(c);
    try {
        domestic::Complete(*other, output(), folder);
        ADD_FAILURE() << "paid twice";
    } catch (const sepa::Refused& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Factuur 203 van Bosmans werd intussen door een andere betaalopdracht opgenomen"));
    }
    EXPECT_EQ(paytest::snapshot(c), marked);
    (void)late;
}

// A document a SEPA line holds is offered to no domestic run and refuses a run that ticked it.
inline void sepaHeldDocuments(testsupport::Dossier& d, const QString& folder)
{
    db::Connection c = d.connect();
    fill(c);
    auto run = domestic::Run::select(false, std::nullopt, std::nullopt);
    tickAll(*run);
    c.execute("INSERT INTO Briefhoofding (Adres, Woonplaats, TalenID) VALUES ('x', 'BE', 1)");
    const qint64 o = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("x"));
    auto open = sepa::LoadSelection(c, o, sepa::Sort::Naam);
    sepa::StoreSelection(o, {open[0]});
    const QString before = paytest::snapshot(c);
    EXPECT_THROW(domestic::Complete(*run, output(), folder), sepa::Refused);
    EXPECT_EQ(paytest::snapshot(c), before);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/BETALING")));
    auto fresh = domestic::Run::select(false, std::nullopt, std::nullopt);
    EXPECT_EQ(fresh->rows(domestic::Sort::Naam).size(), 2);
}

} // namespace domtest
