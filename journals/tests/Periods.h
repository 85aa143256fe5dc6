#pragma once
// A year closed or months blocked on another workstation after this one read its year: every
// road judges the flags at its save and refuses, naming the year or month, with nothing
// written; the new entry of the miscellaneous journal still goes into a blocked month. And a
// blocking or closing waits for a posting into the period that runs, and the next posting
// waits for it.
#include "Roads.h"
#include "core/posting/Session.h"
#include "reports/yearend/YearClosing.h"
#include "years/Boekmaanden.h"

namespace roads {

inline const QString kYearClosedElsewhere =
    QStringLiteral("Boekjaar 2024 werd intussen op een andere werkpost afgesloten; er werd niets opgeslagen.");
inline QString monthBlockedElsewhere(const char* month)
{
    return QStringLiteral("Boekingsmaand %1 werd intussen op een andere werkpost afgesloten; er werd niets opgeslagen.")
        .arg(QLatin1String(month));
}

// What a refused road leaves must equal what was there: every row count, balance and chain.
inline QStringList booksSnapshot(db::Connection& c)
{
    QStringList out = partyBalances(c) + statementChains(c);
    for (const char* t : {"VerkoopboekMaster", "VerkoopboekDetail", "InkoopboekMaster", "InkoopboekDetail", "FinancieelSubmaster",
                          "FinancieelDetail", "DiversDagboekMaster", "DiversDagboekDetail"})
        out << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toLong());
    out << c.scalar(QStringLiteral("SELECT Info FROM VerkoopboekMaster WHERE Factuurnr = 1 AND DagboekenID = 1")).toString();
    return out;
}

inline void closedOnAnotherWorkstation(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    // Read in the morning, while everything was open.
    const engine::DossierContext ctx = b.context();
    const auto yes = [] { return true; };

    // What the changes and deletions start from.
    const qint32 fC = b.save(b.salesInvoice(1, b.klantC, 121));
    const qint32 fD = b.save(b.salesInvoice(2, b.klantD, 60.5));
    const qint32 fE = b.save(b.salesInvoice(3, b.klantD, 30));
    const financial::SaveResult op = financial::SaveOperation(ctx, b.opzet, b.operation(21, {b.K(b.klantC, fC, 21, true)}));
    ASSERT_TRUE(op.saved()) << firstMessage(op).toStdString();
    financial::Verrichting later = b.operation(10, {b.K(b.klantD, fD, 10, true)});
    later.financieelMasterID = 0;
    later.datum = QStringLiteral("20-03-2024");
    later.uittrekselnr = QStringLiteral("2");
    const financial::SaveResult statement = financial::SaveOperation(ctx, b.opzet, later);
    ASSERT_TRUE(statement.saved()) << firstMessage(statement).toStdString();
    misc::Entry stored = b.entry("1", {{"K", b.klantC, fC, 0, 20}, {"R", kBank, 0, 20, 0, "550000"}});
    const misc::SaveResult entry = misc::SaveEntry(ctx, stored, b.miscIds);
    ASSERT_EQ(entry.outcome, misc::Outcome::Saved) << firstMessage(entry).toStdString();
    db::Connection l(core::g.gstrConnection);
    const parties::openitems::OpeningSetup opening = parties::openitems::ReadOpeningSetup(l, parties::openitems::Kind::Klant).setup;
    const parties::openitems::OpeningEntry openingItem{QStringLiteral("9"), QStringLiteral("75"), QStringLiteral("15-01-2024"),
                                                       QString::number(b.klantD), QStringLiteral("F"), QString()};
    const auto openingSaved = parties::openitems::SaveOpeningItem(ctx, parties::openitems::Kind::Klant, opening, openingItem, 0);
    ASSERT_EQ(openingSaved.outcome, sales::Outcome::Saved) << firstMessage(openingSaved).toStdString();

    auto changedInvoice = [&] {
        sales::VerkoopDocument doc = b.salesInvoice(1, b.klantC, 121);
        doc.nieuw = false;
        doc.verkoopboekMasterID = fC;
        doc.info = QStringLiteral("nagezien");
        return doc;
    };
    auto changedEntry = [&] {
        misc::Entry e = b.entry("1", {{"K", b.klantC, fC, 0, 25}, {"R", kBank, 0, 25, 0, "550000"}});
        e.nieuw = false;
        e.masterID = entry.masterID;
        return e;
    };

    // Each road gives its first message, empty when it saved.
    struct Road {
        const char* name;
        std::function<QString()> run;
        const char* month;                  // the month it books in
        bool newEntryInABlockedMonth = false;
    };
    const Road roads[] = {
        {"a new sales invoice", [&] { sales::VerkoopDocument doc = b.salesInvoice(11, b.klantC, 242); return firstMessage(sales::SaveDocument(ctx, doc, b.types)); }, "03-2024"},
        {"a sales invoice changed", [&] { sales::VerkoopDocument doc = changedInvoice(); return firstMessage(sales::SaveDocument(ctx, doc, b.types)); }, "03-2024"},
        {"a sales invoice deleted", [&] { return firstMessage(sales::DeleteDocument(ctx, fE, yes)); }, "03-2024"},
        {"a new purchase invoice", [&] { purchase::InkoopDocument p = b.purchaseInvoice(5, b.levS); return firstMessage(purchase::SaveDocument(ctx, p, b.types)); }, "03-2024"},
        {"a new bank operation", [&] { return firstMessage(financial::SaveOperation(ctx, b.opzet, b.operation(30, {b.K(b.klantC, fC, 30, true)}))); }, "03-2024"},
        {"a bank operation changed", [&] { return firstMessage(financial::SaveOperation(ctx, b.opzet, b.operation(25, {b.K(b.klantC, fC, 25, true)}, op.financieelSubmasterID))); }, "03-2024"},
        {"a bank operation deleted", [&] { return firstMessage(financial::DeleteOperation(ctx, b.opzet, b.deleteRequest(b.s1, op.financieelSubmasterID, 3), yes)); }, "03-2024"},
        {"a bank statement deleted", [&] { return firstMessage(financial::DeleteStatement(ctx, b.opzet, b.deleteRequest(statement.financieelMasterID, 0, 1), yes)); }, "03-2024"},
        {"a miscellaneous entry changed", [&] { misc::Entry e = changedEntry(); return firstMessage(misc::SaveEntry(ctx, e, b.miscIds)); }, "03-2024"},
        {"a miscellaneous entry deleted", [&] { return firstMessage(misc::DeleteEntry(ctx, entry.masterID, b.miscIds, yes)); }, "03-2024"},
        {"an opening item changed", [&] { return firstMessage(parties::openitems::SaveOpeningItem(ctx, parties::openitems::Kind::Klant, opening, openingItem, openingSaved.key)); }, "01-2024"},
        {"an opening item deleted", [&] { return firstMessage(parties::openitems::DeleteOpeningItem(ctx, parties::openitems::Kind::Klant, opening, openingSaved.key, yes)); }, "01-2024"},
        {"a new miscellaneous entry", [&] { misc::Entry e = b.entry("7", {{"K", b.klantD, 0, 0, 15}, {"R", kBank, 0, 15, 0, "550000"}}); return firstMessage(misc::SaveEntry(ctx, e, b.miscIds)); }, "03-2024", true},
    };

    // The other workstation closes the year, or blocks January to March, as its windows do.
    struct Closing {
        const char* name;
        std::function<void(db::Connection&)> close;
        bool year;
    };
    const Closing closings[] = {
        {"the year closed", [&](db::Connection& other) {
             other.execute(QStringLiteral("UPDATE Boekjaren SET Afgesloten = %1 WHERE Boekjaar = 2024").arg(other.dialect().trueLiteral()));
         }, true},
        {"January to March blocked", [](db::Connection& other) { years::BlokkeerTotEnMet(other, QDate(2024, 3, 1)); }, false},
    };
    for (const Closing& k : closings) {
        SCOPED_TRACE(k.name);
        Workstation other([&] {
            db::Connection o(core::g.gstrConnection);
            k.close(o);
            return 0;
        });
        ASSERT_TRUE(other.go());
        ASSERT_EQ(other.result(), 0);
        for (const Road& r : roads) {
            SCOPED_TRACE(r.name);
            const QStringList before = booksSnapshot(c);
            const QString said = r.run();
            if (r.newEntryInABlockedMonth && !k.year) {
                EXPECT_EQ(said, QString());
                EXPECT_NE(booksSnapshot(c), before);
            } else {
                EXPECT_EQ(said, k.year ? kYearClosedElsewhere : monthBlockedElsewhere(r.month));
                EXPECT_EQ(booksSnapshot(c), before);
            }
            expectConsistent(c, b);
        }
        c.execute(QStringLiteral("UPDATE Boekjaren SET Afgesloten = 0"));
        c.execute(QStringLiteral("UPDATE Boekmaanden SET Afgesloten = 0"));
    }
}

// A bank posting into March is on its way (held by a third connection that keeps the suspense
// counter its advance needs) when another workstation blocks March or closes the year: on the
// server the blocking or closing waits for the posting, which is saved, and the posting that
// comes after it is refused. The file database lets the two go one after the other in either
// order. Each round on a fresh invoice.
inline void closingWaitsForAPostingIntoThePeriod(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    const bool server = c.dialect().isServer();
    enum Outcome { Saved = 0, Refused = 1 };
    struct Closing {
        const char* name;
        std::function<void()> close;
        QString refusal;
    };
    const Closing closings[] = {
        {"March blocked", [] {
             db::Connection o(core::g.gstrConnection);
             years::BlokkeerTotEnMet(o, QDate(2024, 3, 1));
         }, monthBlockedElsewhere("03-2024")},
        // Nothing of 2024 is settled by the cut-off: only the flag changes.
        {"the year closed", [&] {
             engine::PostingSession s(ctx);
             reports::AfsluitenBoekjaar(s, 2024, QDate(2023, 12, 1));
         }, kYearClosedElsewhere},
    };
    // The year's closing removes a statement without operations: one operation keeps the
    // statement of every round's payment, whichever workstation goes first.
    ASSERT_TRUE(financial::SaveOperation(ctx, b.opzet, b.operation(7, {b.advance(b.klantD, 7)})).saved());
    int nr = 0;
    for (const Closing& k : closings)
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(k.name);
            SCOPED_TRACE(round);
            const qint32 doc = b.save(b.salesInvoice(++nr, b.klantC, 100));
            auto pay = [&] {
                const financial::SaveResult r = financial::SaveOperation(
                    ctx, b.opzet, b.operation(40.0 + nr, {b.K(b.klantC, doc, 30, true), b.advance(b.klantD, 10.0 + nr)}));
                return r.saved() ? Saved : firstMessage(r) == k.refusal ? Refused : 2;
            };
            Workstation posting(pay);
            Workstation closing([&] {
                k.close();
                return 0;
            });
            Workstation after(pay);

            const qint64 before = c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelSubmaster")).toLong();
            bothWaitFor(d, c, posting, closing, holdSuspenseCounter);
            const int first = posting.result();
            EXPECT_EQ(closing.result(), 0);
            ASSERT_TRUE(after.go());
            const char* legend = "0: saved, 1: refused for the closed period, 2: another refusal, 3: failed, -1: did not end";
            EXPECT_EQ(after.result(), Refused) << legend;
            if (server)
                EXPECT_EQ(first, Saved) << legend;
            else
                EXPECT_TRUE(first == Saved || first == Refused) << legend;
            EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelSubmaster")).toLong(), before + (first == Saved ? 1 : 0));
            expectConsistent(c, b);
            c.execute(QStringLiteral("UPDATE Boekmaanden SET Afgesloten = 0"));
            c.execute(QStringLiteral("UPDATE Boekjaren SET Afgesloten = 0"));
        }
}

} // namespace roads
