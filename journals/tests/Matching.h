#pragma once
// The matchings on the roads: suspense items settled against an invoice of their party, and
// open lines of a general account closed against each other and opened again by a change.
// After every step the books agree with themselves as on the other roads.
#include "Roads.h"
#include "journals/financial/posting/Lines.h"
#include "journals/financial/posting/Matching.h"

namespace roads {

// A document as the open-items dialog lists it now: its amount, what is paid on it, and what
// the user typed in "Wordt betaald" (none: the whole open amount).
inline financial::OpenDocument listed(db::Connection& c, bool sales, qint32 id, std::optional<double> teBetalen = std::nullopt)
{
    const QString table = sales ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
    db::Recordset rs = c.query(QStringLiteral("SELECT Soort, Bedrag FROM %1 WHERE %1ID = ?").arg(table), {id});
    financial::OpenDocument d;
    d.soort = rs.value(0).toString();
    d.bedrag = rs.value(1).toDouble();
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

    auto pay = [&](double bedrag, const financial::Regels& regels) {
        const financial::SaveResult r = financial::SaveOperation(ctx, b.opzet, b.operation(bedrag, regels));
        EXPECT_TRUE(r.saved()) << firstMessage(r).toStdString();
        return r.financieelSubmasterID;
    };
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
    };
    walk(c, b, steps);
}

} // namespace roads
