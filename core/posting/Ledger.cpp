/*
 * Keeps the stored party balances, open flags and invoice counters in step with what is posted,
 * through SQL built from fixed table and column names. RefreshDocuments passes the documents it
 * does not skip to RefreshOpenstaand, which reads the amount, compares it with Paid through
 * StaysOpen and stores the answer with SetOpenstaand. The flag is computed from the rows as they
 * stand at that moment, so payment lines have to be written or deleted before the refresh. A
 * balance or flag update that finds no row throws instead of passing unnoticed.
 */
#include "core/posting/Ledger.h"

#include "core/Balances.h"
#include "core/posting/Session.h"
#include "platform/db/References.h"
#include "platform/db/RowLock.h"

namespace engine {

namespace {

struct DocumentTable {
    QString table;
    QString key;
};

DocumentTable tableOf(Document doc)
{
    return doc == Document::Verkoop
        ? DocumentTable{QStringLiteral("VerkoopboekMaster"), QStringLiteral("VerkoopboekMasterID")}
        : DocumentTable{QStringLiteral("InkoopboekMaster"), QStringLiteral("InkoopboekMasterID")};
}

// Amounts read as doubles pass through here before they are compared, so both sides of StaysOpen
// are rounded alike. Half to even: 0.125 at two decimals gives 0.12.
core::Money money(double x, int decimals)
{
    return core::Money::fromDouble(x, decimals, core::RoundPolicy::HalfEven);
}

} // namespace

// The delta is added inside the UPDATE, not to a balance read earlier, so a change another session
// makes in between is not overwritten. A negative delta lowers the balance.
void AddToSaldo(PostingSession& s, Party party, qint32 partyID, const core::Money& delta)
{
    s.step(steps::Saldo);
    const QString table = party == Party::Klant ? QStringLiteral("Klanten") : QStringLiteral("Leveranciers");
    const QString key = table + QStringLiteral("ID");
    // Rounded in the statement so that the stored balance gathers no binary residue; the sum
    // of two amounts at the dossier's decimals is never a half.
    const QString sum = s.dialect().isServer()
        ? QStringLiteral("ROUND(CAST(COALESCE(Saldo, 0) + ? AS numeric), ?)")
        : QStringLiteral("ROUND(COALESCE(Saldo, 0) + ?, ?)");
    // The values follow the order of the question marks in the finished text: the two inside the
    // sum come first, the key last.
    const qint64 n = s.connection().execute(QStringLiteral("UPDATE %1 SET Saldo = %2 WHERE %3 = ?").arg(table, sum, key),
                                            {delta.toDouble(), delta.decimals(), partyID});
    if (n != 1)
        throw db::deletedMeanwhile(db::definiteRowName(table));
}

core::Money Paid(PostingSession& s, Document doc, qint32 masterID, qint32 excludedLine, core::ExcludeLine from)
{
    const double sum = doc == Document::Verkoop
        ? core::SumBetalingen_Verkoop(s.connection(), masterID, excludedLine, from)
        : core::SumBetalingen_Inkoop(s.connection(), masterID, excludedLine, from);
    return money(sum, s.decimals());
}

// Any difference keeps the document open, overpayment included. A purchase of 100 with payments
// summing to -100 compares 100 with 100 and closes; at -60 or -120 it stays open.
bool StaysOpen(Document doc, const core::Money& bedrag, const core::Money& paid)
{
    return (doc == Document::Verkoop ? paid : -paid) != bedrag;
}

bool RefreshOpenstaand(PostingSession& s, Document doc, qint32 masterID)
{
    const DocumentTable t = tableOf(doc);
    // The row lock the flag's update takes anyway, taken before the amount and the payments
    // are read: a save of the document in progress (PostingRows) is waited for and seen.
    const QString lock = s.dialect().isServer() ? QStringLiteral(" FOR NO KEY UPDATE") : QString();
    db::Recordset rs =
        s.connection().query(QStringLiteral("SELECT Bedrag FROM %1 WHERE %2 = ?%3").arg(t.table, t.key, lock), {masterID});
    if (rs.eof())
        throw db::Error(db::err::RowNotFound, QStringLiteral("%1 %2 bestaat niet").arg(t.table).arg(masterID));
    const db::Value bedrag = rs.value(0);
    rs.close();
    // A missing Bedrag counts as 0, so such a document closes when its payments sum to 0 and stays
    // open otherwise.
    const bool open = StaysOpen(doc, money(bedrag.isNullOrEmpty() ? 0.0 : bedrag.toDouble(), s.decimals()),
                                Paid(s, doc, masterID));
    SetOpenstaand(s, doc, masterID, open);
    return open;
}

void SetOpenstaand(PostingSession& s, Document doc, qint32 masterID, bool open)
{
    s.step(steps::Openstaand);
    const DocumentTable t = tableOf(doc);
    const qint64 n = s.connection().execute(QStringLiteral("UPDATE %1 SET Openstaand = ? WHERE %2 = ?").arg(t.table, t.key),
                                            {open ? s.dialect().trueValue() : 0, masterID});
    if (n != 1)
        throw db::Error(db::err::RowNotFound, QStringLiteral("%1 %2 bestaat niet").arg(t.table).arg(masterID));
}

// Counts lines, not amounts: payments that cancel each other out still make this true, although
// Paid would then give 0.
bool HasPayments(db::Connection& c, Document doc, qint32 masterID)
{
    const QString key = tableOf(doc).key;
    for (const char* lines : {"FinancieelDetail", "DiversDagboekDetail"})
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(lines), key), {masterID}).toLong() > 0)
            return true;
    return false;
}

void RecomputeStatements(PostingSession& s, qint32 startID, qint32 dagboekenID)
{
    s.step(steps::HerrekenSaldi);
    core::HerrekenSaldi(s.connection(), startID, dagboekenID, s.context().boekjaar, s.decimals());
}

namespace {

// These names must match NumberedJournal::counterColumn, because ProposeNumber locks the year
// through that one and then takes numbers through this one.
QString counterColumn(Counter counter)
{
    return counter == Counter::Verkoopfacturen ? QStringLiteral("Actueelnr_Verkoopfacturen")
                                               : QStringLiteral("Actueelnr_Inkoopfacturen");
}

// No row means the year does not exist. An empty counter does match the row, but NULL + 1 stays
// NULL, hence the separate error.
qint32 reserved(db::Recordset rs)
{
    if (rs.eof())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Het boekjaar bestaat niet"));
    const db::Value nr = rs.value(0);
    if (nr.isNullOrEmpty())
        throw db::Error(db::err::Generic, QStringLiteral("Het boekjaar heeft geen factuurteller"));
    return qint32(nr.toLong());
}

} // namespace

qint32 ReserveDocumentNumber(db::Connection& cnn, Counter counter, qint32 boekjarenID)
{
    const QString col = counterColumn(counter);
    // RETURNING sees the row after the update, so 1 is taken off again: a counter at 17 is stored
    // as 18 and the caller gets 17.
    return reserved(cnn.query(
        QStringLiteral("UPDATE Boekjaren SET %1 = %1 + 1 WHERE BoekjarenID = ? RETURNING %1 - 1").arg(col), {boekjarenID}));
}

qint32 ReserveDocumentNumber(PostingSession& s, Counter counter)
{
    s.step(steps::Nummer);
    const auto& months = s.context().boekmaanden;
    if (months.isEmpty())
        throw db::Error(db::err::Generic, QStringLiteral("Er is geen huidig boekjaar"));
    const QString col = counterColumn(counter);
    // The year is found through the first booking month of the session; if that month's row is
    // gone, nothing is updated and reserved throws.
    return reserved(s.connection().query(
        QStringLiteral("UPDATE Boekjaren SET %1 = %1 + 1 WHERE BoekjarenID = "
                       "(SELECT BoekjarenID FROM Boekmaanden WHERE BoekmaandenID = ?) RETURNING %1 - 1")
            .arg(col),
        {months.first().BoekmaandenID}));
}

qint32 PartyOfDocument(db::Connection& c, Document doc, qint32 masterID)
{
    const DocumentTable t = tableOf(doc);
    const QString party = doc == Document::Verkoop ? QStringLiteral("KlantenID") : QStringLiteral("LeveranciersID");
    const db::Value v = c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(party, t.table, t.key), {masterID});
    return v.isNullOrEmpty() ? 0 : qint32(v.toLong());
}

void RefreshDocuments(PostingSession& s, const QVector<QPair<bool, qint32>>& docs, const SuspenseTest& isSuspense)
{
    QVector<QPair<bool, qint32>> seen;
    for (const auto& d : docs) {
        // The pair is compared as a whole, so sales document 5 and purchase document 5 are each
        // handled.
        if (seen.contains(d))
            continue;
        seen << d;
        const Document doc = DocumentOf(d.first);
        const DocumentTable t = tableOf(doc);
        db::Recordset rs = s.connection().query(
            QStringLiteral("SELECT DagboekenID, Soort, Bedrag FROM %1 WHERE %2 = ?").arg(t.table, t.key), {d.second});
        // A document deleted along with its lines is skipped here, since RefreshOpenstaand would
        // throw for it and abort the posting.
        if (rs.eof())
            continue;
        const bool suspense = isSuspense(doc, rs.value(0), rs.value(1), rs.value(2));
        rs.close();
        if (!suspense)
            RefreshOpenstaand(s, doc, d.second);
    }
}

} // namespace engine
