/*
 * Settles one customer's suspense items against its invoices in a single session, in stages that
 * build on each other. First the customer's open sales documents are locked and the suspense items
 * that bank lines pay are redated. Then the open documents are read back, grouped by date and
 * given the sum of their payments, and each group is decided by itself. The redate has to come
 * before that read, because the new dates decide which items and which invoice meet in a group.
 */
#include "journals/receipts/Matching.h"

#include "core/Money.h"
#include "core/Payments.h"
#include "journals/financial/posting/Matching.h"
#include "core/posting/Rows.h"
#include "core/posting/Session.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QMap>

namespace receipts {

namespace {

// An open document of the customer. For a suspense item betaald is the figure that counts in the
// match; its bedrag is read but plays no part there.
struct Candidate {
    qint32 id = 0;
    bool suspense = false;
    core::Money bedrag, betaald;
};

} // namespace

MatchRun MatchSuspenseItems(const engine::DossierContext& ctx, qint32 klantenID)
{
    const int dec = ctx.decimals;
    // Amounts are rounded to the dossier's decimals before they are compared with ==, so noise in
    // the stored doubles cannot spoil a match.
    auto money = [dec](double v) { return core::Money::fromDouble(v, dec, core::RoundPolicy::HalfEven); };
    engine::PostingSession s(ctx);
    db::Connection& c = s.connection();
    const QString open = c.dialect().isTrue(QStringLiteral("VerkoopboekMaster.Openstaand"));
    {
        // Every open document of the customer may change: held in the order postings keep.
        engine::PostingRows rows;
        for (db::Recordset rs = c.query(QStringLiteral("SELECT VerkoopboekMasterID FROM VerkoopboekMaster WHERE KlantenID = ? AND %1")
                                            .arg(open),
                                        {klantenID});
             !rs.eof(); rs.moveNext())
            rows.document(engine::Document::Verkoop, qint32(rs.value(0).toLong()));
        rows.lock(s);
    }
    // The earliest statement that pays an item gives it its date.
    c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET Datum = (SELECT MIN(FinancieelMaster.Datum) FROM FinancieelDetail "
                             "INNER JOIN FinancieelSubmaster ON FinancieelDetail.FinancieelSubmasterID = FinancieelSubmaster.FinancieelSubmasterID "
                             "INNER JOIN FinancieelMaster ON FinancieelSubmaster.FinancieelMasterID = FinancieelMaster.FinancieelMasterID "
                             "WHERE FinancieelDetail.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID) "
                             "WHERE VerkoopboekMaster.DagboekenID = ? AND VerkoopboekMaster.KlantenID = ? AND %1 AND EXISTS (SELECT 1 FROM "
                             "FinancieelDetail WHERE FinancieelDetail.VerkoopboekMasterID = VerkoopboekMaster.VerkoopboekMasterID)")
                  .arg(open),
              {kSuspenseJournal, klantenID});
    s.step(steps::Redate);

    db::Recordset rs = c.query(QStringLiteral("SELECT VerkoopboekMaster.VerkoopboekMasterID, VerkoopboekMaster.DagboekenID, "
                                              "VerkoopboekMaster.Datum, VerkoopboekMaster.Bedrag FROM VerkoopboekMaster WHERE "
                                              "VerkoopboekMaster.KlantenID = ? AND %1 ORDER BY VerkoopboekMaster.Datum, "
                                              "VerkoopboekMaster.VerkoopboekMasterID")
                                   .arg(open),
                               {klantenID});
    // The query sorts by date and then by key, so each group holds its documents in key order.
    QMap<QDate, QVector<Candidate>> perDate;
    for (; !rs.eof(); rs.moveNext()) {
        Candidate k;
        k.id = qint32(rs.value(0).toLong());
        k.suspense = rs.value(1).toLong() == kSuspenseJournal;
        k.bedrag = money(rs.value(3).toDouble());
        perDate[rs.value(2).toDate()].push_back(k);
    }
    for (auto& group : perDate)
        for (Candidate& k : group)
            k.betaald = money(core::SumBetalingen_Verkoop(c, k.id, 0));

    MatchRun run;
    for (const QVector<Candidate>& group : perDate) {
        QVector<const Candidate*> invoices, items;
        core::Money itemSum = core::Money::zero(dec);
        for (const Candidate& k : group) {
            if (k.suspense) {
                items.push_back(&k);
                itemSum += k.betaald;
            } else {
                invoices.push_back(&k);
            }
        }
        // Without an invoice there is nothing to settle, and with two or more the items cannot be
        // assigned to one of them, so the date is left as it is.
        if (invoices.size() != 1)
            continue;
        const Candidate& invoice = *invoices.first();
        const core::Money openAmount = invoice.bedrag - invoice.betaald;
        QVector<const Candidate*> taken;
        // With 100 open, items of 60 and 40 are both taken. Items of 100 and 50 sum to 150, so the
        // search below takes the 100 and leaves the 50. An invoice already paid in full on a date
        // without items gives 0 == 0 and is closed with nothing moved.
        if (itemSum == openAmount) {
            taken = items;
        } else {
            for (const Candidate* k : items)
                if (k->betaald == openAmount) {
                    taken = {k};
                    break;
                }
            if (taken.isEmpty())
                continue;
        }
        for (const Candidate* k : taken) {
            financial::MoveSuspenseToInvoice(s, financial::Partij::Klant, k->id, invoice.id);
            ++run.itemsMoved;
        }
        c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET Openstaand = 0 WHERE VerkoopboekMasterID = ?"), {invoice.id});
        s.step(steps::Match);
        ++run.invoicesClosed;
    }
    s.commit();
    return run;
}

} // namespace receipts
