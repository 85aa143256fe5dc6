/*
 * Saves, replaces and deletes bank and cash operations together with the effects they have
 * elsewhere: party balances, suspense documents, matchings and the running balances of statements.
 * Each of the four writing entry points opens one PostingSession on the journal's row and commits
 * at its very end; a refusal returns before that commit. An edit first undoes the stored lines
 * through UndoLines, deletes them and then posts the new ones through PostLines, so a changed line
 * is never adjusted in place. A delete is the same undo without the posting. Wachtrekeningen
 * carries what the undo met (suspense candidates and touched documents) to the clean-up and
 * refresh steps, which must come after the lines have changed.
 */
#include "journals/financial/posting/Posting.h"

#include "core/Amount.h"
#include "core/DateControls.h"
#include "core/Journals.h"
#include "core/Money.h"
#include "core/posting/Context.h"
#include "core/posting/Ledger.h"
#include "core/posting/Rows.h"
#include "core/posting/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowLock.h"
#include "platform/db/RowWriter.h"
#include "platform/ui/Format.h"

#include <QSet>

namespace financial {

namespace {

// Ties go to the even digit: 0.125 at 2 decimals becomes 0.12. Amounts are compared and stored
// after this rounding, so that binary residue in a double does not count as a difference.
core::Money R(double x, int decimals)
{
    return core::Money::fromDouble(x, decimals, core::RoundPolicy::HalfEven);
}

// A null or empty result becomes 0, which the callers read as "not found"; this relies on 0 not
// being used as a key.
qint32 keyOf(db::Connection& c, const QString& sql, const db::Params& p)
{
    const db::Value v = c.scalar(sql, p);
    return v.isNullOrEmpty() ? 0 : qint32(v.toLong());
}

// The eight-digit code is cut to the dossier's account length: "65700000" at length 6 looks for
// "657000". A length above 8 leaves the eight digits as they are. An account that does not exist
// gives an empty Rekening, not an error.
Rekening account(db::Connection& c, const char* eight, int length)
{
    const QString nr = QString::fromLatin1(eight).left(length);
    db::Recordset rs = c.query(QStringLiteral("SELECT RekeningenID, Rekeningnr, Omschrijving FROM Rekeningen WHERE Rekeningnr = ?"), {nr});
    if (rs.eof())
        return {};
    return {qint32(rs.value(0).toLong()), rs.value(1).toString(), rs.value(2).toString()};
}

// Defines the chain of statements: by date, and by id where dates are equal. nextInChain and
// SaveBeginsaldo both depend on this order, so a change here changes which statement counts as
// first or next. The parameters are the year, then the journal.
QString yearStatements()
{
    return QStringLiteral("SELECT FinancieelMaster.FinancieelMasterID FROM (FinancieelMaster INNER JOIN Boekmaanden ON "
                          "FinancieelMaster.BoekmaandenID = Boekmaanden.BoekmaandenID) INNER JOIN Boekjaren ON "
                          "Boekjaren.BoekjarenID = Boekmaanden.BoekjarenID WHERE Boekjaren.Boekjaar = ? AND "
                          "FinancieelMaster.DagboekenID = ? ORDER BY FinancieelMaster.Datum, FinancieelMaster.FinancieelMasterID");
}

// Another workstation closed the year or blocked the month since this one read its year.
bool periodClosed(engine::PostingSession& s, qint32 boekmaandenID, QVector<Melding>& out)
{
    // Asked through the session and not read from the context, because the context may be older
    // than another workstation's change. On true the message is already in `out` and the caller
    // only has to return without committing.
    const std::optional<QString> text = s.periodRefusal(boekmaandenID, true);
    if (text)
        out << Melding{*text, QStringLiteral("Opslaan"), Icon::Critical};
    return text.has_value();
}

// Both saving and deleting open their session on this row of the journal concerned, so work on one
// journal names the same row whichever entry point does it.
engine::SerialisingRow journalRow(qint32 dagboekenID)
{
    return {QStringLiteral("Dagboeken"), QStringLiteral("DagboekenID"), dagboekenID};
}

// Looks at the document as it is stored now, not at what the line remembers of it. The table name
// doubles as the prefix of its key: %1ID becomes VerkoopboekMasterID or InkoopboekMasterID. The
// conditions must stay the same as those of suspenseTest, which judges values already read.
bool isSuspense(engine::PostingSession& s, bool sales, qint32 docID, qint32 journal)
{
    const QString t = sales ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
    return s.connection()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1ID = ? AND DagboekenID = ? AND "
                                      "(Soort IS NULL OR Soort = '') AND Bedrag = 0").arg(t),
                       {docID, journal})
               .toLong()
        > 0;
}

qint32 nextSuspenseNumber(engine::PostingSession& s)
{
    // The counter is raised before it is read: the update holds the row until the transaction
    // ends, so the number read back is the one this session made. Reading first would let two
    // workstations take the same number.
    s.step(steps::Wachtrekening);
    db::Connection& c = s.connection();
    // A counter that was never filled counts as 0, so the first number is 1. Exactly one row must
    // be hit; without the parameter row the save stops here instead of handing out a number that
    // is not recorded.
    if (c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET Nr_wachtrekening = COALESCE(Nr_wachtrekening, 0) + 1 "
                                 "WHERE ParametersBoekhoudingID = 1")) != 1)
        throw db::Error(db::err::RowNotFound, QStringLiteral("ParametersBoekhouding 1 bestaat niet"));
    return qint32(c.scalar(QStringLiteral("SELECT Nr_wachtrekening FROM ParametersBoekhouding WHERE ParametersBoekhoudingID = 1")).toLong());
}

// What a line of category K or L adds to its party's balance when posted (its undo takes it
// off): a customer owes what he has not paid; a supplier is owed what has not been paid to
// him, and his payments are negative lines.
core::Money saldoDelta(const QString& categorie, const core::Money& bedrag)
{
    // A customer line of 100 gives -100, as he owes 100 less. A supplier payment of -100 gives
    // -100 too, as we owe him 100 less.
    return categorie == QLatin1String("K") ? -bedrag : bedrag;
}

// A suspense document: on DWRK or DWRL, without a kind (an empty one counts as none) and of
// amount 0.
engine::SuspenseTest suspenseTest(const Opzet& o)
{
    // The two journal ids are captured by value, so the test does not depend on the Opzet staying
    // alive. An amount that is not numeric does not count as 0, and such a document is not taken
    // for suspense.
    return [dwrk = o.dwrk, dwrl = o.dwrl](engine::Document d, const db::Value& journal, const db::Value& soort, const db::Value& bedrag) {
        const QString* text = soort.textIf();
        return journal.isNumeric() && journal.toLong() == (d == engine::Document::Verkoop ? dwrk : dwrl)
            && (soort.isNullOrEmpty() || (text && text->isEmpty())) && bedrag.isNumeric() && bedrag.toDouble() == 0;
    };
}

// Writes the lines under the operation and applies their effects; notes of the advance
// invoices' VAT period go to `notes`, the documents the lines settle to `settled`.
void PostLines(engine::PostingSession& s, const Opzet& opzet, qint32 submasterID, const QDate& datum, qint32 boekmaandenID,
               const Regels& regels, QVector<Melding>& notes, QVector<QPair<bool, qint32>>& settled)
{
    db::Connection& c = s.connection();
    const int t = s.dialect().trueValue();
    // Runs parallel to `regels`: filled only for a line whose suspense document is created below.
    // The later loops use it to tell such a line from one that settles a document that already
    // existed.
    QVector<std::optional<qint32>> made(regels.size());
    for (int i = 0; i < regels.size(); ++i) {
        const Regel& r = regels[i];
        const bool k = r.categorie == QLatin1String("K");
        const bool l = r.categorie == QLatin1String("L");
        std::optional<qint32> doc = k ? r.verkoopboekMasterID : l ? r.inkoopboekMasterID : std::nullopt;
        // A customer or supplier line without a document gets a suspense document of its own, so
        // two such lines of one party give two documents and use two numbers.
        if ((k || l) && !doc) {
            const qint32 nr = nextSuspenseNumber(s);
            const QString table = k ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster");
            // Amount 0, no kind and the DWRK or DWRL journal are together what isSuspense
            // recognises later; setting one of them differently would keep the document from being
            // cleaned up once its payment is gone. The line's own date is used when valid,
            // otherwise the date of the operation.
            const db::Value key = db::insertRow(
                c, table,
                {{QStringLiteral("DagboekenID"), k ? opzet.dwrk : opzet.dwrl},
                 {QStringLiteral("BoekmaandenID"), boekmaandenID},
                 {QStringLiteral("Factuurnr"), nr},
                 {k ? QStringLiteral("KlantenID") : QStringLiteral("LeveranciersID"), r.id},
                 {QStringLiteral("DocumentTypesID"), opzet.typeW},
                 {QStringLiteral("Datum"), db::Value(r.datum.isValid() ? r.datum : datum)},
                 {QStringLiteral("Bedrag"), 0.0},
                 {QStringLiteral("Openstaand"), t},
                 {QStringLiteral("Info"), r.info.left(50)}});
            // The new key serves as the line's document from here on, so the insert below need not
            // know whether the document was chosen or just made.
            doc = qint32(key.toLong());
            made[i] = doc;
        }
        s.step(steps::Tegenboekingen);
        // The line takes the operation's detail date, not a date of its own, and its text is cut
        // to 50 characters.
        db::RowValues row{{QStringLiteral("FinancieelSubmasterID"), submasterID},
                          {QStringLiteral("Datum"), db::Value(datum)},
                          {QStringLiteral("Categorie"), r.categorie},
                          {QStringLiteral("Bedrag"), r.bedrag},
                          {QStringLiteral("Info"), r.info.left(50)}};
        // A customer or supplier line refers to its document and a general line to its account,
        // never to both. Only the general line carries an open flag of its own, which a matching
        // clears later; a cost centre of 0 is stored as null.
        if (k)
            row << db::ColumnValue{QStringLiteral("VerkoopboekMasterID"), *doc};
        else if (l)
            row << db::ColumnValue{QStringLiteral("InkoopboekMasterID"), *doc};
        else
            row << db::ColumnValue{QStringLiteral("RekeningenID"), r.id} << db::ColumnValue{QStringLiteral("Openstaand"), t}
                << db::ColumnValue{QStringLiteral("KostenplaatsenID"),
                                   r.kostenplaatsenID && *r.kostenplaatsenID ? db::Value(*r.kostenplaatsenID) : db::Value::null()}
                << db::ColumnValue{QStringLiteral("OpnemenBTWaangifte"), r.opnemenBTWaangifte ? t : 0};
        db::insertRow(c, QStringLiteral("FinancieelDetail"), row);
    }

    // Runs after the insert loop, so the effects on existing documents start when all lines are in
    // the table. Documents made above are skipped: they are no advance invoices and are not
    // reported as settled.
    for (int i = 0; i < regels.size(); ++i) {
        const Regel& r = regels[i];
        if (made[i])
            continue;
        if (r.categorie == QLatin1String("K") && r.verkoopboekMasterID) {
            db::Recordset rs = c.query(QStringLiteral("SELECT VoorschotFactuur, AangiftePeriode FROM VerkoopboekMaster "
                                                      "WHERE VerkoopboekMasterID = ?"),
                                       {*r.verkoopboekMasterID});
            // The VAT period of an advance invoice is filled by the first payment that finds it
            // empty; a later payment leaves it alone.
            if (!rs.eof() && rs.value(0).toBool() && rs.value(1).isNullOrEmpty()) {
                s.step(steps::Aangifteperiode);
                db::Recordset m = c.query(QStringLiteral("SELECT Boekmaand, Afgesloten FROM Boekmaanden WHERE BoekmaandenID = ?"),
                                          {boekmaandenID});
                // A missing or closed month only leaves a note for the user. The payment itself is
                // still posted and the period stays empty.
                if (m.eof())
                    notes << Melding{QStringLiteral("Aangifteperiode NIET gevonden"), QStringLiteral(" Voorschotfactuur"), Icon::Critical};
                else if (m.value(1).toBool())
                    notes << Melding{QStringLiteral("Deze boekmaand is reeds afgesloten"),
                                     QStringLiteral("Aangifteperiode voorschotfactuur"), Icon::Critical};
                else
                    c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET AangiftePeriode = ? WHERE VerkoopboekMasterID = ?"),
                              {m.value(0), *r.verkoopboekMasterID});
            }
        }
        // Appended without looking for duplicates: two lines on one invoice, or an invoice already
        // listed by the undo, put it in the list more than once.
        if (r.categorie == QLatin1String("K") && r.verkoopboekMasterID)
            settled << qMakePair(true, *r.verkoopboekMasterID);
        else if (r.categorie == QLatin1String("L") && r.inkoopboekMasterID)
            settled << qMakePair(false, *r.inkoopboekMasterID);
    }

    // A paid document's party is the document's own.
    for (int i = 0; i < regels.size(); ++i) {
        const Regel& r = regels[i];
        const bool k = r.categorie == QLatin1String("K");
        if (!k && r.categorie != QLatin1String("L"))
            continue;
        // A line with a document made here has no earlier document to ask, so its own party
        // applies. For an existing document the party is read from the document, whatever party
        // the line names.
        const std::optional<qint32> doc = made[i] ? std::nullopt : k ? r.verkoopboekMasterID : r.inkoopboekMasterID;
        const qint32 party = doc ? engine::PartyOfDocument(c, engine::DocumentOf(k), *doc) : r.id;
        // Without a party there is no balance to change, for instance when none is found through
        // the document.
        if (!party)
            continue;
        engine::AddToSaldo(s, k ? engine::Party::Klant : engine::Party::Leverancier, party,
                           saldoDelta(r.categorie, R(r.bedrag, s.decimals())));
    }
}

// The statement that follows `masterID` in the journal's chain of the year (0: none).
qint32 nextInChain(engine::PostingSession& s, qint32 masterID, qint32 dagboekenID)
{
    // Must be called while the statement is still stored: its successor is found by walking past
    // it in the chain.
    db::Recordset rs = s.connection().query(yearStatements(), {s.context().boekjaar, dagboekenID});
    for (; !rs.eof(); rs.moveNext())
        if (rs.value(0).toLong() == masterID) {
            // The row after the match is the successor; for the last statement there is none and
            // the result is 0, the same as for a statement that is not in the chain.
            rs.moveNext();
            return rs.eof() ? 0 : qint32(rs.value(0).toLong());
        }
    return 0;
}

// Removes the rows and nothing else. UndoLines has to come first, as it finds the matchings
// through the ids of these rows.
void deleteLinesOf(engine::PostingSession& s, qint32 submasterID)
{
    s.step(steps::OudeRegels);
    s.connection().execute(QStringLiteral("DELETE FROM FinancieelDetail WHERE FinancieelSubmasterID = ?"), {submasterID});
}

} // namespace

QString PlainAmount(double x)
{
    return ui::formatNumberPlain(x);
}

Opzet LookUpOpzet(db::Connection& c, int length)
{
    Opzet o;
    // The two suspense journals and the document type are needed to create a suspense document, so
    // a missing one stops the lookup with an error that names the code.
    auto required = [&](const QString& sql, const char* code) {
        const qint32 id = keyOf(c, sql, {QString::fromLatin1(code)});
        if (!id)
            throw db::Error(db::err::RowNotFound, QStringLiteral("%1 bestaat niet").arg(QString::fromLatin1(code)));
        return id;
    };
    o.dwrk = required(QStringLiteral("SELECT DagboekenID FROM Dagboeken WHERE Code = ?"), "DWRK");
    o.dwrl = required(QStringLiteral("SELECT DagboekenID FROM Dagboeken WHERE Code = ?"), "DWRL");
    o.typeW = required(QStringLiteral("SELECT DocumentTypesID FROM DocumentTypes WHERE Code = ?"), "W");
    // Unlike the codes above, a missing account does not throw: its field stays empty, and whoever
    // uses it has to allow for that.
    o.r657 = account(c, "65700000", length);
    o.r757 = account(c, "75700000", length);
    o.r658 = account(c, "65800000", length);
    o.r758 = account(c, "75800000", length);
    o.r756 = account(c, "75600000", length);
    o.r580 = account(c, "58000000", length);
    o.r4994 = account(c, "49940000", length);
    return o;
}

// Reopens all lines of the matching, not just the one being undone: the remaining lines no longer
// net to zero without it.
void DissolveMatching(engine::PostingSession& s, qint32 afpuntenMasterID)
{
    s.step(steps::Afpunten);
    db::Connection& c = s.connection();
    const int t = s.dialect().trueValue();
    db::Recordset rs = c.query(QStringLiteral("SELECT FinancieelDetailID, DiversDagboekDetailID FROM AfpuntenDetail WHERE AfpuntenMasterID = ?"),
                               {afpuntenMasterID});
    for (; !rs.eof(); rs.moveNext()) {
        // A matching row names either a bank or cash line or a miscellaneous line; null or 0 in
        // the first column means it is the second kind.
        if (rs.value(0).isNullOrEmpty() || rs.value(0).toLong() == 0)
            c.execute(QStringLiteral("UPDATE DiversDagboekDetail SET Openstaand = ? WHERE DiversDagboekDetailID = ?"), {t, rs.value(1)});
        else
            c.execute(QStringLiteral("UPDATE FinancieelDetail SET Openstaand = ? WHERE FinancieelDetailID = ?"), {t, rs.value(0)});
    }
    // The details go before their master, so no detail row is left pointing at a master that is
    // gone.
    c.execute(QStringLiteral("DELETE FROM AfpuntenDetail WHERE AfpuntenMasterID = ?"), {afpuntenMasterID});
    c.execute(QStringLiteral("DELETE FROM AfpuntenMaster WHERE AfpuntenMasterID = ?"), {afpuntenMasterID});
}

// Takes back the effects of stored lines but leaves the rows themselves to deleteLinesOf. What it
// meets is added to `suspense`, which may already hold the result of earlier calls:
// DeleteStatement calls this once per operation with the same collection.
void UndoLines(engine::PostingSession& s, const Opzet& opzet, const Regels& stored, Wachtrekeningen& suspense)
{
    s.step(steps::Undo);
    // Candidates are only noted here. Whether a suspense document really goes is decided in
    // DeleteOrphanedSuspense, after the lines have changed. A line with a kind is passed over
    // without a query.
    for (const Regel& r : stored) {
        if (!r.soort.isEmpty())
            continue;
        if (r.categorie == QLatin1String("K") && r.verkoopboekMasterID && !suspense.verkoop.contains(*r.verkoopboekMasterID)
            && isSuspense(s, true, *r.verkoopboekMasterID, opzet.dwrk))
            suspense.verkoop << *r.verkoopboekMasterID;
        if (r.categorie == QLatin1String("L") && r.inkoopboekMasterID && !suspense.inkoop.contains(*r.inkoopboekMasterID)
            && isSuspense(s, false, *r.inkoopboekMasterID, opzet.dwrl))
            suspense.inkoop << *r.inkoopboekMasterID;
    }
    for (const Regel& r : stored) {
        // A document that no longer exists (no party found through it) has no flag to follow.
        const QPair<bool, qint32> doc = r.categorie == QLatin1String("K") && r.verkoopboekMasterID && r.id
            ? qMakePair(true, *r.verkoopboekMasterID)
            : r.categorie == QLatin1String("L") && r.inkoopboekMasterID && r.id ? qMakePair(false, *r.inkoopboekMasterID)
                                                                                 : qMakePair(false, 0);
        // Both ordinary and suspense documents are listed, once each, because their open flag has
        // to be worked out again when the payment is gone.
        if (doc.second && !suspense.documenten.contains(doc))
            suspense.documenten << doc;
        if (r.categorie == QLatin1String("R") && r.financieelDetailID) {
            // Locked before its matching is looked for: one that another workstation is saving
            // is then seen (and undone), whatever the line read before said.
            db::lockRow(s.connection(), QStringLiteral("FinancieelDetail"), QStringLiteral("FinancieelDetailID"), r.financieelDetailID,
                        db::RowLock::Delete);
            const qint32 m = keyOf(s.connection(), QStringLiteral("SELECT AfpuntenMasterID FROM AfpuntenDetail WHERE FinancieelDetailID = ?"),
                                   {r.financieelDetailID});
            // When two lines of the operation share a matching, the first dissolves it and the
            // second finds no row any more, so it is reopened once.
            if (m)
                DissolveMatching(s, m);
        }
    }
    // The exact opposite of what PostLines added: a customer line of 100 lowered the balance by
    // 100 and now raises it by 100. The same rounding is used on both sides, otherwise an edit
    // without changes could shift the balance.
    for (const Regel& r : stored) {
        if (!r.id)
            continue;
        const bool k = r.categorie == QLatin1String("K");
        if (k || r.categorie == QLatin1String("L"))
            engine::AddToSaldo(s, k ? engine::Party::Klant : engine::Party::Leverancier, r.id,
                               -saldoDelta(r.categorie, R(r.bedrag, s.decimals())));
    }
}

// Must run after the old lines are deleted and, on a save, after the new ones are inserted.
// Earlier, the old line would still count as a payment, or a document that the new lines use again
// would be deleted.
void DeleteOrphanedSuspense(engine::PostingSession& s, const Wachtrekeningen& suspense)
{
    db::Connection& c = s.connection();
    auto sweep = [&](const QVector<qint32>& ids, engine::Document doc, const QString& table) {
        for (qint32 id : ids) {
            if (!engine::HasPayments(c, doc, id)) {
                s.step(steps::WachtrekeningOpruimen);
                c.execute(QStringLiteral("DELETE FROM %1 WHERE %1ID = ?").arg(table), {id});
            }
        }
    };
    sweep(suspense.verkoop, engine::Document::Verkoop, QStringLiteral("VerkoopboekMaster"));
    sweep(suspense.inkoop, engine::Document::Inkoop, QStringLiteral("InkoopboekMaster"));
}

namespace {

// The documents and parties that lines change; what they pay when `paying` (the new lines).
void addLines(engine::PostingRows& rows, const Regels& regels, bool paying, int decimals)
{
    // General lines are left out, as they touch no document or party. A line without a document is
    // passed with document 0, so its party is still known to the rows.
    for (const Regel& r : regels) {
        const bool k = r.categorie == QLatin1String("K");
        if (k || r.categorie == QLatin1String("L"))
            rows.line(k, (k ? r.verkoopboekMasterID : r.inkoopboekMasterID).value_or(0), r.id,
                      paying ? std::optional(R(r.bedrag, decimals)) : std::nullopt, r.nr);
    }
}

// The rows the stored lines and the new ones change, locked before anything is written; the
// refusals of new lines whose document is gone go to `gone`.
engine::PostingRows lockLines(engine::PostingSession& s, const Regels& stored, const Regels& regels = {},
                              QVector<Melding>* gone = nullptr)
{
    // Stored and new lines go into one collection, which is locked in a single call. Stored lines
    // carry no amount, since they are about to be undone and pay nothing more.
    engine::PostingRows rows;
    addLines(rows, stored, false, s.decimals());
    addLines(rows, regels, true, s.decimals());
    const QVector<engine::DocumentKey> missing = rows.lock(s);
    // Keeps the refusal to one message per document, even when several new lines pay the same one.
    QVector<engine::DocumentKey> named;
    // Only the new lines are looked at: a stored line whose document has disappeared must not
    // block an edit or a delete. The delete functions pass no new lines, so for them this loop
    // does nothing.
    for (const Regel& r : regels) {
        const bool k = r.categorie == QLatin1String("K");
        const std::optional<qint32> doc = k ? r.verkoopboekMasterID : r.categorie == QLatin1String("L") ? r.inkoopboekMasterID
                                                                                                       : std::nullopt;
        if (!doc || !missing.contains(engine::DocumentKey{k, *doc}) || named.contains(engine::DocumentKey{k, *doc}))
            continue;
        named << engine::DocumentKey{k, *doc};
        if (gone)
            *gone << Melding{QStringLiteral("Document %1 bestaat niet meer: kies de openstaande facturen opnieuw").arg(r.factuurnr),
                             QStringLiteral("Opslaan"), Icon::Critical};
    }
    return rows;
}

} // namespace

SaveResult SaveOperation(const engine::DossierContext& ctx, const Opzet& opzet, const Verrichting& v)
{
    SaveResult res;
    bool ok = true;
    // Adds a message and lets the checks go on, so the user gets the problems of several fields in
    // one go instead of one per attempt.
    auto refuse = [&](const QString& text, Icon icon = Icon::Information) {
        res.meldingen << Melding{text, QStringLiteral("Opslaan"), icon};
        ok = false;
    };
    const int dec = ctx.decimals;
    res.boekmaandenID = v.boekmaandenID;
    const QDate datum = ui::parseDate(v.datum);
    const QDate datumDetail = ui::parseDate(v.datumDetail);

    // In a closed year the field checks are skipped, but the comparison of the amount with the sum
    // further down still runs and can add its own message.
    if (ctx.boekjaarAfgesloten) {
        refuse(QStringLiteral("Het huidig boekjaar is reeds afgesloten"), Icon::Critical);
    } else {
        if (v.boekmaand.isValid()) {
            const engine::MonthCheck mc = engine::CheckBoekmaand(ctx, v.boekmaand, true);
            // The month id is returned to the caller even when the month is refused, except when
            // it lies outside the year; then the id that came in is kept.
            if (mc.state != engine::MonthState::NotInYear)
                res.boekmaandenID = mc.boekmaandenID;
            if (!mc.ok()) {
                res.meldingen << Melding{mc.message(), mc.title(), Icon::Critical};
                ok = false;
            }
        } else {
            refuse(QStringLiteral("Onvoldoende gegevens om verrichting op te slaan"));
        }
        // An empty number is accepted and stored as null. A number that is given must be at least
        // 1, which keeps 0 for the opening balance.
        if (!v.uittrekselnr.isEmpty()) {
            const auto n = core::ReadWholeNumber(v.uittrekselnr);
            if (!n)
                refuse(QStringLiteral("Uittrekselnr: niet leeg en numerisch"));
            else if (*n < 1)
                refuse(QStringLiteral("Uittrekselnr: groter dan 0"));
        }
        // Tests the upper end of the year: when the month after the last one starts on 01-01-2025,
        // 31-12-2024 passes and 01-01-2025 is refused. Without a list of months the test is
        // skipped.
        if (!datum.isValid())
            refuse(QStringLiteral("Datum uittreksel: geen datumveld"));
        else if (!ctx.boekmaanden.isEmpty() && datum >= core::NextMonth(ctx.boekmaanden.last().Boekmaand))
            refuse(QStringLiteral("Datum uittreksel behoort niet tot huidig boekjaar"), Icon::None);
        if (!v.bedrag.isEmpty() && !core::ReadAmount(v.bedrag))
            refuse(QStringLiteral("Bedrag: niet leeg en numerisch"));
        if (!datumDetail.isValid())
            refuse(QStringLiteral("Datum verrichting: geen datumveld"));
        QString cat = v.categorie;
        // Blanks alone count as empty. The letter itself is compared untrimmed, so "K " is refused
        // as an unknown kind.
        while (cat.endsWith(QLatin1Char(' ')))
            cat.chop(1);
        if (cat.isEmpty())
            refuse(QStringLiteral("Soort: niet leeg"));
        else if (v.categorie != QLatin1String("K") && v.categorie != QLatin1String("L") && v.categorie != QLatin1String("R"))
            refuse(QStringLiteral("Soort = K(lant), L(everancier), R(ekening)"));
    }
    const double sum = SumTegenboekingen(v.regels);
    // An amount left empty means that the sum of the lines is the amount. A typed amount must
    // equal that sum after rounding: 100.00 against lines of 60.00 and 30.00 is refused with a
    // difference of 10.
    double amount = sum;
    const double typed = v.bedrag.isEmpty() ? 0.0 : core::ReadAmount(v.bedrag).value_or(0.0);
    if (!v.bedrag.isEmpty()) {
        amount = typed;
        if (R(amount, dec) != R(sum, dec))
            refuse(QStringLiteral("Som van tegenboekingen NIET gelijk aan bedrag van verrichting\r\nVerschil : ")
                       + PlainAmount((R(amount, dec) - R(sum, dec)).toDouble()),
                   Icon::Critical);
    }
    if (ok && v.regels.isEmpty())
        refuse(QStringLiteral("Een verrichting zonder tegenboekingen kan niet opgeslagen worden"));
    // Concerns general lines on accounts starting with 6 or 7 with an amount other than 0; a cost
    // centre of 0 counts as not filled in. The loop stops at the first such line, so the message
    // appears once.
    if (ok && ctx.kostenplaatsRequired) {
        for (const Regel& r : v.regels)
            if (r.categorie == QLatin1String("R") && (r.nr.startsWith(QLatin1Char('6')) || r.nr.startsWith(QLatin1Char('7')))
                && r.bedrag != 0 && !(r.kostenplaatsenID && *r.kostenplaatsenID)) {
                refuse(QStringLiteral("Vul kostenplaats in"));
                break;
            }
    }
    if (!ok)
        return res;

    // The session starts only now, so input that is refused above takes no locks and writes
    // nothing.
    engine::PostingSession s(ctx, journalRow(v.dagboekenID));
    db::Connection& c = s.connection();
    if (periodClosed(s, res.boekmaandenID, res.meldingen))
        return res;
    // The stored lines are read inside the session and not taken from the window, because the undo
    // has to reverse what is in the database now.
    const Regels stored = v.financieelSubmasterID ? LoadLines(c, v.financieelSubmasterID) : Regels();
    // The list the lines were chosen from may be older than another workstation's payment.
    QVector<Melding> stale;
    const engine::PostingRows rows = lockLines(s, stored, v.regels, &stale);
    if (!stale.isEmpty()) {
        res.meldingen = stale;
        return res;
    }
    const double dagsaldo = R(v.dagsaldo + typed, dec).toDouble();
    const db::Value nummer = v.uittrekselnr.isEmpty() ? db::Value::null() : db::Value(*core::ReadWholeNumber(v.uittrekselnr));
    bool dateChanged = false;
    qint32 masterID = v.financieelMasterID;
    s.step(steps::Uittreksel);
    const db::RowValues statement{{QStringLiteral("DagboekenID"), v.dagboekenID},
                                  {QStringLiteral("BoekmaandenID"), res.boekmaandenID},
                                  {QStringLiteral("Datum"), db::Value(datum)},
                                  {QStringLiteral("Uittrekselnr"), nummer},
                                  {QStringLiteral("Dagsaldo"), dagsaldo}};
    if (masterID == 0) {
        masterID = qint32(db::insertRow(c, QStringLiteral("FinancieelMaster"), statement).toLong());
    } else {
        // Read before the update below; afterwards the stored date would equal the new one and a
        // move in the chain would go unnoticed.
        const db::Value stored = c.scalar(QStringLiteral("SELECT Datum FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {masterID});
        dateChanged = stored.toDate() != datum;
        db::updateRow(c, QStringLiteral("FinancieelMaster"), masterID, statement);
    }
    s.step(steps::Verrichting);
    qint32 submasterID = v.financieelSubmasterID;
    const db::RowValues operation{{QStringLiteral("FinancieelMasterID"), masterID},
                                  {QStringLiteral("Bedrag"), R(amount, dec).toDouble()}};
    Wachtrekeningen suspense;
    if (submasterID == 0) {
        submasterID = qint32(db::insertRow(c, QStringLiteral("FinancieelSubmaster"), operation).toLong());
    } else {
        db::updateRow(c, QStringLiteral("FinancieelSubmaster"), submasterID, operation);
        // Undo before delete: the undo finds matchings by line id. The lines in `stored` were read
        // before the locks, and deleteLinesOf then removes the rows they describe.
        UndoLines(s, opzet, stored, suspense);
        deleteLinesOf(s, submasterID);
    }
    // Placed between the delete and the posting: the operation's own old payments are no longer in
    // the table and its new ones not yet, so an edit is not held against itself.
    for (const QString& text : rows.paidTwice(s))
        stale << Melding{text, QStringLiteral("Opslaan"), Icon::Critical};
    if (!stale.isEmpty()) {
        res.meldingen = stale;
        return res;
    }
    // Starts with the documents of the old lines, so that an invoice this edit no longer pays gets
    // its open flag worked out again too; PostLines adds those of the new lines.
    QVector<QPair<bool, qint32>> settled = suspense.documenten;
    try {
        PostLines(s, opzet, submasterID, datumDetail, res.boekmaandenID, v.regels, res.meldingen, settled);
    } catch (const db::Error& e) {
        // What a line names (its cost centre, account or party) was deleted on another
        // workstation meanwhile: the layout's relation refuses the line, nothing is stored.
        if (e.number() != db::err::RowNotFound)
            throw;
        // Replaces the messages gathered so far, notes on the VAT period included, since what they
        // tell about was not stored. A missing parameter row in nextSuspenseNumber arrives here
        // with the same error number.
        res.meldingen = {Melding{e.description(), QStringLiteral("Opslaan"), Icon::Critical}};
        return res;
    }
    // The sweep comes before the refresh, so the flags are worked out when the suspense documents
    // without payments are already gone.
    DeleteOrphanedSuspense(s, suspense);
    engine::RefreshDocuments(s, settled, suspenseTest(opzet));
    // A new date can move the statement to another place in the chain, so statements before it may
    // be affected; then 0 is passed instead of its id. With the date unchanged the work can start
    // at this statement.
    engine::RecomputeStatements(s, dateChanged ? 0 : masterID, v.dagboekenID);
    s.commit();
    // The outcome and the new ids are filled in after the commit, so a caller does not receive ids
    // of rows that were not stored.
    res.outcome = Outcome::Saved;
    res.financieelMasterID = masterID;
    res.financieelSubmasterID = submasterID;
    return res;
}

namespace {

// Works on the context and the request alone, before a session exists. False means stop; `res`
// then usually holds the reason, and the outcome keeps its initial value.
bool sharedDeleteChecks(const engine::DossierContext& ctx, const DeleteRequest& r, bool statement, DeleteResult& res)
{
    if (ctx.boekjaarAfgesloten) {
        res.meldingen << Melding{QStringLiteral("Het huidig boekjaar is reeds afgesloten"), QStringLiteral("Opslaan"), Icon::Critical};
        return false;
    }
    if (r.boekmaand.isValid()) {
        const engine::MonthCheck mc = engine::CheckBoekmaand(ctx, r.boekmaand, true);
        if (!mc.ok()) {
            res.meldingen << Melding{mc.message(), mc.title(), Icon::Critical};
            return false;
        }
    } else {
        res.meldingen << Melding{statement ? QStringLiteral("Onvoldoende gegevens om uittreksel op te verwijderen")
                                           : QStringLiteral("Onvoldoende gegevens om verrichting op te verwijderen"),
                                 QStringLiteral("Opslaan"), Icon::Information};
        return false;
    }
    // An operation that is still being entered has nothing stored to delete, so this ends without
    // a message.
    if (r.newOperationMode)
        return false;
    if (r.financieelMasterID == 0 || r.editPending) {
        res.meldingen << Melding{QStringLiteral("Verwijderen is enkel mogelijk indien er nog geen wijzigingen zijn aangebracht "),
                                 statement ? QStringLiteral("Verwijderen uittreksel") : QStringLiteral("Verwijderen verrichting"),
                                 Icon::Critical};
        return false;
    }
    return true;
}

} // namespace

DeleteResult DeleteStatement(const engine::DossierContext& ctx, const Opzet& opzet, const DeleteRequest& r,
                             const std::function<bool()>& confirm)
{
    DeleteResult res;
    if (!sharedDeleteChecks(ctx, r, true, res))
        return res;
    if (r.uittrekselnr == QLatin1String("0") && r.newerStatementExists) {
        res.meldingen << Melding{QStringLiteral("Het beginsaldo kan enkel verwijderd worden als er geen uittreksels zijn"),
                                 QStringLiteral("Verwijderen uittreksel"), Icon::Information};
        return res;
    }
    // The user is asked before the session opens, so no row stays locked while the question is on
    // screen.
    if (!confirm())
        return res;
    engine::PostingSession s(ctx, journalRow(r.dagboekenID));
    db::Connection& c = s.connection();
    // The month is checked a second time inside the session: it passed in sharedDeleteChecks, but
    // it may have been closed while the question was open.
    if (periodClosed(s, engine::CheckBoekmaand(ctx, r.boekmaand, true).boekmaandenID, res.meldingen))
        return res;
    Wachtrekeningen suspense;
    QVector<qint32> ops;
    {
        db::Recordset rs = c.query(QStringLiteral("SELECT FinancieelSubmasterID FROM FinancieelSubmaster WHERE FinancieelMasterID = ? "
                                                  "ORDER BY FinancieelSubmasterID"),
                                   {r.financieelMasterID});
        for (; !rs.eof(); rs.moveNext())
            ops << qint32(rs.value(0).toLong());
    }
    {
        // The lines of all operations are gathered and locked together before the first undo,
        // instead of one operation at a time while balances are already changing.
        Regels stored;
        for (qint32 op : ops)
            stored += LoadLines(c, op);
        lockLines(s, stored);
    }
    // Each operation's lines are read after the undo of the ones before, as they stand now.
    for (qint32 op : ops)
        UndoLines(s, opzet, LoadLines(c, op), suspense);
    // Has to be read before the deletes below, because the successor is found through the
    // statement itself.
    const qint32 next = nextInChain(s, r.financieelMasterID, r.dagboekenID);
    s.step(steps::Verwijderen);
    // From the bottom up: the lines, then the operations, then the statement, so no row is left
    // without the one it belongs to.
    for (qint32 op : ops)
        deleteLinesOf(s, op);
    c.execute(QStringLiteral("DELETE FROM FinancieelSubmaster WHERE FinancieelMasterID = ?"), {r.financieelMasterID});
    c.execute(QStringLiteral("DELETE FROM FinancieelMaster WHERE FinancieelMasterID = ?"), {r.financieelMasterID});
    DeleteOrphanedSuspense(s, suspense);
    engine::RefreshDocuments(s, suspense.documenten, suspenseTest(opzet));
    // The statements after the deleted one have lost a step in their running balance. If it was
    // the last, nothing follows and there is nothing to work out.
    if (next)
        engine::RecomputeStatements(s, next, r.dagboekenID);
    s.commit();
    res.outcome = Outcome::Saved;
    return res;
}

DeleteResult DeleteOperation(const engine::DossierContext& ctx, const Opzet& opzet, const DeleteRequest& r,
                             const std::function<bool()>& confirm)
{
    DeleteResult res;
    if (!sharedDeleteChecks(ctx, r, false, res))
        return res;
    // An unreadable number becomes -1 and so is not taken for the opening balance. The opening
    // balance is sent to DeleteStatement, as it goes as a whole statement.
    if (!r.uittrekselnr.isEmpty() && core::ReadWholeNumber(r.uittrekselnr).value_or(-1) == 0) {
        res.meldingen << Melding{QStringLiteral("Kies verwijderen uittreksel voor het verwijderen van het beginsaldo"),
                                 QStringLiteral("Verwijderen verrichting"), Icon::Information};
        return res;
    }
    // Removing the only operation would leave a statement without any, so the user is directed to
    // deleting the statement.
    if (r.operations == 1) {
        res.meldingen << Melding{QStringLiteral("Kies Verwijderen uittreksel' om deze verrichting (+ uittreksel) te verwijderen\r\n"
                                                "( Reden: er is slechts 1 verrichting op dit uittreksel )"),
                                 QStringLiteral("Verwijderen verrichting"), Icon::Information};
        return res;
    }
    // The order matters: without a chosen operation the function stops quietly and the question is
    // not asked.
    if (r.financieelSubmasterID == 0 || !confirm())
        return res;
    engine::PostingSession s(ctx, journalRow(r.dagboekenID));
    db::Connection& c = s.connection();
    if (periodClosed(s, engine::CheckBoekmaand(ctx, r.boekmaand, true).boekmaandenID, res.meldingen))
        return res;
    Wachtrekeningen suspense;
    // With a single operation one read is enough: the same lines are locked, undone and deleted.
    const Regels stored = LoadLines(c, r.financieelSubmasterID);
    lockLines(s, stored);
    UndoLines(s, opzet, stored, suspense);
    s.step(steps::Verwijderen);
    deleteLinesOf(s, r.financieelSubmasterID);
    c.execute(QStringLiteral("DELETE FROM FinancieelSubmaster WHERE FinancieelSubmasterID = ?"), {r.financieelSubmasterID});
    DeleteOrphanedSuspense(s, suspense);
    engine::RefreshDocuments(s, suspense.documenten, suspenseTest(opzet));
    // The statement stays but its total has changed, so the work starts at the statement itself
    // and not at the next one as in DeleteStatement.
    engine::RecomputeStatements(s, r.financieelMasterID, r.dagboekenID);
    s.commit();
    res.outcome = Outcome::Saved;
    return res;
}

namespace {

// "Uittreksel 5 van 31-03-2024", the opening balance "Het beginsaldo van 01-01-2024".
QString statementName(const db::Value& nr, const db::Value& datum)
{
    const QString d = ui::formatDate(datum.toDate());
    // Tested before the number 0, so that a statement without a number is not presented as the
    // opening balance.
    if (nr.isNullOrEmpty())
        return QStringLiteral("Het uittreksel van %1").arg(d);
    if (nr.toLong() == 0)
        return QStringLiteral("Het beginsaldo van %1").arg(d);
    return QStringLiteral("Uittreksel %1 van %2").arg(nr.toLong()).arg(d);
}

} // namespace

QString StatementDeleteQuestion(db::Connection& c, qint32 id)
{
    // The LEFT JOIN keeps a statement whose journal cannot be found: the question then shows an
    // empty code instead of claiming that the statement is gone.
    db::Recordset rs = c.query(QStringLiteral("SELECT FinancieelMaster.Uittrekselnr, FinancieelMaster.Datum, Dagboeken.Code FROM FinancieelMaster "
                                              "LEFT JOIN Dagboeken ON FinancieelMaster.DagboekenID = Dagboeken.DagboekenID "
                                              "WHERE FinancieelMaster.FinancieelMasterID = ?"),
                               {id});
    if (rs.eof())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Dit uittreksel bestaat niet meer"));
    const qint64 n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelSubmaster WHERE FinancieelMasterID = ?"), {id}).toLong();
    return QStringLiteral("%1 (dagboek %2) wordt verwijderd, %3.\r\nDoorgaan (Uitvoeren)")
        .arg(statementName(rs.value(0), rs.value(1)), rs.value(2).toString().trimmed(),
             core::CountText(n, QStringLiteral("verrichting"), QStringLiteral("verrichtingen")));
}

QString OperationDeleteQuestion(db::Connection& c, qint32 id, int decimals)
{
    // The inner join needs the statement as well: an operation without one is reported as no
    // longer existing. The journal is optional, as in StatementDeleteQuestion.
    db::Recordset rs = c.query(QStringLiteral("SELECT FinancieelSubmaster.FinancieelMasterID, FinancieelSubmaster.Bedrag, "
                                              "FinancieelMaster.Uittrekselnr, FinancieelMaster.Datum, Dagboeken.Code FROM "
                                              "(FinancieelSubmaster INNER JOIN FinancieelMaster ON FinancieelSubmaster.FinancieelMasterID = "
                                              "FinancieelMaster.FinancieelMasterID) LEFT JOIN Dagboeken ON FinancieelMaster.DagboekenID = "
                                              "Dagboeken.DagboekenID WHERE FinancieelSubmaster.FinancieelSubmasterID = ?"),
                               {id});
    if (rs.eof())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Deze verrichting bestaat niet meer"));
    // Its place on the statement, as the window lists the operations: in the order they were saved.
    const qint64 plaats = c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelSubmaster WHERE FinancieelMasterID = ? "
                                                  "AND FinancieelSubmasterID <= ?"),
                                   {rs.value(0), id})
                              .toLong();
    const qint64 n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancieelDetail WHERE FinancieelSubmasterID = ?"), {id}).toLong();
    QString uittreksel = statementName(rs.value(2), rs.value(3));
    // statementName starts with a capital for use at the head of a sentence; here the name stands
    // in the middle, so "Het beginsaldo van" becomes "het beginsaldo van".
    uittreksel[0] = uittreksel[0].toLower();
    return QStringLiteral("Verrichting %1 (%2) van %3 (dagboek %4) wordt verwijderd, %5.\r\nDoorgaan (Uitvoeren)")
        .arg(QString::number(plaats), core::AmountText(rs.value(1).toDouble(), decimals), uittreksel,
             rs.value(4).toString().trimmed(), core::CountText(n, QStringLiteral("lijn"), QStringLiteral("lijnen")));
}

void SaveBeginsaldo(const engine::DossierContext& ctx, qint32 dagboekenID, qint32 boekmaandenID, const QDate& datum, double amount)
{
    engine::PostingSession s(ctx, journalRow(dagboekenID));
    s.requireOpenPeriod(boekmaandenID, true, QStringLiteral("Beginsaldo"));
    db::Connection& c = s.connection();
    const double bedrag = R(amount, ctx.decimals).toDouble();
    // The ids come in chain order, so the first is the statement the year starts with.
    QVector<qint32> ids;
    {
        db::Recordset rs = c.query(yearStatements(), {ctx.boekjaar, dagboekenID});
        for (; !rs.eof(); rs.moveNext())
            ids << qint32(rs.value(0).toLong());
    }
    s.step(steps::Uittreksel);
    // A journal without statements in this year gets statement number 0. Its previous and its
    // closing balance are the same amount, as it contains no operations.
    if (ids.isEmpty()) {
        db::insertRow(c, QStringLiteral("FinancieelMaster"),
                      {{QStringLiteral("DagboekenID"), dagboekenID}, {QStringLiteral("BoekmaandenID"), boekmaandenID},
                       {QStringLiteral("Datum"), db::Value(datum)}, {QStringLiteral("Uittrekselnr"), 0},
                       {QStringLiteral("Dagsaldo"), bedrag}, {QStringLiteral("Vorig_saldo"), bedrag}});
    } else {
        // Otherwise the first statement of the chain takes the new balance. Its date, month and
        // number stay as stored: `datum` and `boekmaandenID` are not written in this case.
        db::updateRow(c, QStringLiteral("FinancieelMaster"), ids.first(),
                      {{QStringLiteral("Dagsaldo"), bedrag}, {QStringLiteral("Vorig_saldo"), bedrag}});
        // The later statements build on the opening balance, so they are worked out again in the
        // same transaction; the 0 stands for no particular starting statement, as after a changed
        // date in SaveOperation.
        engine::RecomputeStatements(s, 0, dagboekenID);
    }
    s.commit();
}

} // namespace financial
