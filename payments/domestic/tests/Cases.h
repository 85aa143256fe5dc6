#pragma once
// Domestic payment-run cases run on both engines.
#include "core/Globals.h"
#include "core/posting/Faults.h"
#include "payments/domestic/Run.h"
#include "payments/sepa/Orders.h"
#include "payments/sepa/Refusal.h"
#include "payments/tests/support/PaymentFixture.h"
#include "payments/tests/support/RightJoins.h"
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

// Documents whose supplier, month, country, town, journal or amount is missing, two documents
// of one number in two journals, bank and miscellaneous part payments that add up in the last
// digit, a blank-padded and a blank bank number, and the documents both runs leave out.
inline void fillForJoins(db::Connection& c)
{
    Books b(c);
    c.execute("INSERT INTO Boekmaanden (BoekmaandenID, BoekjarenID, Boekmaand) VALUES (11, 1, ?)", {QDate(2026, 11, 1)});
    b.supplier(1, "Aerts", 1, "735-0123456-60", "", "");
    b.supplier(2, "Zulieferer GmbH", 3, "", "", "", "80331 Muenchen");
    b.supplier(3, "Claes", 1, "063-0123456-10   ", "", "");
    b.supplier(4, "Dhondt", 0, "   ", "", "");                 // no such country
    c.execute("UPDATE Leveranciers SET GemeentenID = 999 WHERE LeveranciersID = 3");   // no such town
    b.document(301, 1, 100.0, QDate(2026, 12, 10), "A1");
    b.document(302, 1, 250.0, QDate(2026, 12, 20), "B2");
    b.document(303, 1, 90.0, QDate(2026, 12, 21), "B2 bis", true, 8);
    c.execute("UPDATE InkoopboekMaster SET Factuurnr = 302 WHERE InkoopboekMasterID = 303");
    b.document(304, 2, 80.0, db::Value::null(), "");
    b.document(305, 3, 60.0, QDate(2027, 1, 15), "E5");
    b.document(306, 4, 40.0, QDate(2026, 12, 12), "F6");
    b.document(307, 99, 70.0, QDate(2026, 12, 15), "G7");      // no such supplier
    b.document(308, 1, 45.0, QDate(2026, 12, 11), "H8");
    b.document(309, 2, 10.0, QDate(2026, 12, 10), "gesloten", false);
    b.document(310, 2, 20.0, QDate(2026, 12, 10), "wachtrekening", true, 7);
    b.document(311, 3, 35.0, QDate(2026, 12, 10), "in een SEPA-opdracht");
    b.document(312, 1, 15.0, QDate(2026, 12, 14), "creditnota", true, 2, 2);
    c.execute("UPDATE InkoopboekMaster SET Info = NULL WHERE InkoopboekMasterID = 305");
    c.execute("UPDATE InkoopboekMaster SET BoekmaandenID = NULL WHERE InkoopboekMasterID = 306");
    c.execute("UPDATE InkoopboekMaster SET Bedrag = NULL, StatusOverschrijving = NULL WHERE InkoopboekMasterID = 307");
    c.execute("UPDATE InkoopboekMaster SET DagboekenID = NULL, BoekmaandenID = 11 WHERE InkoopboekMasterID = 308");
    c.execute("UPDATE InkoopboekMaster SET Soort = 'C', Bedrag = -15 WHERE InkoopboekMasterID = 312");
    b.payment(301, 30.0);
    for (double part : {100.0, 0.1, 0.2, 0.3})
        b.payment(302, part);
    b.payment(307, 5.0);
    c.execute("INSERT INTO DiversDagboekMaster (DiversDagboekMasterID, DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (1, 3, 12, ?, 1)",
              {QDate(2026, 12, 6)});
    c.execute("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, InkoopboekMasterID) "
              "VALUES (1, 'L', 20, 'D', 301)");
    const qint64 earlier = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("eerder"));
    c.execute("INSERT INTO CTPaymentInstructionInformation (CTGroupHeaderId, Naam, IBAN, BIC, Bedrag, GrootboekRekeningId) "
              "VALUES (?, 'Claes', '', '', 35, 311)", {earlier});
}

// Both runs' selections give the rows the right joins gave, value for value, in every order
// and range; the domestic scratch table holds what the row-by-row fill stored.
inline void sameRowsAsTheRightJoins(testsupport::Dossier& d)
{
    db::Connection c = d.connect();
    fillForJoins(c);
    const qint64 all = sepa::CreateOrder(std::nullopt, std::nullopt, QStringLiteral("alles"));
    const qint64 dec = sepa::CreateOrder(QDate(2026, 12, 1), QDate(2026, 12, 20), QStringLiteral("december"));
    for (qint64 o : {all, dec})
        for (sepa::Sort s : {sepa::Sort::Naam, sepa::Sort::Factuurnr, sepa::Sort::Vervaldag}) {
            db::Params p;
            const QString sql = sepa::SelectionSql(c.dialect(), c, o, p) + sepa::SortClause(s);
            EXPECT_EQ(paytest::rowsText(c, sql, p), paytest::rowsText(c, paytest::withRightJoins(sql), p)) << o << int(s);
        }
    QList<qint64> ids;
    for (const auto& doc : sepa::LoadSelection(c, all, sepa::Sort::Factuurnr))
        ids << doc.inkoopboekMasterID;
    EXPECT_EQ(ids, (QList<qint64>{301, 302, 303, 304, 305, 306, 307, 308, 312}));

    struct Case {
        bool listing;
        std::optional<QDate> van, tot;
        int rows;
    };
    const Case cases[] = {{false, std::nullopt, std::nullopt, 9},
                          {true, QDate(2026, 12, 11), QDate(2026, 12, 20), 5},
                          {true, std::nullopt, QDate(2026, 12, 11), 2}};
    for (const Case& k : cases) {
        db::Params p;
        const QString before = paytest::withRightJoins(domestic::SelectionSql(c.dialect(), k.van, k.tot, p));
        const QString expected = paytest::filledAsBefore(c, before, p, k.listing ? db::Value(core::g.glngGebruikersID) : db::Value());
        auto run = domestic::Run::select(k.listing, k.van, k.tot);
        const QString filled = paytest::scratchRows(*run);
        EXPECT_EQ(filled, expected) << k.rows;
        EXPECT_EQ(filled.count(QLatin1Char('\n')), k.rows);
    }
}

} // namespace domtest
