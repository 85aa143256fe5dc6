/*
 * Gathers the rows a posting touches, locks them in a fixed order and then judges whether its
 * payments still fit. The collecting calls fill ordered sets and maps keyed by a side number (0
 * sales or customer, 1 purchase or supplier) and the row's key, so duplicates collapse and the
 * order of the calls does not matter. lock() walks the documents first and adds the party of each
 * to the party set before it locks any party. An id of 0 means no row and is passed over by the
 * collecting calls.
 */
#include "core/posting/Rows.h"

#include "core/posting/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/References.h"
#include "platform/db/RowLock.h"

namespace engine {

namespace {

Document documentOfOrder(int order)
{
    return order == 0 ? Document::Verkoop : Document::Inkoop;
}

QString masterTableOf(Document doc)
{
    return doc == Document::Verkoop ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
}

QString partyTableOf(int order)
{
    return order == 0 ? QStringLiteral("Klanten") : QStringLiteral("Leveranciers");
}

// The inverse of documentOfOrder. The same number also picks the party table in partyTableOf, so
// the three must change together.
int lockOrderOf(Document doc)
{
    return doc == Document::Verkoop ? 0 : 1;
}

} // namespace

void PostingRows::document(Document doc, qint32 id)
{
    if (id)
        documents_.insert({lockOrderOf(doc), id});
}

// Payments are summed per document: lines of 60 and 40 on one invoice are judged as 100, and lines
// of 60 and -60 as nothing. The document is registered too, so whatever is paid is also locked.
void PostingRows::pay(Document doc, qint32 id, const core::Money& payment)
{
    if (!id)
        return;
    document(doc, id);
    const Row row{lockOrderOf(doc), id};
    const auto it = payments_.find(row);
    if (it == payments_.end())
        payments_.insert(row, payment);
    else
        *it += payment;
}

void PostingRows::party(Party party, qint32 id, const QString& number)
{
    if (!id)
        return;
    const Row row{party == Party::Klant ? 0 : 1, id};
    parties_.insert(row);
    // A call without a number leaves an earlier one in place; a later number replaces it.
    if (!number.trimmed().isEmpty())
        numbers_.insert(row, number.trimmed());
}

// With a document given, `partyID` and `number` go unused, because lock() reads the party from the
// document's own row.
void PostingRows::line(bool klant, qint32 document, qint32 partyID, const std::optional<core::Money>& payment,
                       const QString& number)
{
    if (document && payment)
        pay(DocumentOf(klant), document, *payment);
    else if (document)
        this->document(DocumentOf(klant), document);
    else
        party(klant ? Party::Klant : Party::Leverancier, partyID, number);
}

QVector<DocumentKey> PostingRows::lock(PostingSession& s)
{
    db::Connection& c = s.connection();
    const bool server = s.dialect().isServer();
    QVector<DocumentKey> gone;
    for (const Row& d : documents_) {
        const Document doc = documentOfOrder(d.first);
        const QString table = masterTableOf(doc);
        const QString partyKey = doc == Document::Verkoop ? QStringLiteral("KlantenID") : QStringLiteral("LeveranciersID");
        // One query does three things: it locks the row on the server, shows whether the document
        // still exists and yields its party.
        db::Recordset rs = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %2ID = ?%3")
                                       .arg(partyKey, table, server ? QStringLiteral(" FOR UPDATE") : QString()),
                                   {d.second});
        if (rs.eof()) {
            // A missing document is returned instead of thrown, so the caller decides what it
            // means; it adds no party to lock.
            gone << DocumentKey{doc == Document::Verkoop, d.second};
            continue;
        }
        // The document's side number serves as the party's: 0 leads from a sales document to
        // Klanten, 1 from a purchase document to Leveranciers.
        if (!rs.value(0).isNullOrEmpty())
            parties_.insert({d.first, qint32(rs.value(0).toLong())});
    }
    // The strength of the balance's own update, so new documents of the party are not held up.
    for (const Row& p : parties_) {
        const QString table = partyTableOf(p.first);
        if (db::lockRow(c, table, table + QStringLiteral("ID"), p.second, db::RowLock::Write))
            continue;
        // Empty for a party known only through its document; the refusal then names the kind of
        // row without a number.
        const QString number = numbers_.value(p);
        throw db::deletedMeanwhile(number.isEmpty() ? db::definiteRowName(table) : db::definiteRowName(table) + QLatin1Char(' ') + number);
    }
    return gone;
}

QStringList PostingRows::paidTwice(PostingSession& s) const
{
    QStringList out;
    db::Connection& c = s.connection();
    for (auto it = payments_.begin(); it != payments_.end(); ++it) {
        const Document doc = documentOfOrder(it.key().first);
        const qint32 id = it.key().second;
        // A row that is gone or an empty amount counts as 0, which the test below passes over.
        const db::Value stored = c.scalar(QStringLiteral("SELECT Bedrag FROM %1 WHERE %1ID = ?").arg(masterTableOf(doc)), {id});
        const core::Money bedrag =
            core::Money::fromDouble(stored.isNullOrEmpty() ? 0.0 : stored.toDouble(), s.decimals(), core::RoundPolicy::HalfEven);
        // What the new lines settle, signed as the document's amount.
        const core::Money settling = doc == Document::Verkoop ? it.value() : -it.value();
        // A purchase payment of -100 on an amount of 100 settles 100, the same sign, and is judged
        // further. A settling of -20 on 100 gives money back and is skipped.
        if (bedrag.isZero() || settling.isZero() || settling.isNegative() != bedrag.isNegative())
            continue;
        if (!StaysOpen(doc, bedrag, Paid(s, doc, id)))
            out << DocumentName(c, doc, id)
                    + QStringLiteral(" is intussen door een andere betaling vereffend: kies de openstaande facturen opnieuw");
    }
    return out;
}

QString DocumentName(db::Connection& c, Document doc, qint32 id)
{
    const QString table = masterTableOf(doc);
    // The LEFT JOIN keeps a document whose journal row is missing; its code then comes out empty.
    db::Recordset rs = c.query(QStringLiteral("SELECT M.Soort, M.Factuurnr, Dagboeken.Code FROM %1 M LEFT JOIN Dagboeken "
                                              "ON Dagboeken.DagboekenID = M.DagboekenID WHERE M.%1ID = ?")
                                   .arg(table),
                               {id});
    return QStringLiteral("%1 %2 van dagboek %3")
        .arg(rs.value(0).toString().trimmed() == QLatin1String("C") ? QStringLiteral("Creditnota") : QStringLiteral("Factuur"),
             rs.value(1).toString(), rs.value(2).toString().trimmed());
}

} // namespace engine
