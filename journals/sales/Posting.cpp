/*
 * Stores, replaces and deletes sales documents, each as one unit of work. A save first checks the
 * typed document, then opens a posting session in which it reads what is stored, writes the master
 * row, checks the numbering, rewrites the lines and moves the customer balance. Only the commit at
 * the end makes this last; a return before it is a refusal whose messages are in the result.
 * Deletion runs through the shared invoice code, to which this code adds one refusal for advance
 * invoices.
 */
#include "journals/sales/Posting.h"

#include "core/Globals.h"
#include "core/Money.h"
#include "core/Regional.h"
#include "journals/sales/InvoicePosting.h"
#include "platform/db/Connection.h"
#include "platform/ui/Format.h"

#include <optional>

namespace sales {

namespace {

// Ties go to the even digit: with 2 decimals 0.125 becomes 0.12 and 0.375 becomes 0.38.
core::Money money(double x, int decimals)
{
    return core::Money::fromDouble(x, decimals, core::RoundPolicy::HalfEven);
}

// Only an absent value becomes NULL; a 0 stays 0, so a caller for whom 0 means nothing must test
// for it first.
db::Value optional(const std::optional<qint32>& v)
{
    return v ? db::Value(qint64(*v)) : db::Value::null();
}

// What only a sales document keeps: its declaration period as an advance invoice.
struct Advance {
    // Kept as the raw database value, so that a save can write a stored period back unchanged.
    db::Value aangiftePeriode;
    bool voorschot = false;
};

Advance readAdvance(db::Connection& c, qint32 id)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT AangiftePeriode, VoorschotFactuur FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"),
                               {id});
    // No such row gives the defaults: no advance invoice and no period.
    if (rs.eof())
        return {};
    return {rs.value(0), !rs.value(1).isNullOrEmpty() && rs.value(1).toBool()};
}

// Text of only separators and blanks counts as no month: "  -    " gives false, while "05-2024"
// leaves "052024" and gives true.
bool hasMonthText(QString text)
{
    for (const QChar ch : {QLatin1Char('/'), QLatin1Char('-'), QLatin1Char('.'), QLatin1Char('_')})
        text.remove(ch);
    return !text.trimmed().isEmpty();
}

} // namespace

QDate ReadBoekmaand(const QString& text)
{
    return ui::parseMonth(text);
}

SaveResult SaveDocument(const engine::DossierContext& ctx, VerkoopDocument& doc, const DocumentTypes& types)
{
    SaveResult r;
    const InvoiceJournal& journal = SalesJournal();
    // Runs on the typed text before any session is open. It fills r.meldingen and r.focusLijnen
    // itself, and without a header the save ends with the default outcome, Refused.
    const std::optional<CheckedHeader> h =
        CheckDocument(ctx, journal, {doc.boekmaand, doc.factuurnr, doc.bedrag, doc.klantenID, doc.datum, doc.vervaldag, doc.soort},
                      doc.lijnen, DifferenceText::AllDecimals, r.meldingen, r.focusLijnen);
    if (!h)
        return r;
    const QDate maand = h->maand;
    const engine::MonthCheck& month = h->month;
    const std::optional<qint32> nr = h->nr;
    const std::optional<qint32> klant = h->party;
    const QDate datum = h->datum, vervaldag = h->vervaldag;
    const QString soort = h->soort;
    const int dec = ctx.decimals;
    const core::Money bedrag = money(*h->totaal, dec);

    // From here on every return before s.commit() leaves the database as it was, also when rows
    // have already been written.
    engine::PostingSession s(ctx, JournalLock(doc.dagboekenID));
    db::Connection& c = s.connection();
    const int t = s.dialect().trueValue();
    // Asked inside the session although CheckDocument looked at the month too: that check ran
    // earlier, and the month may have been closed since.
    if (const std::optional<Melding> closed = PeriodRefusal(s, month.boekmaandenID, QStringLiteral("Opslaan"))) {
        r.meldingen.push_back(*closed);
        return r;
    }

    if (doc.nieuw)
        HoldParty(s, journal, *klant, doc.klantRefnr);
    std::optional<StoredDocument> stored;
    Advance advance;
    if (!doc.nieuw) {
        // Documents of the invoicing module are changed there only; a look-up that fails
        // counts as such a document.
        bool module = true;
        try {
            module = c.scalar(QStringLiteral("SELECT COUNT(*) FROM FacturatieMaster WHERE VerkoopboekMasterID = ?"),
                              {doc.verkoopboekMasterID})
                         .toLong()
                > 0;
        } catch (const db::Error&) {
        }
        if (module) {
            r.meldingen.push_back({QStringLiteral("Wijzig deze factuur via module facturatie"), QStringLiteral("Opslaan"), Icon::Critical});
            return r;
        }
        // Filled only for a changed document. Further on, an empty `stored` is what tells the
        // period, the open flag and the balance that there is no earlier version.
        stored = ReadStoredDocument(s, journal, doc.verkoopboekMasterID, *klant, doc.klantRefnr);
        if (const std::optional<Melding> m = StoredMonthRefusal(s, *stored, maand)) {
            r.meldingen.push_back(*m);
            return r;
        }
        if (const std::optional<Melding> m = PartyChangeRefusal(c, journal, *stored, *klant)) {
            r.meldingen.push_back(*m);
            return r;
        }
        if (doc.voorschotFactuur)
            advance = readAdvance(c, doc.verkoopboekMasterID);
    }

    // An ordinary invoice is declared in its booking month. For an advance invoice a stored period
    // wins over the typed one: once 05-2024 is stored, typing 06-2024 changes nothing. When the
    // advance flag is cleared, a document of March gets 1 March again.
    db::Value aangifte(maand);
    if (doc.voorschotFactuur) {
        aangifte = stored ? advance.aangiftePeriode : db::Value::null();
        if (aangifte.isNullOrEmpty() && hasMonthText(doc.aangiftePeriode)) {
            const QDate p = ReadBoekmaand(doc.aangiftePeriode);
            // Text that cannot be read as a month is no refusal; the period is stored as NULL.
            aangifte = p.isValid() ? db::Value(p) : db::Value::null();
        }
        if (aangifte.isEmpty())
            aangifte = db::Value::null();
    }
    // Worked out before the master row is written, because the flag is one of its columns.
    const bool open = OpenAfterSave(s, journal, bedrag, stored);

    s.step(steps::Master);
    const qint32 id = WriteMaster(c, journal, doc.nieuw, doc.verkoopboekMasterID,
                                  {{"DagboekenID", doc.dagboekenID},
                                   {"BoekmaandenID", month.boekmaandenID},
                                   {"Factuurnr", *nr},
                                   {"KlantenID", *klant},
                                   {"Info", doc.info},
                                   {"Datum", db::Value(datum)},
                                   {"Vervaldag", db::Value(vervaldag)},
                                   {"Bedrag", bedrag.toDouble()},
                                   {"Soort", soort},
                                   {"DocumentTypesID", soort == QLatin1String("F") ? types.factuur : types.creditnota},
                                   {"VoorschotFactuur", doc.voorschotFactuur ? t : 0},
                                   {"AangiftePeriode", aangifte},
                                   {"Openstaand", open ? t : 0}});

    // Comes after WriteMaster because it needs the id, also of a new document: a document saved
    // again under its own number is no duplicate. A refusal here drops the master row just
    // written, as nothing is committed.
    if (const std::optional<Melding> m = NumberingRefusal(s, journal, doc.dagboekenID, maand, *nr, id, doc.genomenFactuurnr)) {
        r.meldingen.push_back(*m);
        return r;
    }

    s.step(steps::Lijnen);
    // The lines of a changed document are replaced as a whole, so they get new detail rows at each
    // save.
    if (!doc.nieuw)
        c.execute(QStringLiteral("DELETE FROM VerkoopboekDetail WHERE VerkoopboekMasterID = ?"), {id});
    for (const VerkoopLijn& l : doc.lijnen) {
        // A quantity of 0 counts as none and takes the unit with it: 0 with a unit stores NULL in
        // both columns.
        const bool aantal = l.aantal && *l.aantal != 0;
        // The account decides: a cost centre typed on 700900 is stored, one on 451900 becomes NULL
        // without a message.
        const db::Value kostenplaats = CostCentreAccount(l.rekeningnr) ? optional(l.kostenplaatsenID) : db::Value::null();
        const db::Value eenheid = aantal && l.eenhedenID && *l.eenhedenID != 0 ? optional(l.eenhedenID) : db::Value::null();
        HoldLineCodes(c, QStringLiteral("BTWvoetenPerCode_Verkoop"), optional(l.btwvoetenPerCodeID), kostenplaats, eenheid);
        c.execute(QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, BTWvoetenPerCode_VerkoopID, "
                                 "Bedrag, Info, KostenplaatsenID, Aantal, ArtikelsEenhedenID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, *l.rekeningenID, optional(l.btwvoetenPerCodeID), money(*l.bedrag, dec).toDouble(), l.info.value_or(QString()),
                   kostenplaats, aantal ? db::Value(*l.aantal) : db::Value::null(), eenheid});
    }

    // Within the same commit as the document, so the two cannot drift apart. A change from 121 to
    // 141 adds 20; if the customer changes as well, the old one loses the stored amount and the
    // new one gets the new amount.
    MoveBalance(s, journal, stored, *klant, bedrag);
    s.commit();
    r.outcome = Outcome::Saved;
    r.verkoopboekMasterID = id;
    return r;
}

DeleteResult DeleteDocument(const engine::DossierContext& ctx, qint32 id, const std::function<bool()>& confirm)
{
    DeleteSteps own;
    // Both conditions are needed: an ordinary invoice also has a period, its booking month, and
    // may be deleted, and so may an advance invoice that has no period yet.
    own.refusal = [](db::Connection& c, qint32 doc) -> std::optional<Melding> {
        const Advance a = readAdvance(c, doc);
        if (a.voorschot && !a.aangiftePeriode.isNullOrEmpty())
            return Melding{QStringLiteral("Deze factuur kan niet verwijderd worden, enkel gewijzigd worden (voorschotfactuur)"),
                           QStringLiteral("Verwijderen"), Icon::Critical};
        return std::nullopt;
    };
    return DeleteInvoiceDocument(ctx, SalesJournal(), id, confirm, own);
}

QString DeleteQuestion(const engine::DossierContext& ctx, qint32 id)
{
    // A connection of its own, outside the deletion's session: the question describes the document
    // as it is when the text is made.
    db::Connection c(ctx.connectionString);
    return InvoiceDeleteQuestion(c, SalesJournal(), id, ctx.decimals);
}

DocumentTypes LookUpDocumentTypes(const QString& connectionString)
{
    db::Connection c(connectionString);
    auto idOf = [&](const char* code) {
        const db::Value v = c.scalar(QStringLiteral("SELECT DocumentTypesID FROM DocumentTypes WHERE Code = ?"), {code});
        return v.isNullOrEmpty() ? 0 : qint32(v.toLong());
    };
    return {idOf("F"), idOf("C")};
}

} // namespace sales
