/*
 * Settles open items against each other in two ways: suspense items of a customer or supplier are
 * moved onto one invoice, and open lines of a general account are closed together when they
 * balance. Both ways first judge the selection in memory, then open a posting session, lock the
 * rows and check them again, since another workstation may have changed them after they were
 * listed. Only then do they write, and a single commit at the end makes the whole matching count.
 * A refusal returns before that commit with a message and leaves the done flag unset. OpenLines
 * supplies the account lines that RecordMatching closes.
 */
#include "journals/financial/posting/Matching.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Money.h"
#include "core/posting/Context.h"
#include "core/posting/Ledger.h"
#include "core/posting/Rows.h"
#include "core/posting/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Format.h"

#include <algorithm>

namespace financial {

namespace {

// Balances are tested against zero only after this rounding: in doubles, 0.1 + 0.2 - 0.3 is not
// exactly zero. A tie goes to the even digit, so 0.125 at two decimals becomes 0.12.
double R(double x, int decimals)
{
    return core::Money::fromDouble(x, decimals, core::RoundPolicy::HalfEven).toDouble();
}

// A credit note counts as an invoice, so it can be the target of a matching. Any other kind, an
// empty one included, is treated as a suspense item, which is moved and then deleted.
bool isInvoice(const OpenDocument& d)
{
    return d.soort == QLatin1String("F") || d.soort == QLatin1String("C");
}

QString itemName(const OpenDocument& d)
{
    const QString kind = d.soort == QLatin1String("F")   ? QStringLiteral("factuur")
                         : d.soort == QLatin1String("C") ? QStringLiteral("creditnota")
                                                         : QStringLiteral("wachtrekening");
    return QStringLiteral("%1 %2").arg(kind, d.factuurnr.trimmed());
}

QString lineName(const OpenLine& l, int decimals)
{
    return QStringLiteral("%1 %2 van %3 (%4)")
        .arg(l.dagboek.trimmed(), l.volgnr.toString(), ui::formatDate(l.datum), core::AmountText(l.bedrag, decimals));
}

// The refusal of a matching some of whose rows another one took since they were listed.
QString takenRefusal(const QStringList& names, const QString& what)
{
    return QStringLiteral("Intussen afgepunt op een andere werkpost: %1. Er werd niets opgeslagen; kies de %2 opnieuw.")
        .arg(names.join(QStringLiteral(", ")), what);
}

} // namespace

// Redirects the payments in both detail tables to the invoice before deleting the suspense
// document, so that no payment row still refers to it when it goes. It neither commits nor updates
// the invoice's open flag: the caller does both, after its last move. Only the table name is put
// into the SQL text, and it comes from the two fixed names above; the keys are bound.
void MoveSuspenseToInvoice(engine::PostingSession& s, Partij partij, qint32 suspenseID, qint32 invoiceID)
{
    s.step(steps::Afpunten);
    const QString doc = partij == Partij::Klant ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
    db::Connection& c = s.connection();
    c.execute(QStringLiteral("UPDATE FinancieelDetail SET %1ID = ? WHERE %1ID = ?").arg(doc), {invoiceID, suspenseID});
    c.execute(QStringLiteral("UPDATE DiversDagboekDetail SET %1ID = ? WHERE %1ID = ?").arg(doc), {invoiceID, suspenseID});
    c.execute(QStringLiteral("DELETE FROM %1 WHERE %1ID = ?").arg(doc), {suspenseID});
}

// The selection must hold exactly one invoice or credit note, and the rounded balance of all
// ticked documents must be zero. The amounts come from the dialog, whereas the existence of the
// documents and the invoice's open flag are checked again under lock.
MatchResult MatchSuspense(const engine::DossierContext& ctx, Partij partij, const QVector<OpenDocument>& ticked)
{
    MatchResult res;
    const QString title = partij == Partij::Klant ? QStringLiteral("Afpunten wachtrekeningen klant")
                                                  : QStringLiteral("Afpunten wachtrekeningen leverancier");
    const int dec = ctx.decimals;
    int invoices = 0;
    qint32 invoiceID = 0;
    double balance = 0;
    for (const OpenDocument& d : ticked) {
        // An invoice of 500.00 with 200.00 paid has 300.00 open. A suspense item with amount 0 and
        // 300.00 paid has -300.00 open, and together they balance to zero.
        const double open = d.bedrag - d.betaald.value_or(0.0);
        if (isInvoice(d)) {
            ++invoices;
            invoiceID = d.masterID;
            // A typed amount replaces the open amount, so an invoice can be settled in part: with
            // 300.00 open and 120.00 typed it balances against a suspense item of -120.00.
            balance += R(d.teBetalen.value_or(open), dec);
        } else {
            // A suspense item is moved whole, so only its whole open amount can count.
            if (d.teBetalen && R(*d.teBetalen, dec) != R(open, dec)) {
                res.meldingen << Melding{QStringLiteral("Een wachtrekening wordt steeds volledig afgepunt: laat Te betalen leeg"),
                                         title, Icon::Warning};
                return res;
            }
            balance += R(open, dec);
        }
    }
    // The moves need one target. With two invoices, invoiceID would hold just the last one ticked,
    // and with none it would be 0.
    if (invoices != 1) {
        res.meldingen << Melding{QStringLiteral("Duid 1 factuur aan om één (of verschillende) wachtrekening(en) af te punten"), title,
                                 Icon::Warning};
        return res;
    }
    // Rounded once more, because adding amounts that are already rounded can still leave a
    // residue.
    if (R(balance, dec) != 0) {
        res.meldingen << Melding{QStringLiteral("Saldo van af te punten factuur en wachtrekening(en) moet NUL zijn"), title, Icon::Warning};
        return res;
    }
    // The session is opened only now, so a selection refused above starts no transaction.
    engine::PostingSession s(ctx);
    engine::PostingRows rows;
    const engine::Document kind = partij == Partij::Klant ? engine::Document::Verkoop : engine::Document::Inkoop;
    for (const OpenDocument& d : ticked)
        rows.document(kind, d.masterID);
    // Locked, then judged: a suspense item another matching moved is gone, and an invoice it
    // settled is no longer open.
    const QVector<engine::DocumentKey> gone = rows.lock(s);
    QStringList taken;
    const QString doc = partij == Partij::Klant ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
    for (const OpenDocument& d : ticked) {
        bool lost = false;
        // Comparing the key alone is enough, since all documents registered above are of the same
        // kind.
        for (const engine::DocumentKey& k : gone)
            lost = lost || k.second == d.masterID;
        if (!lost && isInvoice(d)) {
            // Read after the lock, so the answer still holds when the moves run. A null flag
            // counts as no longer open. Suspense items skip this check; for them it is enough that
            // they still exist.
            const db::Value open = s.connection().scalar(QStringLiteral("SELECT Openstaand FROM %1 WHERE %1ID = ?").arg(doc), {d.masterID});
            lost = open.isNullOrEmpty() || !open.toBool();
        }
        if (lost)
            taken << itemName(d);
    }
    if (!taken.isEmpty()) {
        res.meldingen << Melding{takenRefusal(taken, QStringLiteral("af te punten posten")), title, Icon::Critical};
        return res;
    }
    // Reached only when no document was lost, so either all suspense items move or none does.
    for (const OpenDocument& d : ticked)
        if (!isInvoice(d))
            MoveSuspenseToInvoice(s, partij, d.masterID, invoiceID);
    // What the dialog showed may have changed since: the flag follows the payments now stored.
    engine::RefreshOpenstaand(s, partij == Partij::Klant ? engine::Document::Verkoop : engine::Document::Inkoop, invoiceID);
    // The done flag follows the commit, so a commit that throws never reports success.
    s.commit();
    res.done = true;
    res.meldingen << Melding{QStringLiteral("Afpunten uitgevoerd"), title, Icon::Information};
    return res;
}

// Joins the bank and cash lines and the miscellaneous journal lines of one account and financial
// year that are still open. Debit lines of the second kind are negated, so a debit of 75.00 comes
// back as -75.00 and lines of both kinds can be added up. UNION ALL keeps lines that look alike.
// There is no ORDER BY, so callers can't rely on the order.
QVector<OpenLine> OpenLines(db::Connection& c, qint32 rekeningenID, int boekjaar)
{
    const db::Dialect d = c.dialect();
    const QString sql =
        QStringLiteral("SELECT Dagboeken.Code AS Dagboek, FinancieelMaster.Uittrekselnr AS Volgnr, FinancieelDetail.Datum, "
                       "FinancieelDetail.Bedrag, FinancieelDetail.Info, FinancieelDetail.FinancieelDetailID, "
                       "NULL AS DiversDagboekDetailID FROM ((((Dagboeken INNER JOIN FinancieelMaster ON Dagboeken.DagboekenID = "
                       "FinancieelMaster.DagboekenID) INNER JOIN FinancieelSubmaster ON FinancieelMaster.FinancieelMasterID = "
                       "FinancieelSubmaster.FinancieelMasterID) INNER JOIN FinancieelDetail ON FinancieelSubmaster.FinancieelSubmasterID = "
                       "FinancieelDetail.FinancieelSubmasterID) INNER JOIN Boekmaanden ON FinancieelMaster.BoekmaandenID = "
                       "Boekmaanden.BoekmaandenID) INNER JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID "
                       "WHERE Boekjaren.Boekjaar = ? AND FinancieelDetail.RekeningenID = ? AND ")
        + d.isTrue(QStringLiteral("FinancieelDetail.Openstaand"))
        + QStringLiteral(" UNION ALL SELECT 'DD00' AS Dagboek, DiversDagboekMaster.Volgnr, DiversDagboekMaster.Datum, "
                         "CASE WHEN DiversDagboekDetail.Debet_Credit = 'D' THEN -DiversDagboekDetail.Bedrag ELSE "
                         "DiversDagboekDetail.Bedrag END AS Bedrag, DiversDagboekDetail.Info, NULL AS FinancieelDetailID, "
                         "DiversDagboekDetail.DiversDagboekDetailID FROM ((DiversDagboekMaster INNER JOIN DiversDagboekDetail ON "
                         "DiversDagboekMaster.DiversDagboekMasterID = DiversDagboekDetail.DiversDagboekMasterID) INNER JOIN "
                         "Boekmaanden ON DiversDagboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID) INNER JOIN Boekjaren ON "
                         "Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID WHERE Boekjaren.Boekjaar = ? AND "
                         "DiversDagboekDetail.RekeningenID = ? AND ")
        + d.isTrue(QStringLiteral("DiversDagboekDetail.Openstaand"));
    // Year and account are bound twice because each half of the union has its own pair of
    // placeholders, in that order.
    db::Recordset rs = c.query(sql, {boekjaar, rekeningenID, boekjaar, rekeningenID});
    QVector<OpenLine> out;
    for (; !rs.eof(); rs.moveNext()) {
        OpenLine l;
        // Values are read by position, so a column added or moved in the query must change in both
        // halves and here.
        l.dagboek = rs.value(0).toString();
        l.volgnr = rs.value(1);
        l.datum = rs.value(2).toDate();
        l.bedrag = rs.value(3).toDouble();
        l.info = rs.value(4).toString();
        // One of the two keys is null in each half and has to read as 0, because RecordMatching
        // tells from a nonzero financieelDetailID which table the line belongs to.
        l.financieelDetailID = qint32(rs.value(5).toLong());
        l.diversDagboekDetailID = qint32(rs.value(6).toLong());
        out << l;
    }
    return out;
}

// The amounts are added unrounded and rounded once at the end: 75.00, -50.00 and -25.00 give 0. An
// empty selection gives 0 as well, which is why RecordMatching refuses that case before it asks
// for the balance.
double MatchBalance(const QVector<OpenLine>& selected, int decimals)
{
    double sum = 0;
    for (const OpenLine& l : selected)
        sum += l.bedrag;
    return R(sum, decimals);
}

// Closes the selected lines as one group: an AfpuntenMaster row for the account, an AfpuntenDetail
// row for each line, and the open flag of each line cleared. The balance uses the listed amounts;
// the second read under lock covers only existence and the open flag.
MatchResult RecordMatching(const engine::DossierContext& ctx, qint32 rekeningenID, const QVector<OpenLine>& selected)
{
    MatchResult res;
    if (selected.isEmpty()) {
        res.meldingen << Melding{QStringLiteral("Selecteer eerst de regels die u wilt afpunten"), QStringLiteral("Afpunten"),
                                 Icon::Information};
        return res;
    }
    if (MatchBalance(selected, ctx.decimals) != 0) {
        res.meldingen << Melding{QStringLiteral("Om af te punten MOET het saldo nul zijn"), QStringLiteral("Afpunten"), Icon::Critical};
        return res;
    }
    engine::PostingSession s(ctx);
    db::Connection& c = s.connection();
    // Each line locked and read again: one that another matching closed, or that is gone, is
    // refused with the whole matching. By key, the order every matching locks them in.
    const QString lock = s.dialect().isServer() ? QStringLiteral(" FOR UPDATE") : QString();
    // Holds pointers into selected, so that vector must not change while they are in use. Sorting
    // the pointers leaves the selection itself in the order in which the detail rows are inserted
    // below.
    QVector<const OpenLine*> order;
    for (const OpenLine& l : selected)
        order << &l;
    // Bank and cash lines have 0 as their first key and come first, for example (0, 12), (0, 40),
    // (7, 0). Two matchings that share lines then lock them in the same order, so neither holds a
    // line the other needs while waiting for one in return.
    std::sort(order.begin(), order.end(), [](const OpenLine* a, const OpenLine* b) {
        return std::pair(a->diversDagboekDetailID, a->financieelDetailID) < std::pair(b->diversDagboekDetailID, b->financieelDetailID);
    });
    QStringList taken, gone;
    // The loop does not stop at the first problem, so the message can name all lines concerned.
    for (const OpenLine* l : order) {
        db::Recordset line =
            l->financieelDetailID
                ? c.query(QStringLiteral("SELECT Openstaand FROM FinancieelDetail WHERE FinancieelDetailID = ?") + lock, {l->financieelDetailID})
                : c.query(QStringLiteral("SELECT Openstaand FROM DiversDagboekDetail WHERE DiversDagboekDetailID = ?") + lock,
                          {l->diversDagboekDetailID});
        if (line.eof())
            gone << lineName(*l, ctx.decimals);
        else if (line.value(0).isNullOrEmpty() || !line.value(0).toBool())
            taken << lineName(*l, ctx.decimals);
    }
    // When some lines are gone and others taken, only the gone ones are reported.
    if (!gone.isEmpty()) {
        res.meldingen << Melding{QStringLiteral("Intussen verwijderd op een andere werkpost: %1. Er werd niets opgeslagen; kies de regels opnieuw.")
                                     .arg(gone.join(QStringLiteral(", "))),
                                 QStringLiteral("Afpunten"), Icon::Critical};
        return res;
    }
    if (!taken.isEmpty()) {
        res.meldingen << Melding{takenRefusal(taken, QStringLiteral("regels")), QStringLiteral("Afpunten"), Icon::Critical};
        return res;
    }
    s.step(steps::Afpunten);
    // The master row comes first because each detail row stores its key.
    const qint64 master = c.insertReturningKey(QStringLiteral("INSERT INTO AfpuntenMaster (RekeningenID) VALUES (?)"), {rekeningenID},
                                               QStringLiteral("AfpuntenMasterID"));
    // The cleared flag removes the line from later OpenLines results and makes a matching that was
    // waiting for its lock refuse it. The detail row and the flag are written in the same session,
    // so they are saved together.
    for (const OpenLine& l : selected) {
        if (l.financieelDetailID) {
            c.execute(QStringLiteral("INSERT INTO AfpuntenDetail (AfpuntenMasterID, FinancieelDetailID) VALUES (?, ?)"),
                      {master, l.financieelDetailID});
            c.execute(QStringLiteral("UPDATE FinancieelDetail SET Openstaand = 0 WHERE FinancieelDetailID = ?"), {l.financieelDetailID});
        } else {
            c.execute(QStringLiteral("INSERT INTO AfpuntenDetail (AfpuntenMasterID, DiversDagboekDetailID) VALUES (?, ?)"),
                      {master, l.diversDagboekDetailID});
            c.execute(QStringLiteral("UPDATE DiversDagboekDetail SET Openstaand = 0 WHERE DiversDagboekDetailID = ?"),
                      {l.diversDagboekDetailID});
        }
    }
    s.commit();
    res.done = true;
    return res;
}

// Pads the typed number with zeros on the right, so "58" with length 6 searches for "580000". The
// test is on the beginning of the number, so a longer one such as "58000000" matches too, and the
// order of the list decides between several matches. A result of 0 means that no account was
// found.
qint32 ResolveAccount(const QVector<AccountItem>& accounts, const QString& typed, int length)
{
    const QString nr = core::Padr(typed.trimmed(), length, QStringLiteral("0"));
    for (const AccountItem& a : accounts)
        if (a.nr.startsWith(nr))
            return a.id;
    return 0;
}

} // namespace financial
