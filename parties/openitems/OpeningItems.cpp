/*
 * Sets up, lists, checks, saves and deletes the documents that were already open when the
 * bookkeeping starts. ReadOpeningSetup must run first: its journal, month and document types go
 * into the later calls as an OpeningSetup. Saving runs CheckOpeningEntry before it opens a posting
 * session, and deleting asks for confirmation before it does. Inside the session both check the
 * period again, change the document, adjust the party's balance and commit last. Refusals return
 * earlier with messages, before anything is written.
 */
#include "parties/openitems/OpeningItems.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Regional.h"
#include "core/posting/Context.h"
#include "core/posting/Ledger.h"
#include "core/posting/Session.h"
#include "journals/sales/InvoicePosting.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace parties::openitems {

namespace {

// Besides the table and column names, this holds the values by which the posting engine knows the
// same party and document kinds. Both must describe the same side, or a delete would correct the
// wrong balance.
struct Names {
    QString master, key, party, partyKey;
    engine::Party enginParty;
    engine::Document doc;
};

Names names(Kind k)
{
    if (k == Kind::Klant)
        return {QStringLiteral("VerkoopboekMaster"), QStringLiteral("VerkoopboekMasterID"), QStringLiteral("Klanten"),
                QStringLiteral("KlantenID"), engine::Party::Klant, engine::Document::Verkoop};
    return {QStringLiteral("InkoopboekMaster"), QStringLiteral("InkoopboekMasterID"), QStringLiteral("Leveranciers"),
            QStringLiteral("LeveranciersID"), engine::Party::Leverancier, engine::Document::Inkoop};
}

const QString kAfgesloten = QStringLiteral("Het eerste boekjaar is reeds afgesloten");

Melding critical(const QString& text, const QString& title) { return {text, title, sales::Icon::Critical}; }

} // namespace

QString OpeningJournalCode(Kind k) { return k == Kind::Klant ? QStringLiteral("DOSK") : QStringLiteral("DOSL"); }

// The result starts as NoMonth and is raised step by step. A closed year does not change the
// state: it is passed on in the setup, and saving and deleting refuse on it.
ActivationResult ReadOpeningSetup(db::Connection& cnn, Kind k)
{
    ActivationResult r;
    const db::Value journal = cnn.scalar(QStringLiteral("SELECT DagboekenID FROM Dagboeken WHERE Code = ?"), {OpeningJournalCode(k)});
    if (journal.isNull())
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Dagboek %1 bestaat niet").arg(OpeningJournalCode(k)));
    r.setup.dagboekenID = qint32(journal.toLong());
    // The sorting makes the first record the first month of the earliest year. The INNER JOIN
    // leaves out years that have no months.
    db::Recordset months = cnn.query(QStringLiteral(
        "SELECT Boekjaren.Boekjaar, Boekjaren.Afgesloten, Boekmaanden.BoekmaandenID, Boekmaanden.Boekmaand, "
        "Boekmaanden.Afgesloten AS Geblokkeerd FROM Boekjaren INNER JOIN Boekmaanden ON Boekjaren.BoekjarenID = Boekmaanden.BoekjarenID "
        "ORDER BY Boekjaren.Boekjaar, Boekmaanden.Boekmaand"));
    if (months.recordCount() == 0)
        return r;
    months.moveFirst();
    r.setup.boekmaandenID = qint32(months[QStringLiteral("BoekmaandenID")].toLong());
    r.setup.boekjaarAfgesloten = months[QStringLiteral("Afgesloten")].toBool();
    r.setup.boekmaand = months[QStringLiteral("Boekmaand")].toDate();
    // A blocked month returns before the document types are read, so typeF and typeC are still 0
    // in that case.
    if (months[QStringLiteral("Geblokkeerd")].toBool()) {
        r.state = Activation::Blocked;
        return r;
    }
    r.state = Activation::Ready;
    // Codes other than F and C are passed over. A code that is not found leaves its type at 0,
    // which SaveOpeningItem stores as Null.
    db::Recordset types = cnn.query(QStringLiteral("SELECT DocumentTypesID, Code FROM DocumentTypes"));
    for (types.moveFirst(); !types.eof(); types.moveNext()) {
        const QString code = types[QStringLiteral("Code")].toString();
        if (code == QLatin1String("F"))
            r.setup.typeF = qint32(types[QStringLiteral("DocumentTypesID")].toLong());
        else if (code == QLatin1String("C"))
            r.setup.typeC = qint32(types[QStringLiteral("DocumentTypesID")].toLong());
    }
    return r;
}

// The LEFT JOINs keep a document in the list when its month, party, town or country is not found.
// Sorting ends on the key, so documents with equal month and number still have a fixed order.
QString OpeningListSql(Kind k, const db::Dialect& d)
{
    const Names n = names(k);
    // The server has a function for the town; elsewhere the expression is written out. For country
    // B it joins postcode and municipality with two spaces, as in "9000  Gent"; otherwise it takes
    // the party's own Woonplaats. COALESCE is needed because joining a Null with || would make the
    // whole text Null.
    const QString woonpl = d.isServer()
        ? QStringLiteral("dbo.fWoonplaats(Landen.LandCode, Gemeenten.Postnr, Gemeenten.Gemeente, %1.Woonplaats)").arg(n.party)
        : QStringLiteral("IIf(Landen.LandCode='B',COALESCE(Gemeenten.Postnr,'') || '  ' || COALESCE(Gemeenten.Gemeente,''),%1.Woonplaats)")
              .arg(n.party);
    return QStringLiteral(
               "SELECT M.%2, M.BoekmaandenID, Boekmaanden.Boekmaand, M.Factuurnr, M.%4, %3.Refnr, %3.Naam, %3.Naam2, %3.Adres, "
               "%5 AS WOONPL, M.Bedrag, M.Datum, M.Vervaldag, M.Info, M.Soort, M.Openstaand "
               "FROM %1 M LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = M.BoekmaandenID "
               "LEFT JOIN Boekjaren ON Boekjaren.BoekjarenID = Boekmaanden.BoekjarenID "
               "LEFT JOIN %3 ON %3.%4 = M.%4 LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = %3.GemeentenID "
               "LEFT JOIN Landen ON Landen.LandenID = %3.LandenID "
               "WHERE M.DagboekenID = ? ORDER BY Boekmaanden.Boekmaand DESC NULLS LAST, M.Factuurnr DESC NULLS LAST, M.%2 DESC")
        .arg(n.master, n.key, n.party, n.partyKey, woonpl);
}

// Goes on after a failed check, so the user sees the problems together. An empty result means that
// the entry may be stored, and SaveOpeningItem relies on this when it reads the fields again.
QVector<Melding> CheckOpeningEntry(Kind k, const OpeningEntry& e)
{
    const QString title = QStringLiteral("Opslaan");
    // The supplier window shows its number and kind messages as critical.
    const sales::Icon strict = k == Kind::Klant ? sales::Icon::Information : sales::Icon::Critical;
    QVector<Melding> out;
    // A text that is no whole number gets the first message, a readable 0 or -3 the second, so one
    // field does not give both.
    if (!core::ReadDocumentNumber(e.factuurnr))
        out << Melding{QStringLiteral("Factuurnr: een getal, zonder decimalen"), title, strict};
    else if (*core::ReadDocumentNumber(e.factuurnr) < 1)
        out << Melding{QStringLiteral("Factuurnr: >0"), title, strict};
    QString bedrag = e.bedrag;
    if (!core::Check_Double(bedrag))
        out << Melding{QStringLiteral("Bedrag: niet leeg en numerisch"), title, strict};
    if (!core::Check_Date(db::Value(e.vervaldag)))
        out << Melding{QStringLiteral("Vul vervaldag in"), title, sales::Icon::Information};
    if (e.partyID.trimmed().isEmpty())
        out << Melding{k == Kind::Klant ? QStringLiteral("Klant: niet leeg") : QStringLiteral("Leverancier: niet leeg"), title,
                       sales::Icon::Information};
    // Check_Text works on a changeable copy, and the kind is compared as the check leaves it.
    // SaveOpeningItem repeats the call so that it stores the same text.
    QString soort = e.soort;
    if (!core::Check_Text(soort))
        out << Melding{QStringLiteral("Soort: niet leeg"), title, sales::Icon::Information};
    else if (soort != QLatin1String("F") && soort != QLatin1String("C"))
        out << Melding{QStringLiteral("Soort = F(actuur), C(reditnota)"), title, strict};
    return out;
}

// A storedKey of 0 means a new document. The key in the result stays 0 when the save is refused.
OpeningSaveResult SaveOpeningItem(const engine::DossierContext& ctx, Kind k, const OpeningSetup& setup,
                                  const OpeningEntry& e, qint32 storedKey)
{
    OpeningSaveResult r;
    // The closed year and the field checks need no database, so they come before the session takes
    // its lock on the journal.
    if (setup.boekjaarAfgesloten) {
        r.meldingen << critical(kAfgesloten, QStringLiteral("Opslaan"));
        return r;
    }
    r.meldingen = CheckOpeningEntry(k, e);
    if (!r.meldingen.isEmpty())
        return r;

    const Names n = names(k);
    QString soort = e.soort;
    core::Check_Text(soort);
    // Can be dereferenced without a test, because CheckOpeningEntry has already refused a number
    // that does not read.
    const qint32 factuurnr = *core::ReadDocumentNumber(e.factuurnr);
    const core::Money bedrag = core::Money::fromDouble(core::ReadAmount(e.bedrag).value_or(0), ctx.decimals,
                                                       core::RoundPolicy::HalfEven);
    const qint32 party = qint32(db::Value(e.partyID.trimmed()).toLong());
    const QDate vervaldag = core::ToDate(db::Value(e.vervaldag));
    const qint32 type = soort == QLatin1String("F") ? setup.typeF : setup.typeC;
    // A key of 0 stands for no record, so it is written as Null instead of as a reference to a
    // record 0.
    auto nullable = [](qint32 id) { return id ? db::Value(id) : db::Value::null(); };

    engine::PostingSession s(ctx, sales::JournalLock(setup.dagboekenID));
    db::Connection& c = s.connection();
    // The open flag is bound as a number, so it has to be the dialect's own value for true.
    const int t = c.dialect().trueValue();
    // The setup was read earlier and the period may have been closed since, so it is checked again
    // within the session.
    if (const std::optional<Melding> closed = sales::PeriodRefusal(s, setup.boekmaandenID, QStringLiteral("Opslaan"))) {
        r.meldingen << *closed;
        return r;
    }
    const sales::InvoiceJournal& journal = k == Kind::Klant ? sales::SalesJournal() : sales::PurchaseJournal();
    std::optional<sales::StoredDocument> stored;
    if (storedKey) {
        // Must be read before the UPDATE overwrites the row: the open flag and the balance below
        // both depend on the old amount and party.
        stored = sales::ReadStoredDocument(s, journal, storedKey, party);
        if (const std::optional<Melding> m = sales::PartyChangeRefusal(c, journal, *stored, party)) {
            r.meldingen << *m;
            return r;
        }
        const bool open = sales::OpenAfterSave(s, journal, bedrag, stored);
        // Datum comes from the setup's month and not from the entry, where the due date is the
        // only date typed.
        c.execute(QStringLiteral("UPDATE %1 SET DagboekenID = ?, BoekmaandenID = ?, Factuurnr = ?, %2 = ?, Datum = ?, Vervaldag = ?, "
                                 "Bedrag = ?, Info = ?, Soort = ?, DocumentTypesID = ?, Openstaand = ? WHERE %3 = ?")
                      .arg(n.master, n.partyKey, n.key),
                  {setup.dagboekenID, setup.boekmaandenID, factuurnr, party, db::Value(setup.boekmaand), db::Value(vervaldag),
                   bedrag.toDouble(), e.info, soort, nullable(type), open ? t : 0, storedKey});
        r.key = storedKey;
    } else {
        // A new document has no stored state to weigh, so it is written as open without asking
        // OpenAfterSave.
        r.key = qint32(c.insertReturningKey(
            QStringLiteral("INSERT INTO %1 (DagboekenID, BoekmaandenID, Factuurnr, %2, Datum, Vervaldag, Bedrag, Info, Soort, "
                           "DocumentTypesID, Openstaand) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(n.master, n.partyKey),
            {setup.dagboekenID, setup.boekmaandenID, factuurnr, party, db::Value(setup.boekmaand), db::Value(vervaldag),
             bedrag.toDouble(), e.info, soort, nullable(type), t}));
    }
    s.step(steps::Document);
    // Without a stored document the full amount is added. Changing 100 to 130 for the same party
    // moves the balance by 30; if the party changes too, 100 leaves the old one and 130 goes to
    // the new one.
    sales::MoveBalance(s, journal, stored, party, bedrag);
    // Document and balance become final together here. The refusals above return without reaching
    // this line.
    s.commit();
    r.outcome = Outcome::Saved;
    return r;
}

// Uses a connection of its own, outside the posting session, so the text can be built before
// DeleteOpeningItem takes its lock.
QString OpeningDeleteQuestion(const engine::DossierContext& ctx, Kind k, qint32 key)
{
    db::Connection c(ctx.connectionString);
    return sales::InvoiceDeleteQuestion(c, k == Kind::Klant ? sales::SalesJournal() : sales::PurchaseJournal(), key, ctx.decimals);
}

// The confirm function must be set, as calling an empty std::function throws. It is not called
// when the year is closed.
OpeningDeleteResult DeleteOpeningItem(const engine::DossierContext& ctx, Kind k, const OpeningSetup& setup, qint32 key,
                                      const std::function<bool()>& confirm)
{
    OpeningDeleteResult r;
    const QString title = QStringLiteral("Verwijderen");
    if (setup.boekjaarAfgesloten) {
        r.meldingen << critical(kAfgesloten, title);
        return r;
    }
    // Asked before the session starts, so the journal is not locked while the user thinks. What
    // may change in the meantime, the period, the document and its payments, is therefore read
    // afterwards.
    if (!confirm())
        return r;
    const Names n = names(k);
    engine::PostingSession s(ctx, sales::JournalLock(setup.dagboekenID));
    db::Connection& c = s.connection();
    if (const std::optional<Melding> closed = sales::PeriodRefusal(s, setup.boekmaandenID, title)) {
        r.meldingen << *closed;
        return r;
    }
    // Locked first: a payment of another session in progress is waited for and then seen.
    const sales::StoredDocument stored =
        sales::ReadStoredDocument(s, k == Kind::Klant ? sales::SalesJournal() : sales::PurchaseJournal(), key);
    if (engine::HasPayments(c, n.doc, key)) {
        r.meldingen << critical(QStringLiteral("In gebruik: kan niet verwijderd worden"), title);
        return r;
    }
    c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(n.master, n.key), {key});
    s.step(steps::Verwijderen);
    // The amount comes from the row as stored, read before the DELETE. Removing a document of 250
    // adds -250 to the party's balance, and a credit note of -40 adds 40. Without a party there is
    // no balance to correct.
    if (stored.party && *stored.party)
        engine::AddToSaldo(s, n.enginParty, *stored.party, -stored.bedrag);
    s.commit();
    r.outcome = Outcome::Saved;
    return r;
}

} // namespace parties::openitems
