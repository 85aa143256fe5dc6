#pragma once
// The matchings on the roads: suspense items settled against an invoice of their party, and
// open lines of a general account closed against each other and opened again by a change.
// After every step the books agree with themselves as on the other roads.
#include "Roads.h"
#include "journals/financial/posting/Lines.h"
#include "core/Amount.h"
#include "journals/financial/posting/Matching.h"

namespace roads {

// A document as the open-items dialog lists it now: its amount, what is paid on it, and what
// the user typed in "Wordt betaald" (none: the whole open amount).
inline financial::OpenDocument listed(db::Connection& c, bool sales, qint32 id, std::optional<double> teBetalen = std::nullopt)
{
    const QString table = sales ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
    db::Recordset rs = c.query(QStringLiteral("SELECT Soort, Bedrag, Factuurnr FROM %1 WHERE %1ID = ?").arg(table), {id});
    financial::OpenDocument d;
    d.soort = rs.value(0).toString();
    d.bedrag = rs.value(1).toDouble();
    d.factuurnr = rs.value(2).toString();
    d.masterID = id;
    const double paid = sales ? core::SumBetalingen_Verkoop(c, id, 0) : -core::SumBetalingen_Inkoop(c, id, 0);
    if (paid != 0)
        d.betaald = paid;
    d.teBetalen = teBetalen;
    return d;
}

inline void matchingRoads(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    using financial::Partij;

    auto pay = [&](double bedrag, const financial::Regels& regels) { return bankPayment(ctx, b, bedrag, regels); };
    // The suspense document the first line of a bank operation booked an advance on.
    auto suspenseOf = [&](qint32 sub) {
        const financial::Regel r = financial::LoadLines(c, sub).value(0);
        return r.verkoopboekMasterID.value_or(r.inkoopboekMasterID.value_or(0));
    };
    auto exists = [&](const char* table, qint32 id) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1ID = ?").arg(QLatin1String(table)), {id}).toLong() == 1;
    };
    auto match = [&](Partij p, const QVector<financial::OpenDocument>& ticked) {
        const financial::MatchResult r = financial::MatchSuspense(ctx, p, ticked);
        EXPECT_TRUE(r.done) << (r.meldingen.isEmpty() ? QString() : r.meldingen.first().text).toStdString();
    };

    qint32 s60 = 0, s40 = 0, s30 = 0, s50 = 0, fC = 0, fC2 = 0, pS = 0, entry = 0, bankLine = 0;
    const Step steps[] = {
        // Money before the invoices: two advances of customer C (bank, miscellaneous) and one to supplier S.
        {"advances", [&] {
             s60 = suspenseOf(pay(60, {b.advance(b.klantC, 60)}));
             misc::Entry e = b.entry("1", {{"K", b.klantC, 0, 0, 40}, {"R", kBank, 0, 40, 0, "550000"}});
             const misc::SaveResult r = misc::SaveEntry(ctx, e, b.miscIds);
             ASSERT_EQ(r.outcome, misc::Outcome::Saved) << firstMessage(r).toStdString();
             s40 = qint32(c.scalar(QStringLiteral("SELECT VerkoopboekMasterID FROM DiversDagboekDetail WHERE DiversDagboekMasterID = ? "
                                                  "AND Categorie = 'K'"),
                                   {r.masterID})
                              .toLong());
             financial::Regel out = b.L(b.levS, 0, -30, true);
             out.inkoopboekMasterID.reset();
             s30 = suspenseOf(pay(-30, {out}));
             EXPECT_TRUE(s60 && s40 && s30);
         }, -100, 0, -30, 0},
        {"invoices", [&] {
             fC = b.save(b.salesInvoice(1, b.klantC, 100));
             pS = b.save(b.purchaseInvoice(1, b.levS));
         }, 0, 0, 91, 0},
        // 60 of the invoice's 100 typed in "Wordt betaald": the advance moves, the invoice stays open.
        {"the bank's advance settles a share of the invoice", [&] {
             match(Partij::Klant, {listed(c, true, fC, 60), listed(c, true, s60)});
             EXPECT_FALSE(exists("VerkoopboekMaster", s60));
             EXPECT_TRUE(isOpen(c, "VerkoopboekMaster", fC));
         }, 0, 0, 91, 0},
        {"the miscellaneous advance settles the rest", [&] {
             match(Partij::Klant, {listed(c, true, s40), listed(c, true, fC)});
             EXPECT_FALSE(exists("VerkoopboekMaster", s40));
             EXPECT_FALSE(isOpen(c, "VerkoopboekMaster", fC));
             EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DiversDagboekDetail WHERE VerkoopboekMasterID = ?"), {fC}).toLong(), 1);
         }, 0, 0, 91, 0},
        {"the supplier's advance settles a share of his invoice", [&] {
             match(Partij::Leverancier, {listed(c, false, pS, 30), listed(c, false, s30)});
             EXPECT_FALSE(exists("InkoopboekMaster", s30));
             EXPECT_TRUE(isOpen(c, "InkoopboekMaster", pS));
         }, 0, 0, 91, 0},
        {"a matching that does not net to zero writes nothing", [&] {
             fC2 = b.save(b.salesInvoice(2, b.klantC, 50));
             s50 = suspenseOf(pay(50, {b.advance(b.klantC, 50)}));
             const financial::MatchResult r = financial::MatchSuspense(ctx, Partij::Klant, {listed(c, true, fC2, 49.99), listed(c, true, s50)});
             EXPECT_FALSE(r.done);
             EXPECT_EQ(r.meldingen.value(0).text, QStringLiteral("Saldo van af te punten factuur en wachtrekening(en) moet NUL zijn"));
             EXPECT_TRUE(exists("VerkoopboekMaster", s50));
         }, 0, 0, 91, 0},
        // The list was read before another workstation paid 20 more on the advance: the
        // invoice is then paid 70 of 50 and must show as open, whatever the list said.
        {"an advance paid again after the list was read", [&] {
             const financial::OpenDocument stale = listed(c, true, s50);
             financial::Regel more = b.K(b.klantC, s50, 20, true);
             pay(20, {more});
             match(Partij::Klant, {listed(c, true, fC2), stale});
             EXPECT_FALSE(exists("VerkoopboekMaster", s50));
             EXPECT_TRUE(isOpen(c, "VerkoopboekMaster", fC2));
         }, -20, 0, 91, 0},
        // A bank credit and a miscellaneous debit of 657000 matched; a change of the entry undoes it.
        {"general-account lines matched, then opened by a change", [&] {
             const qint32 sub = pay(5, {b.R(k657, "657000", 5)});
             bankLine = financial::LoadLines(c, sub).value(0).financieelDetailID;
             misc::Entry e = b.entry("2", {{"R", k657, 0, 5, 0, "657000"}, {"R", kBank, 0, 0, 5, "550000"}});
             const misc::SaveResult r = misc::SaveEntry(ctx, e, b.miscIds);
             ASSERT_EQ(r.outcome, misc::Outcome::Saved) << firstMessage(r).toStdString();
             entry = r.masterID;
             const QVector<financial::OpenLine> lines = financial::OpenLines(c, k657, 2024);
             ASSERT_EQ(lines.size(), 2);
             EXPECT_DOUBLE_EQ(lines[0].bedrag + lines[1].bedrag, 0.0);
             EXPECT_TRUE(financial::RecordMatching(ctx, k657, lines).done);
             EXPECT_TRUE(financial::OpenLines(c, k657, 2024).isEmpty());
             misc::Entry changed = b.entry("2", {{"R", k657, 0, 5, 0, "657000"}, {"R", kBank, 0, 0, 5, "550000"}});
             changed.nieuw = false;
             changed.masterID = entry;
             ASSERT_EQ(misc::SaveEntry(ctx, changed, b.miscIds).outcome, misc::Outcome::Saved);
             EXPECT_EQ(financial::OpenLines(c, k657, 2024).size(), 2);
             EXPECT_TRUE(c.scalar(QStringLiteral("SELECT Openstaand FROM FinancieelDetail WHERE FinancieelDetailID = ?"), {bankLine}).toBool());
             EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AfpuntenMaster")).toLong(), 0);
         }, -20, 0, 91, 0},
        // A matched bank line's operation deleted: the matching goes with it and the entry's
        // line is open again.
        {"a matched bank line's operation deleted", [&] {
             const qint32 sub = pay(6, {b.R(k657, "657000", 6)});
             misc::Entry e = b.entry("3", {{"R", k657, 0, 6, 0, "657000"}, {"R", kBank, 0, 0, 6, "550000"}});
             ASSERT_EQ(misc::SaveEntry(ctx, e, b.miscIds).outcome, misc::Outcome::Saved);
             QVector<financial::OpenLine> six;
             for (const financial::OpenLine& l : financial::OpenLines(c, k657, 2024))
                 if (std::abs(l.bedrag) == 6)
                     six << l;
             ASSERT_EQ(six.size(), 2);
             ASSERT_TRUE(financial::RecordMatching(ctx, k657, six).done);
             EXPECT_TRUE(financial::DeleteOperation(ctx, b.opzet, b.deleteRequest(b.s1, sub, 3), [] { return true; }).deleted());
             EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AfpuntenDetail")).toLong(), 0);
             EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AfpuntenMaster")).toLong(), 0);
             const QVector<financial::OpenLine> open = financial::OpenLines(c, k657, 2024);
             EXPECT_EQ(std::count_if(open.begin(), open.end(), [](const financial::OpenLine& l) { return l.bedrag == -6; }), 1);
         }, -20, 0, 91, 0},
        // The lines listed, then the entry of one deleted on another workstation: the matching
        // names the line that went and stores nothing.
        {"a matching of a line deleted meanwhile", [&] {
             QVector<financial::OpenLine> five;
             for (const financial::OpenLine& l : financial::OpenLines(c, k657, 2024))
                 if (std::abs(l.bedrag) == 5)
                     five << l;
             ASSERT_EQ(five.size(), 2);
             const financial::OpenLine& gone = five[0].diversDagboekDetailID ? five[0] : five[1];
             EXPECT_TRUE(misc::DeleteEntry(ctx, entry, b.miscIds, [] { return true; }).deleted());
             const financial::MatchResult r = financial::RecordMatching(ctx, k657, five);
             EXPECT_FALSE(r.done);
             EXPECT_EQ(firstMessage(r), QStringLiteral("Intussen verwijderd op een andere werkpost: DD00 %1 van 15-03-2024 (%2). Er werd niets "
                                                       "opgeslagen; kies de regels opnieuw.")
                                            .arg(gone.volgnr.toString(), core::AmountText(gone.bedrag, 2)));
             EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AfpuntenMaster")).toLong(), 0);
             EXPECT_TRUE(c.scalar(QStringLiteral("SELECT Openstaand FROM FinancieelDetail WHERE FinancieelDetailID = ?"), {bankLine}).toBool());
         }, -20, 0, 91, 0},
    };
    walk(c, b, steps);
}

// Two workstations match the same rows at one moment, held at their start by a third
// connection that holds one of the rows (the file: its write lock): each round exactly one
// is stored, and the other is refused, naming what the first one took.
inline void matchedOnce(testsupport::Dossier& d)
{
    d.activate();
    db::Connection c = d.connect();
    const Books b(c);
    const engine::DossierContext ctx = b.context();
    using financial::Partij;
    auto pay = [&](double bedrag, const financial::Regels& regels) { return bankPayment(ctx, b, bedrag, regels); };
    enum Outcome { Done = 0, Refused = 1 };
    auto outcome = [](const financial::MatchResult& r, const QString& refusal) {
        return r.done ? Done : r.meldingen.value(0).text == refusal ? Refused : 2;
    };
    const char* legend = "0: matched, 1: refused for the other matching, 2: another refusal, 3: failed, -1: did not end";
    // Both go, the holder lets go: the one that got there first is stored.
    auto race = [&](Workstation& one, Workstation& two, const std::function<void(db::Connection&)>& hold) {
        bothWaitFor(d, c, one, two, hold);
        return std::set<int>{one.result(), two.result()};
    };

    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        // Open lines of 657000: a bank debit and a miscellaneous credit of the same amount.
        const double x = 3.0 + round;
        pay(x, {b.R(k657, "657000", x)});
        misc::Entry e = b.entry(QByteArray::number(round).constData(), {{"R", k657, 0, x, 0, "657000"}, {"R", kBank, 0, 0, x, "550000"}});
        ASSERT_EQ(misc::SaveEntry(ctx, e, b.miscIds).outcome, misc::Outcome::Saved);
        const QVector<financial::OpenLine> lines = financial::OpenLines(c, k657, 2024);
        ASSERT_EQ(lines.size(), 2);
        const QString amount = core::AmountText(x, 2);
        const QString refusal = QStringLiteral("Intussen afgepunt op een andere werkpost: %1 %2 van 10-03-2024 (%3), DD00 %4 van "
                                               "15-03-2024 (%5). Er werd niets opgeslagen; kies de regels opnieuw.")
                                    .arg(lines[0].dagboek, lines[0].volgnr.toString(), core::AmountText(lines[0].bedrag, 2),
                                         lines[1].volgnr.toString(), core::AmountText(lines[1].bedrag, 2));
        Workstation one([&] { return outcome(financial::RecordMatching(ctx, k657, lines), refusal); });
        Workstation two([&] { return outcome(financial::RecordMatching(ctx, k657, lines), refusal); });
        const std::set<int> ends = race(one, two, [&](db::Connection& h) {
            h.execute(QStringLiteral("UPDATE FinancieelDetail SET Openstaand = Openstaand WHERE FinancieelDetailID = ?"),
                      {lines[0].financieelDetailID});
        });
        EXPECT_EQ(ends, (std::set<int>{Done, Refused})) << legend << " " << amount.toStdString();
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AfpuntenMaster")).toLong(), round);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AfpuntenDetail")).toLong(), 2 * round);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT FinancieelDetailID FROM AfpuntenDetail WHERE FinancieelDetailID "
                                          "IS NOT NULL GROUP BY FinancieelDetailID HAVING COUNT(*) > 1) T")).toLong(), 0);
        EXPECT_TRUE(financial::OpenLines(c, k657, 2024).isEmpty());
    }

    // One invoice of customer C with two advances that each settle it whole, listed by both
    // workstations while it was open: one matching settles it, the other is refused and its
    // advance stays; the same advance set against two invoices is moved once.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const qint32 inv = b.save(b.salesInvoice(10 + round, b.klantC, 50));
        const qint32 inv2 = b.save(b.salesInvoice(20 + round, b.klantC, 50));
        auto suspenseOf = [&](qint32 sub) { return financial::LoadLines(c, sub).value(0).verkoopboekMasterID.value_or(0); };
        const qint32 s1 = suspenseOf(pay(50, {b.advance(b.klantC, 50)}));
        const qint32 s2 = suspenseOf(pay(50, {b.advance(b.klantC, 50)}));
        const bool sameAdvance = round == 2;
        const QVector<financial::OpenDocument> first = {listed(c, true, inv), listed(c, true, s1)};
        const QVector<financial::OpenDocument> second =
            sameAdvance ? QVector<financial::OpenDocument>{listed(c, true, inv2), listed(c, true, s1)}
                        : QVector<financial::OpenDocument>{listed(c, true, inv), listed(c, true, s2)};
        auto name = [&](qint32 id) {
            const bool advance = id == s1 || id == s2;
            return QStringLiteral("%1 %2").arg(advance ? QStringLiteral("wachtrekening") : QStringLiteral("factuur"),
                                               c.scalar(QStringLiteral("SELECT Factuurnr FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {id}).toString());
        };
        const QString title = QStringLiteral("Afpunten wachtrekeningen klant");
        auto refusalNaming = [&](qint32 id) {
            return QStringLiteral("Intussen afgepunt op een andere werkpost: %1. Er werd niets opgeslagen; kies de af te punten posten opnieuw.")
                .arg(name(id));
        };
        // Whichever goes second is refused for what the first one took.
        const QString refusedFirst = refusalNaming(sameAdvance ? s1 : inv);
        auto end = [&](const financial::MatchResult& r) {
            if (r.done)
                return int(Done);
            return r.meldingen.value(0).text == refusedFirst && r.meldingen.value(0).title == title ? int(Refused) : 2;
        };
        Workstation one([&] { return end(financial::MatchSuspense(ctx, Partij::Klant, first)); });
        Workstation two([&] { return end(financial::MatchSuspense(ctx, Partij::Klant, second)); });
        const std::set<int> ends = race(one, two, [&](db::Connection& h) {
            h.execute(QStringLiteral("UPDATE VerkoopboekMaster SET Info = Info WHERE VerkoopboekMasterID IN (?, ?)"), {inv, inv2});
        });
        EXPECT_EQ(ends, (std::set<int>{Done, Refused})) << legend;
        // Each advance is on one invoice at most, and no invoice is paid beyond its amount.
        for (const qint32 id : {inv, inv2})
            EXPECT_LE(core::SumBetalingen_Verkoop(c, id, 0), 50.0 + 1e-9) << id;
        const qint64 advancesLeft =
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster WHERE VerkoopboekMasterID IN (?, ?)"), {s1, s2}).toLong();
        EXPECT_EQ(advancesLeft, 1);
        expectConsistent(c, b);
    }
}

} // namespace roads
