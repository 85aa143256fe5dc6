/*
 * Provides the checks, locks and writes for saving and deleting sales and purchase invoices; an
 * InvoiceJournal supplies the tables and party kind, so both journals share the code. The saving
 * steps run inside the caller's PostingSession, and the caller commits. StoredMonthRefusal,
 * PartyChangeRefusal and MoveBalance compare with the document as it stood before the write, so it
 * must be read first. DeleteInvoiceDocument runs its whole path itself, commit included. Refusals
 * come back as a Melding, while a document that has disappeared raises a db::Error.
 */
#include "journals/sales/InvoicePosting.h"

#include "core/Amount.h"
#include "core/Journals.h"
#include "core/posting/Rows.h"
#include "journals/sales/Numbering.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowLock.h"

namespace sales {

namespace {

// A null or empty amount counts as zero. Halves go to the even neighbour: 2.5 with 0 decimals
// becomes 2.
core::Money amountOf(const db::Value& v, int decimals)
{
    return core::Money::fromDouble(v.isNullOrEmpty() ? 0.0 : v.toDouble(), decimals, core::RoundPolicy::HalfEven);
}

// Takes no lock itself. The LEFT JOIN lets a document without a booking month be read: its
// boekmaand stays an invalid date and a missing party stays unset, so callers must test both. No
// row at all means the document is gone, and that throws.
StoredDocument readStored(db::Connection& c, const InvoiceJournal& j, qint32 id, int decimals)
{
    const engine::NumberedJournal& t = j.numbering;
    db::Recordset rs = c.query(QStringLiteral("SELECT M.Bedrag, M.%3, Boekmaanden.Boekmaand FROM %1 M LEFT JOIN Boekmaanden ON "
                                              "M.BoekmaandenID = Boekmaanden.BoekmaandenID WHERE M.%2 = ?")
                                   .arg(t.masterTable, t.keyColumn, j.partyKey()),
                               {id});
    if (rs.eof())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Het document %1 bestaat niet meer").arg(id));
    StoredDocument s;
    s.id = id;
    s.bedrag = amountOf(rs.value(0), decimals);
    if (!rs.value(1).isNullOrEmpty())
        s.party = qint32(rs.value(1).toLong());
    if (!rs.value(2).isNullOrEmpty())
        s.boekmaand = rs.value(2).toDate();
    return s;
}

} // namespace

const InvoiceJournal& SalesJournal()
{
    static const InvoiceJournal j{engine::Document::Verkoop, engine::Party::Klant, engine::NumberedJournal::sales(),
                                  QStringLiteral("Klant: niet leeg")};
    return j;
}

const InvoiceJournal& PurchaseJournal()
{
    static const InvoiceJournal j{engine::Document::Inkoop, engine::Party::Leverancier, engine::NumberedJournal::purchases(),
                                  QStringLiteral("Leverancier: niet leeg")};
    return j;
}

Melding YearClosedRefusal(const QString& title)
{
    return {QStringLiteral("Het huidig boekjaar is reeds afgesloten"), title, Icon::Critical};
}

std::optional<Melding> PeriodRefusal(engine::PostingSession& s, qint32 boekmaandenID, const QString& title)
{
    if (const std::optional<QString> text = s.periodRefusal(boekmaandenID, true))
        return Melding{*text, title, Icon::Critical};
    return std::nullopt;
}

// Names the journal's own row as the one to lock, so saves in one journal queue behind each other
// while other journals go on. NumberingRefusal relies on this.
engine::SerialisingRow JournalLock(qint32 dagboekenID)
{
    return {QStringLiteral("Dagboeken"), QStringLiteral("DagboekenID"), dagboekenID, QStringLiteral("Het dagboek")};
}

void HoldLineCodes(db::Connection& c, const QString& rateTable, const db::Value& rate, const db::Value& kostenplaats,
                   const db::Value& eenheid)
{
    // The key column is derived from the table name: BTWvoetenPerCode_Verkoop gives
    // BTWvoetenPerCode_VerkoopID. A rate table that breaks this pattern would not work here.
    db::requireReferenced(c, rateTable, rateTable + QStringLiteral("ID"), rate, QStringLiteral("Het BTW-tarief"));
    db::requireReferenced(c, QStringLiteral("Kostenplaatsen"), QStringLiteral("KostenplaatsenID"), kostenplaats,
                          QStringLiteral("De kostenplaats"));
    db::requireReferenced(c, QStringLiteral("ArtikelsEenheden"), QStringLiteral("ArtikelsEenhedenID"), eenheid,
                          QStringLiteral("De eenheid"));
}

// Gathers the document and, when given, the party into one lock request before reading.
StoredDocument ReadStoredDocument(engine::PostingSession& s, const InvoiceJournal& j, qint32 id, std::optional<qint32> party,
                                  const QString& number)
{
    engine::PostingRows rows;
    rows.document(j.document, id);
    if (party)
        rows.party(j.party, *party, number);
    if (!rows.lock(s).isEmpty())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Het document %1 bestaat niet meer").arg(id));
    // Read only once the lock is held: MoveBalance later subtracts this amount, and one read
    // earlier might have been changed by another save.
    return readStored(s.connection(), j, id, s.decimals());
}

void HoldParty(engine::PostingSession& s, const InvoiceJournal& j, qint32 party, const QString& number)
{
    engine::PostingRows rows;
    rows.party(j.party, party, number);
    rows.lock(s);
}

// Moving a document also changes the month it leaves. Going from March to April, March is checked
// here; the new month needs its own check. A document without a stored month, or staying in the
// same one, has nothing to check.
std::optional<Melding> StoredMonthRefusal(engine::PostingSession& s, const StoredDocument& stored, const QDate& maand)
{
    if (!stored.boekmaand.isValid() || stored.boekmaand == maand)
        return std::nullopt;
    const engine::MonthCheck m = engine::CheckBoekmaand(s.context(), stored.boekmaand, true);
    if (!m.ok())
        return MonthRefusal(m);
    return PeriodRefusal(s, m.boekmaandenID, QStringLiteral("Opslaan"));
}

// Payments block only a real change of party; a document stored without one may still receive it.
std::optional<Melding> PartyChangeRefusal(db::Connection& c, const InvoiceJournal& j, const StoredDocument& stored, qint32 party)
{
    if (stored.party && *stored.party != party && engine::HasPayments(c, j.document, stored.id))
        return PaidPartyRefusal(j.klant());
    return std::nullopt;
}

bool OpenAfterSave(engine::PostingSession& s, const InvoiceJournal& j, const core::Money& bedrag,
                   const std::optional<StoredDocument>& stored)
{
    // A new document has no payments yet, so zero is used instead of a query.
    return engine::StaysOpen(j.document, bedrag, stored ? engine::Paid(s, j.document, stored->id) : core::Money::zero(s.decimals()));
}

// Inserts or updates the master row and returns its key. Names, marks and values grow in step, so
// each value meets its own column; values are bound, while the names go into the SQL text and must
// come from code.
qint32 WriteMaster(db::Connection& c, const InvoiceJournal& j, bool nieuw, qint32 id, const MasterColumns& columns)
{
    QStringList names, marks;
    db::Params values;
    for (const auto& [name, value] : columns) {
        names << QLatin1String(name);
        marks << QStringLiteral("?");
        values << value;
    }
    if (nieuw) {
        c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(j.numbering.masterTable, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                  values);
        // Taken from the same connection right after the insert, before another insert can replace
        // it.
        return qint32(c.lastInsertId());
    }
    // The key goes last because the WHERE mark follows the column marks. Joining A and B with " =
    // ?, " gives "A = ?, B", and the template adds the final " = ?".
    values << id;
    if (c.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                      .arg(j.numbering.masterTable, names.join(QStringLiteral(" = ?, ")), j.numbering.keyColumn),
                  values)
        != 1)
        throw db::Error(db::err::RowNotFound, QStringLiteral("Het document %1 bestaat niet meer").arg(id));
    return id;
}

// Checks in turn that the number is free, that it fits the order of the months, and that it can be
// claimed. The caller must hold the journal's lock, or two saves could both find the same number
// free.
std::optional<Melding> NumberingRefusal(engine::PostingSession& s, const InvoiceJournal& j, qint32 dagboekenID, const QDate& maand,
                                        qint32 nr, qint32 id, std::optional<qint32> taken)
{
    s.step("Chronologie");
    db::Connection& c = s.connection();
    const int boekjaar = s.context().boekjaar;
    // A lambda, so the search for a number to offer runs only when a refusal text needs it.
    const auto offered = [&] { return engine::OfferedNumber(c, j.numbering, boekjaar, dagboekenID, maand, id, taken); };
    // The number "Nieuw" gave this document, gone to another workstation: it was given back
    // because this one's presence was judged gone, not mistyped.
    const bool lost = taken && *taken == nr;
    const auto lostText = [&] { return NumberLostText(nr, offered(), c.dialect().isServer()); };
    // Under the journal's lock every save of the journal waits for the one before it, so a
    // number another save just stored is seen here.
    if (engine::NumberTaken(c, j.numbering, boekjaar, dagboekenID, nr, id))
        return Melding{lost ? lostText() : NumberCarriedText(nr, boekjaar, offered()), QStringLiteral("Opslaan"),
                       Icon::Critical};
    if (!engine::NumberInOrder(c, j.numbering, boekjaar, dagboekenID, maand, nr, id))
        return Melding{QStringLiteral("Chronologische volgorde wordt niet gerespecteerd"), QStringLiteral("Boekingsmaand"),
                       Icon::Critical};
    // Claimed last, so a number refused by the checks above is never claimed.
    if (!engine::ClaimNumber(c, j.numbering, boekjaar, dagboekenID, nr))
        return Melding{lost ? lostText() : NumberHeldText(nr, offered()), QStringLiteral("Opslaan"), Icon::Critical};
    return std::nullopt;
}

// Books only the difference on the party's balance. A document going from 100 to 150 adds 50; if
// it also moves to another party, the old one gets -100 and the new one +150. A new document adds
// its full amount.
void MoveBalance(engine::PostingSession& s, const InvoiceJournal& j, const std::optional<StoredDocument>& stored, qint32 party,
                 const core::Money& bedrag)
{
    const core::Money vorig = stored ? stored->bedrag : core::Money::zero(s.decimals());
    if (stored && stored->party && *stored->party != party) {
        engine::AddToSaldo(s, j.party, *stored->party, -vorig);
        engine::AddToSaldo(s, j.party, party, bedrag);
    } else {
        engine::AddToSaldo(s, j.party, party, bedrag - vorig);
    }
}

QString InvoiceDeleteQuestion(db::Connection& c, const InvoiceJournal& j, qint32 id, int decimals)
{
    const engine::NumberedJournal& t = j.numbering;
    const QString party = j.klant() ? QStringLiteral("Klanten") : QStringLiteral("Leveranciers");
    // LEFT JOINs keep the question possible when the journal or party row is missing; those parts
    // are then blank.
    db::Recordset rs = c.query(QStringLiteral("SELECT M.Soort, M.Factuurnr, Dagboeken.Code, P.Refnr, P.Naam, M.Bedrag FROM (%1 M LEFT JOIN "
                                              "Dagboeken ON M.DagboekenID = Dagboeken.DagboekenID) LEFT JOIN %3 P ON M.%4 = P.%4 "
                                              "WHERE M.%2 = ?")
                                   .arg(t.masterTable, t.keyColumn, party, j.partyKey()),
                               {id});
    if (rs.eof())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Het document %1 bestaat niet meer").arg(id));
    const QString soort = rs.value(0).toString().trimmed();
    const QString wat = soort == QLatin1String("F")   ? QStringLiteral("Factuur")
        : soort == QLatin1String("C")                 ? QStringLiteral("Creditnota")
                                                      : QStringLiteral("Document");
    QString wie = (j.klant() ? QStringLiteral("klant ") : QStringLiteral("leverancier ")) + rs.value(3).toString().trimmed();
    const QString naam = rs.value(4).toString().trimmed();
    if (!naam.isEmpty())
        wie += QLatin1Char(' ') + naam;
    // The detail table is found by name, VerkoopboekMaster giving VerkoopboekDetail, so the master
    // table's name must contain "Master".
    QString detail = t.masterTable;
    detail.replace(QLatin1String("Master"), QLatin1String("Detail"));
    const qint64 n =
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(detail, t.keyColumn), {id}).toLong();
    // The opening open items have no lines: nothing to say then.
    return QStringLiteral("%1 %2 van dagboek %3 (%4, %5) wordt verwijderd%6.\r\nDoorgaan (Uitvoeren)")
        .arg(wat, rs.value(1).toString().trimmed(), rs.value(2).toString().trimmed(), wie,
             core::AmountText(rs.value(5).toDouble(), decimals),
             n == 0 ? QString() : QStringLiteral(", ") + core::CountText(n, QStringLiteral("lijn"), QStringLiteral("lijnen")));
}

// Works in two passes: the first finds refusals before the user is asked, the second repeats the
// period and payment checks under lock, since time passes while the question is open. An unset
// `confirm` counts as no.
DeleteResult DeleteInvoiceDocument(const engine::DossierContext& ctx, const InvoiceJournal& j, qint32 id,
                                   const std::function<bool()>& confirm, const DeleteSteps& own)
{
    DeleteResult r;
    const QString title = QStringLiteral("Verwijderen");
    const Melding inUse{QStringLiteral("In gebruik: kan niet verwijderd worden"), title, Icon::Critical};
    if (ctx.boekjaarAfgesloten) {
        r.meldingen.push_back(YearClosedRefusal(title));
        return r;
    }
    qint32 monthID = 0;
    {
        // Confined to this block, so the connection is closed before the question appears.
        db::Connection c(ctx.connectionString);
        const StoredDocument st = readStored(c, j, id, ctx.decimals);
        if (!st.boekmaand.isValid()) {
            r.meldingen.push_back({QStringLiteral("Boekmaand: geen datumveld"), title, Icon::Information});
            return r;
        }
        const engine::MonthCheck m = engine::CheckBoekmaand(ctx, st.boekmaand, true);
        if (!m.ok()) {
            r.meldingen.push_back(MonthRefusal(m));
            return r;
        }
        monthID = m.boekmaandenID;
        if (own.refusal) {
            if (const std::optional<Melding> x = own.refusal(c, id)) {
                r.meldingen.push_back(*x);
                return r;
            }
        }
        if (engine::HasPayments(c, j.document, id)) {
            r.meldingen.push_back(inUse);
            return r;
        }
    }
    if (!confirm || !confirm())
        return r;

    engine::PostingSession s(ctx);
    db::Connection& c = s.connection();
    // Read again under the write lock: a payment booked since the question still refuses.
    if (const std::optional<Melding> closed = PeriodRefusal(s, monthID, title)) {
        r.meldingen.push_back(*closed);
        return r;
    }
    // The document is read anew because the balance must drop by the amount stored now, not the
    // one seen before the question.
    const StoredDocument st = ReadStoredDocument(s, j, id);
    if (engine::HasPayments(c, j.document, id)) {
        r.meldingen.push_back(inUse);
        return r;
    }
    // Runs while the master row still exists and before the commit, so the journal's own step
    // belongs to the same posting.
    if (own.beforeDelete)
        own.beforeDelete(s, id);
    s.step("Verwijderen");
    c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(j.numbering.masterTable, j.numbering.keyColumn), {id});
    // Takes the document out of the balance: an invoice of 100 lowers it by 100, a negative amount
    // raises it. Without a party there is no balance to correct.
    if (st.party)
        engine::AddToSaldo(s, j.party, *st.party, -st.bedrag);
    s.commit();
    // Set only after the commit returns; if that throws, no caller sees Saved.
    r.outcome = Outcome::Saved;
    return r;
}

} // namespace sales
