/*
 * Saves and deletes a miscellaneous entry together with what its lines touch: settled documents,
 * party balances, account matchings and suspense documents. SaveEntry first refuses what it can
 * judge without locks, then opens a posting session, takes back the effects of the stored lines,
 * writes the new ones and applies their effects. DeleteEntry checks, asks for confirmation, checks
 * again inside a session and performs only the taking back. Both rely on UndoDetailRecords running
 * while the stored detail rows still exist, and on UndoWachtrekening running once the final lines
 * are in place. Work counts only after the session's commit; an earlier return leaves it
 * uncommitted.
 */
#include "journals/misc/posting/Posting.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "core/Payments.h"
#include "core/Regional.h"
#include "core/posting/Context.h"
#include "core/posting/Ledger.h"
#include "core/posting/Rows.h"
#include "core/posting/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/RowLock.h"

#include <QMap>
#include <QSet>
#include <algorithm>

namespace misc {

namespace {

const QString kOpslaan = QStringLiteral("Opslaan");
const QString kJaarAfgesloten = QStringLiteral("Het huidig boekjaar is reeds afgesloten");

core::Money money(double x, int decimals)
{
    return core::Money::fromDouble(x, decimals, core::RoundPolicy::HalfEven);
}

// Keys pass through amountOf, so an empty, null or non-numeric field gives 0, which the code here
// reads as no key. A double holds any 32-bit integer exactly, so nothing is lost on the way.
qint32 idOf(const db::Value& v)
{
    return qint32(amountOf(v));
}

// Decided by the first character of the account number: 600000 and 700000 qualify, 440000 and an
// empty number do not.
bool costCentreAccount(const QString& rekeningnr)
{
    return rekeningnr.startsWith(QLatin1Char('6')) || rekeningnr.startsWith(QLatin1Char('7'));
}

Melding monthRefusal(const engine::MonthCheck& m)
{
    return {m.message(), m.title(), Icon::Critical};
}

// One line of the set as the save writes it.
struct Lijn {
    QString categorie;
    qint32 id = 0;                          // account, or party
    QString nr;                             // as shown: the party's number, or the account's
    qint32 document = 0;                    // the settled document; 0 for an advance
    core::Money debet, credit;
    QString info;
    db::Value datum;
    qint32 kostenplaatsenID = 0;
    bool klant() const { return categorie == QLatin1String("K"); }
    bool partij() const { return categorie == QLatin1String("K") || categorie == QLatin1String("L"); }
    // Bedrag and Debet_Credit as stored: a line whose debit is not 0 is a debit.
    bool isDebet() const { return !debet.isZero(); }
    // A line with neither amount falls to the credit side with 0 and is stored as C. The choice of
    // one side is sound because CheckDebetCredit has refused new lines with both filled.
    core::Money bedrag() const { return isDebet() ? debet : credit; }
};

// Used for the new lines and for the stored ones, so both are rounded and keyed alike before they
// are locked.
QVector<Lijn> readLines(const db::Recordset& rs, int dec)
{
    QVector<Lijn> out;
    for (const db::Bookmark b : rs.bookmarks()) {
        Lijn l;
        l.categorie = rs.valueAt(b, f::Categorie).toString();
        l.id = idOf(rs.valueAt(b, f::ID));
        l.nr = rs.valueAt(b, f::Nr).toString();
        // An account line also reads the purchase column here. That does no harm as long as
        // `document` is used only after testing for a party line, as the code below does.
        l.document = idOf(rs.valueAt(b, l.klant() ? f::VerkoopboekMasterID : f::InkoopboekMasterID));
        l.debet = money(amountOf(rs.valueAt(b, f::Debet)), dec);
        l.credit = money(amountOf(rs.valueAt(b, f::Credit)), dec);
        // Cut to the 50 characters that the Info field of the line set is defined with.
        l.info = rs.valueAt(b, f::Info).toString().left(50);
        l.datum = rs.valueAt(b, f::Datum);
        l.kostenplaatsenID = idOf(rs.valueAt(b, f::KostenplaatsenID));
        out.push_back(l);
    }
    return out;
}

QString docTable(bool klant) { return klant ? QStringLiteral("VerkoopboekMaster") : QStringLiteral("InkoopboekMaster"); }
// The key column is the table name followed by ID, for example VerkoopboekMasterID. These names
// are put into the SQL text, while keys and amounts are bound as parameters.
QString docKey(bool klant) { return docTable(klant) + QStringLiteral("ID"); }
QString partyKey(bool klant) { return klant ? QStringLiteral("KlantenID") : QStringLiteral("LeveranciersID"); }

// A suspense document: on DWRK or DWRL, without a kind and of amount 0.
engine::SuspenseTest suspenseTest(const JournalIds& ids)
{
    // The two journal keys are copied into the function, so it stays valid after `ids` is gone.
    return [dwrk = ids.dagboekenID_DWRK, dwrl = ids.dagboekenID_DWRL](engine::Document d, const db::Value& journal,
                                                                     const db::Value& soort, const db::Value& bedrag) {
        return journal.toLong() == (d == engine::Document::Verkoop ? dwrk : dwrl) && soort.isNull() && amountOf(bedrag) == 0;
    };
}

// The documents and parties the stored lines and the new ones change, locked before anything
// is written. What a new line pays is signed as the payments are summed: a credit pays, a
// debit takes back.
engine::PostingRows lockLines(engine::PostingSession& s, const db::Recordset* stored, const QVector<Lijn>& lijnen)
{
    engine::PostingRows rows;
    // Stored lines are registered without an amount because they are about to be taken back; only
    // the new lines bring a payment.
    for (const Lijn& l : stored ? readLines(*stored, s.decimals()) : QVector<Lijn>())
        if (l.partij())
            rows.line(l.klant(), l.document, l.id, std::nullopt);
    for (const Lijn& l : lijnen)
        if (l.partij())
            rows.line(l.klant(), l.document, l.id, l.credit - l.debet, l.nr);
    rows.lock(s);
    return rows;
}

// Raises and reads the counter in one statement, so two saves cannot be handed the same number; an
// empty counter gives 1. The missing-row error has the number RowNotFound, which SaveEntry's line
// loop turns into a message instead of letting it through.
qint32 nextSuspenseNumber(db::Connection& c)
{
    const db::Value v = c.scalar(QStringLiteral("UPDATE ParametersBoekhouding SET Nr_wachtrekening = COALESCE(Nr_wachtrekening, 0) + 1 "
                                                "WHERE ParametersBoekhoudingID = 1 RETURNING Nr_wachtrekening"));
    if (v.isNullOrEmpty())
        throw db::Error(db::err::RowNotFound, QStringLiteral("ParametersBoekhouding 1 bestaat niet"));
    return qint32(v.toLong());
}

} // namespace

QString amountText(const core::Money& m)
{
    QString s = m.toString();
    if (core::g.gblnDecimaleKomma)
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// Takes back what the stored lines did, in three passes: note the suspense documents, note the
// settled documents and dissolve matchings, then correct the balances. It does not delete the
// detail rows; the callers do so afterwards, since the matchings are found through those rows. The
// returned lists tell the callers which documents to refresh and which suspense documents may go.
SuspenseDocs UndoDetailRecords(engine::PostingSession& s, const db::Recordset& stored, const JournalIds& ids)
{
    s.step(steps::Undo);
    db::Connection& c = s.connection();
    const int dec = s.decimals();
    const int t = s.dialect().trueValue();
    SuspenseDocs out;
    const QVector<db::Bookmark> rows = stored.bookmarks();

    // Suspense documents the lines use.
    for (const db::Bookmark b : rows) {
        const QString cat = stored.valueAt(b, f::Categorie).toString();
        if (cat != QLatin1String("K") && cat != QLatin1String("L"))
            continue;
        const bool klant = cat == QLatin1String("K");
        const qint32 doc = idOf(stored.valueAt(b, klant ? f::VerkoopboekMasterID : f::InkoopboekMasterID));
        if (!doc)
            continue;
        // Looked up in the database because the line does not say which journal its document is
        // on. The conditions are those of suspenseTest: the suspense journal of that side, no
        // kind, amount 0.
        const db::Value suspense = c.scalar(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND DagboekenID = ? AND Soort IS NULL AND Bedrag = 0")
                .arg(docTable(klant), docKey(klant)),
            {doc, klant ? ids.dagboekenID_DWRK : ids.dagboekenID_DWRL});
        QVector<qint32>& list = klant ? out.verkoop : out.inkoop;
        if (suspense.toLong() > 0 && !list.contains(doc))
            list.push_back(doc);
    }

    // Documents the lines settled; matchings of account lines dissolve.
    for (const db::Bookmark b : rows) {
        const QString cat = stored.valueAt(b, f::Categorie).toString();
        if (cat == QLatin1String("K") || cat == QLatin1String("L")) {
            const bool klant = cat == QLatin1String("K");
            const qint32 doc = idOf(stored.valueAt(b, klant ? f::VerkoopboekMasterID : f::InkoopboekMasterID));
            // Several lines may settle one document; it is listed once, so it is refreshed once.
            if (doc && !out.documenten.contains({klant, doc}))
                out.documenten.push_back({klant, doc});
            continue;
        }
        if (cat == QLatin1String("R")) {
            const qint32 line = idOf(stored.valueAt(b, f::DiversDagboekDetailID));
            // Locked before its matching is looked for: one that another workstation is saving
            // is then seen (and undone), whatever the line read before said.
            db::lockRow(c, QStringLiteral("DiversDagboekDetail"), QStringLiteral("DiversDagboekDetailID"), line, db::RowLock::Delete);
            const db::Value m = c.scalar(QStringLiteral("SELECT AfpuntenMasterID FROM AfpuntenDetail WHERE DiversDagboekDetailID = ?"),
                                         {line});
            // No matching, or one already dissolved through an earlier line of this entry that
            // belonged to it.
            if (m.isNullOrEmpty())
                continue;
            // Every line in the matching becomes open again, including financial lines and lines
            // of other entries, since the matching no longer holds without this one. Both updates
            // find their lines through AfpuntenDetail and so must come before its rows are
            // deleted; the master goes last.
            c.execute(QStringLiteral("UPDATE FinancieelDetail SET Openstaand = ? WHERE FinancieelDetailID IN "
                                     "(SELECT FinancieelDetailID FROM AfpuntenDetail WHERE AfpuntenMasterID = ?)"),
                      {t, m});
            c.execute(QStringLiteral("UPDATE DiversDagboekDetail SET Openstaand = ? WHERE DiversDagboekDetailID IN "
                                     "(SELECT DiversDagboekDetailID FROM AfpuntenDetail WHERE AfpuntenMasterID = ?)"),
                      {t, m});
            c.execute(QStringLiteral("DELETE FROM AfpuntenDetail WHERE AfpuntenMasterID = ?"), {m});
            c.execute(QStringLiteral("DELETE FROM AfpuntenMaster WHERE AfpuntenMasterID = ?"), {m});
        }
    }

    // Balances lose the lines.
    for (const db::Bookmark b : rows) {
        const QString cat = stored.valueAt(b, f::Categorie).toString();
        if (cat != QLatin1String("K") && cat != QLatin1String("L"))
            continue;
        const qint32 party = idOf(stored.valueAt(b, f::ID));
        if (!party)
            continue;
        // The reverse of what SaveEntry adds. A customer credit of 100 lowered the balance by 100
        // when saved, so credit minus debit adds 100 here; for a supplier the signs are swapped.
        const core::Money d = money(amountOf(stored.valueAt(b, f::Debet)), dec);
        const core::Money k = money(amountOf(stored.valueAt(b, f::Credit)), dec);
        if (cat == QLatin1String("K"))
            engine::AddToSaldo(s, engine::Party::Klant, party, k - d);
        else
            engine::AddToSaldo(s, engine::Party::Leverancier, party, d - k);
    }
    return out;
}

// Removes the noted suspense documents that nothing pays any more. It has to run after the old
// lines are deleted and the new ones inserted: earlier, the old lines would still count as
// payments, or a document that the new lines use again would be lost.
void UndoWachtrekening(engine::PostingSession& s, const SuspenseDocs& docs)
{
    s.step(steps::UndoWachtrekening);
    db::Connection& c = s.connection();
    for (const bool klant : {true, false})
        for (const qint32 doc : klant ? docs.verkoop : docs.inkoop)
            if (!engine::HasPayments(c, engine::DocumentOf(klant), doc))
                c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(docTable(klant), docKey(klant)), {doc});
}

// Works on the caller's entry: the open flags in e.lines are recomputed and its empty lines
// dropped even when the save is then refused. Checks that need no lock come first and gather their
// messages; those depending on other users' work are made inside the session. Refusals come back
// as messages, while a vanished document or an imbalance in the stored rows is thrown.
SaveResult SaveEntry(const engine::DossierContext& ctx, Entry& e, const JournalIds& ids)
{
    SaveResult r;
    const int dec = ctx.decimals;
    // Only records the message. Whether the save stops is up to the code after the call.
    auto refuse = [&](const QString& text, Icon icon = Icon::Information, const QString& title = kOpslaan) {
        r.meldingen.push_back({text, title, icon});
    };
    if (ctx.boekjaarAfgesloten) {
        refuse(kJaarAfgesloten, Icon::Critical);
        return r;
    }
    const QDate datum = core::ToDate(db::Value(e.datum.trimmed()));
    QDate maand = e.boekmaand;
    // Without a chosen month the entry goes to the month of its date, given as that month's first
    // day: the 17th becomes the 1st.
    if (!maand.isValid() && datum.isValid())
        maand = QDate(datum.year(), datum.month(), 1);
    // Without a date there is no month to judge: the date's own refusal below says what is wrong.
    engine::MonthCheck month;
    if (maand.isValid()) {
        month = engine::CheckBoekmaand(ctx, maand, !e.nieuw);
        if (!month.ok()) {
            r.meldingen.push_back(monthRefusal(month));
            refuse(QStringLiteral("In een afgesloten periode kunnen enkel nieuwe boekingen gebeuren"), Icon::Critical);
            return r;
        }
    }
    // Header faults are gathered rather than returned one at a time, so the user sees them
    // together. Further down the number and the month are used without a test, because a recorded
    // message ends the save before the session opens. Number 0 passes: it marks the opening entry.
    const std::optional<qint32> nr = core::ReadWholeNumber(e.volgnr.trimmed());
    bool headerOk = true;
    if (!nr) {
        refuse(QStringLiteral("Volgnr: niet leeg en numerisch"));
        headerOk = false;
    } else if (*nr < 0) {
        refuse(QStringLiteral("Volgnr: >= 0"));
        headerOk = false;
    }
    if (!datum.isValid()) {
        refuse(QStringLiteral("Datum uittreksel: geen datumveld"));
        headerOk = false;
    }
    // Skipped while the header has faults, and one message is given however many account lines
    // lack a cost centre.
    if (headerOk && ctx.kostenplaatsRequired) {
        for (const db::Bookmark b : e.lines.bookmarks()) {
            if (e.lines.valueAt(b, f::Categorie).toString() == QLatin1String("R")
                && costCentreAccount(e.lines.valueAt(b, f::Nr).toString()) && idOf(e.lines.valueAt(b, f::KostenplaatsenID)) == 0) {
                refuse(QStringLiteral("Vul kostenplaats in"));
                break;
            }
        }
    }

    {
        // The block ends this connection before the posting session opens its own.
        db::Connection c(ctx.connectionString);
        SetOpenstaand(c, e.lines, dec);
    }
    DeleteNullRecords(e.lines);
    const Totals totals = TotalDetail(e.lines, dec);
    // Compared as rounded Money, so binary remainders of doubles cannot upset the balance. With
    // 100 debit and 90 credit the difference handed back is 10, together with the signals to show
    // it and to go to the lines.
    if (totals.debet != totals.credit) {
        refuse(QStringLiteral("Totaal debet NIET gelijk aan totaal credit"), Icon::Critical);
        r.verschil = totals.verschil();
        r.toonVerschil = true;
        r.focusLijnen = true;
        return r;
    }
    const QVector<Melding> lineChecks = CheckDebetCredit(e.lines);
    r.meldingen += lineChecks;
    if (!r.meldingen.isEmpty())
        return r;

    QVector<Lijn> lijnen = readLines(e.lines, dec);
    for (const Lijn& l : lijnen) {
        // A line on no account and no party would post its amount nowhere.
        if (!l.partij() && (l.categorie != QLatin1String("R") || l.id == 0)) {
            refuse(QStringLiteral("Niet gedefinieerd"), Icon::Critical, QStringLiteral("Rekeningnummer"));
            return r;
        }
    }
    // An advance of nothing makes no suspense document.
    lijnen.erase(std::remove_if(lijnen.begin(), lijnen.end(),
                                [](const Lijn& l) { return l.partij() && l.document == 0 && l.bedrag().isZero(); }),
                 lijnen.end());

    // Saves on the same journal wait for each other on its Dagboeken row. What is read from here
    // on is therefore not changed by another save of this journal.
    engine::PostingSession s(ctx, engine::SerialisingRow{QStringLiteral("Dagboeken"), QStringLiteral("DagboekenID"), e.dagboekenID});
    db::Connection& c = s.connection();
    const int t = s.dialect().trueValue();
    // As before the session: a new entry may go into a blocked month, a change may not.
    if (const std::optional<QString> closed = s.periodRefusal(month.boekmaandenID, !e.nieuw)) {
        refuse(*closed, Icon::Critical);
        return r;
    }
    std::optional<db::Recordset> stored;
    // Read from the database, not taken from e.lines: the undo must reverse what was really
    // posted, and e.lines holds the edited version.
    if (!e.nieuw)
        stored = Rs(c, e.masterID);
    const engine::PostingRows rows = lockLines(s, stored ? &*stored : nullptr, lijnen);

    qint32 volgnr = *nr;
    // Only a number left as proposed is renewed; one the user typed is kept. The new number is the
    // highest of this journal in the year plus 1, so the first entry gets 1.
    if (e.nieuw && !e.voorgesteld.isEmpty() && e.volgnr.trimmed() == e.voorgesteld.trimmed()) {
        // The number proposed when the entry was started may have been taken since.
        volgnr = qint32(c.scalar(QStringLiteral("SELECT COALESCE(MAX(DiversDagboekMaster.Volgnr), 0) + 1 FROM DiversDagboekMaster "
                                                "INNER JOIN Boekmaanden ON DiversDagboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID "
                                                "INNER JOIN Boekjaren ON Boekmaanden.BoekjarenID = Boekjaren.BoekjarenID "
                                                "WHERE DiversDagboekMaster.DagboekenID = ? AND Boekjaren.Boekjaar = ?"),
                                 {e.dagboekenID, ctx.boekjaar})
                            .toLong());
    }
    // The year has one opening entry over all its journals, while each save locks only its own
    // journal: the writers of an opening entry meet on the year's row.
    if (volgnr == 0)
        db::lockRow(c, QStringLiteral("Boekjaren"), QStringLiteral("Boekjaar"), ctx.boekjaar);
    // A changed entry is left out of the search by its own key, otherwise an opening entry would
    // be refused because of itself.
    if (volgnr == 0 && OpeningEntryExists(c, ctx.boekjaar, e.nieuw ? 0 : e.masterID)) {
        refuse(QStringLiteral("Er bestaat al een beginbalans in één van de diverse dagboeken"), Icon::Critical);
        return r;
    }

    s.step(steps::Master);
    qint32 id = e.masterID;
    if (e.nieuw) {
        c.execute(QStringLiteral("INSERT INTO DiversDagboekMaster (DagboekenID, BoekmaandenID, Datum, Volgnr) VALUES (?, ?, ?, ?)"),
                  {e.dagboekenID, month.boekmaandenID, db::Value(datum), volgnr});
        id = qint32(c.lastInsertId());
    } else {
        // An entry of a blocked month stays as it is, whatever date it is given now.
        const db::Value storedMonth = c.scalar(
            QStringLiteral("SELECT Boekmaanden.Boekmaand FROM DiversDagboekMaster INNER JOIN Boekmaanden ON "
                           "DiversDagboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID WHERE DiversDagboekMasterID = ?"),
            {id});
        if (storedMonth.isNullOrEmpty())
            throw db::Error(db::err::RowNotFound, QStringLiteral("De verrichting %1 bestaat niet meer").arg(id));
        // The month the entry is stored in is judged apart from the new one, which was checked
        // above; a change must be allowed in both.
        const engine::MonthCheck was = engine::CheckBoekmaand(ctx, storedMonth.toDate(), true);
        if (!was.ok()) {
            r.meldingen.push_back(monthRefusal(was));
            refuse(QStringLiteral("In een afgesloten periode kunnen enkel nieuwe boekingen gebeuren"), Icon::Critical);
            return r;
        }
        if (const std::optional<QString> closed = s.periodRefusal(was.boekmaandenID, true)) {
            refuse(*closed, Icon::Critical);
            return r;
        }
        c.execute(QStringLiteral("UPDATE DiversDagboekMaster SET DagboekenID = ?, BoekmaandenID = ?, Datum = ?, Volgnr = ? "
                                 "WHERE DiversDagboekMasterID = ?"),
                  {e.dagboekenID, month.boekmaandenID, db::Value(datum), volgnr, id});
    }

    SuspenseDocs suspense;
    if (stored) {
        // Must precede the delete of the detail rows, which it uses to find matchings.
        suspense = UndoDetailRecords(s, *stored, ids);
        s.step(steps::LijnenWeg);
        c.execute(QStringLiteral("DELETE FROM DiversDagboekDetail WHERE DiversDagboekMasterID = ?"), {id});
    }
    // The lines may have been chosen before a payment of another journal settled the document.
    for (const QString& text : rows.paidTwice(s))
        refuse(text, Icon::Critical);
    if (!r.meldingen.isEmpty())
        return r;

    // Documents the new lines settle: each must still be there.
    QVector<QPair<bool, qint32>> documenten = suspense.documenten;
    for (const Lijn& l : lijnen) {
        if (!l.partij() || !l.document)
            continue;
        // Outside the try block below, so this error reaches the caller instead of becoming a
        // message.
        if (engine::PartyOfDocument(c, engine::DocumentOf(l.klant()), l.document) == 0)
            throw db::Error(db::err::RowNotFound, QStringLiteral("%1 %2 bestaat niet meer").arg(docTable(l.klant())).arg(l.document));
        if (!documenten.contains({l.klant(), l.document}))
            documenten.push_back({l.klant(), l.document});
    }
    // Gathered before the loop below gives advances their new suspense document, so that those
    // documents are not taken for settled invoices in the declaration period step.
    QSet<qint32> settledSales;
    for (const Lijn& l : lijnen)
        if (l.klant() && l.document)
            settledSales.insert(l.document);

    s.step(steps::Lijnen);
    try {
        for (Lijn& l : lijnen) {
            const bool klant = l.klant();
            // A party line without a document is an advance: it gets a new suspense document with
            // amount 0, set open, in the suspense journal of its side. The kind is left out, in
            // line with the suspense tests above.
            if (l.partij() && l.document == 0) {
                s.step(steps::Wachtrekening);
                const qint32 nummer = nextSuspenseNumber(c);
                const db::Value d = l.datum.isNullOrEmpty() ? db::Value(datum) : db::Value(core::ToDate(l.datum));
                c.execute(QStringLiteral("INSERT INTO %1 (DagboekenID, BoekmaandenID, Factuurnr, %2, DocumentTypesID, Datum, Bedrag, "
                                         "Openstaand) VALUES (?, ?, ?, ?, ?, ?, 0, ?)")
                              .arg(docTable(klant), partyKey(klant)),
                          {klant ? ids.dagboekenID_DWRK : ids.dagboekenID_DWRL, month.boekmaandenID, nummer, l.id,
                           ids.documentTypesID_W, d, t});
                // Kept on the line, so that the detail row written next points to the new
                // document.
                l.document = qint32(c.lastInsertId());
            } else if (l.partij()) {
                // The party is taken from the document, not from the screen, so the balance
                // corrected later is that of the document's owner.
                l.id = engine::PartyOfDocument(c, engine::DocumentOf(klant), l.document);
            }
            const bool r_ = l.categorie == QLatin1String("R");
            // Only account lines carry an open flag of their own and start open; a party line
            // stores null, and Rs then shows the flag of its document. An account line without a
            // cost centre stores null rather than 0, as 0 is not a key.
            c.execute(QStringLiteral("INSERT INTO DiversDagboekDetail (DiversDagboekMasterID, Categorie, Bedrag, Debet_Credit, Info, "
                                     "RekeningenID, Openstaand, KostenplaatsenID, VerkoopboekMasterID, InkoopboekMasterID) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {id, l.categorie, l.bedrag().toDouble(), l.isDebet() ? "D" : "C", l.info,
                       r_ ? db::Value(l.id) : db::Value::null(), r_ ? db::Value(t) : db::Value::null(),
                       r_ && l.kostenplaatsenID ? db::Value(l.kostenplaatsenID) : db::Value::null(),
                       klant ? db::Value(l.document) : db::Value::null(),
                       l.categorie == QLatin1String("L") ? db::Value(l.document) : db::Value::null()});
        }
    } catch (const db::Error& err) {
        // What a line names (its cost centre, account or party) was deleted on another
        // workstation meanwhile: the layout's relation refuses the line, nothing is stored.
        if (err.number() != db::err::RowNotFound)
            throw;
        // Replaces the list, so this is the one message the caller gets.
        r.meldingen = {{err.description(), kOpslaan, Icon::Critical}};
        return r;
    }

    // Advance invoices settled here take the entry's month as their declaration period.
    s.step(steps::Aangifte);
    QSet<qint32> seen;
    for (const Lijn& l : lijnen) {
        // A document settled by several lines is handled once.
        if (!l.klant() || !settledSales.contains(l.document) || seen.contains(l.document))
            continue;
        seen.insert(l.document);
        db::Recordset doc = c.query(QStringLiteral("SELECT VoorschotFactuur, AangiftePeriode FROM VerkoopboekMaster "
                                                   "WHERE VerkoopboekMasterID = ?"),
                                    {l.document});
        // Goes on only for an advance invoice whose declaration period is still empty; a period
        // already set is never overwritten.
        if (doc.eof() || doc.value(0).isNullOrEmpty() || !doc.value(0).toBool() || !doc.value(1).isNullOrEmpty())
            continue;
        db::Recordset m = c.query(QStringLiteral("SELECT Boekmaand, Afgesloten FROM Boekmaanden WHERE BoekmaandenID = ?"),
                                  {month.boekmaandenID});
        // The refusals in this step do not stop the save. The entry is still stored, and the
        // message comes back beside a Saved outcome.
        if (m.eof())
            refuse(QStringLiteral("Aangifteperiode NIET gevonden"), Icon::Critical, QStringLiteral(" Voorschotfactuur"));
        else if (m.value(1).isNullOrEmpty() || !m.value(1).toBool())
            c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET AangiftePeriode = ? WHERE VerkoopboekMasterID = ?"),
                      {m.value(0), l.document});
        else
            refuse(QStringLiteral("Deze boekmaand is reeds afgesloten"), Icon::Critical, QStringLiteral("Aangifteperiode voorschotfactuur"));
    }

    // A document is open until all its payments, this entry's included, make up its amount.
    engine::RefreshDocuments(s, documenten, suspenseTest(ids));

    // The document loop above has filled in the owner of each party line, so `l.id` is the party
    // to correct. A customer debit of 100 adds 100 and a credit takes it off; a supplier's balance
    // moves the other way.
    for (const Lijn& l : lijnen) {
        if (!l.partij() || !l.id)
            continue;
        if (l.klant())
            engine::AddToSaldo(s, engine::Party::Klant, l.id, l.debet - l.credit);
        else
            engine::AddToSaldo(s, engine::Party::Leverancier, l.id, l.credit - l.debet);
    }

    // Only now do the new lines count as payments, so a suspense document they use again is kept.
    UndoWachtrekening(s, suspense);

    // The hard rule, on exactly what was written.
    s.step(steps::Balans);
    // Adds up the stored rows instead of the lines in memory. If no row was written the sums are
    // null and count as 0 against 0, which balances.
    db::Recordset sums = c.query(QStringLiteral("SELECT SUM(CASE WHEN Debet_Credit = 'D' THEN Bedrag ELSE 0 END), "
                                                "SUM(CASE WHEN Debet_Credit = 'D' THEN 0 ELSE Bedrag END) FROM DiversDagboekDetail "
                                                "WHERE DiversDagboekMasterID = ?"),
                                 {id});
    const core::Money d = money(amountOf(sums.value(0)), dec);
    const core::Money k = money(amountOf(sums.value(1)), dec);
    // Thrown before the commit, so an unbalanced entry is not kept.
    if (d != k)
        throw db::Error(db::err::Generic, QStringLiteral("Totaal debet NIET gelijk aan totaal credit (%1 tegen %2)")
                                              .arg(amountText(d), amountText(k)));
    s.commit();
    r.outcome = Outcome::Saved;
    r.masterID = id;
    r.volgnr = volgnr;
    return r;
}

// Checks twice: once on a short connection before the question, so the user is not asked about an
// entry that cannot go, and again inside the session, because things may change while the question
// is open.
DeleteResult DeleteEntry(const engine::DossierContext& ctx, qint32 masterID, const JournalIds& ids,
                         const std::function<bool()>& confirm)
{
    DeleteResult r;
    if (ctx.boekjaarAfgesloten) {
        r.meldingen.push_back({kJaarAfgesloten, kOpslaan, Icon::Critical});
        return r;
    }
    // Gives an invalid date when the entry or its month is not found, which the first check
    // reports as missing data.
    auto monthOf = [&](db::Connection& c) {
        const db::Value m = c.scalar(QStringLiteral("SELECT Boekmaanden.Boekmaand FROM DiversDagboekMaster INNER JOIN Boekmaanden ON "
                                                    "DiversDagboekMaster.BoekmaandenID = Boekmaanden.BoekmaandenID "
                                                    "WHERE DiversDagboekMasterID = ?"),
                                     {masterID});
        return m.isNullOrEmpty() ? QDate() : m.toDate();
    };
    // An entry another window or workstation took away says so, not that data are missing: the
    // year closing purges settled entries of the year it closes.
    auto gone = [&](db::Connection& c) -> std::optional<Melding> {
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM DiversDagboekMaster WHERE DiversDagboekMasterID = ?"), {masterID}).toLong() > 0)
            return std::nullopt;
        const bool closed = c.scalar(QStringLiteral("SELECT Afgesloten FROM Boekjaren WHERE Boekjaar = ?"), {ctx.boekjaar}).toBool();
        r.verdwenen = true;
        return closed ? Melding{QStringLiteral("Deze verrichting werd verwijderd door de afsluiting van boekjaar %1").arg(ctx.boekjaar),
                                QStringLiteral("Verwijderen"), Icon::Information}
                      : Melding{QStringLiteral("Deze verrichting bestaat niet meer"), QStringLiteral("Verwijderen"), Icon::Information};
    };
    qint64 journal = 0;
    {
        db::Connection c(ctx.connectionString);
        if (const std::optional<Melding> g = gone(c)) {
            r.meldingen.push_back(*g);
            return r;
        }
        // Needed before the session can be opened, as the session locks the row of the entry's
        // journal.
        journal = c.scalar(QStringLiteral("SELECT DagboekenID FROM DiversDagboekMaster WHERE DiversDagboekMasterID = ?"), {masterID})
                      .toLong();
        const QDate m = monthOf(c);
        if (!m.isValid()) {
            r.meldingen.push_back({QStringLiteral("Onvoldoende gegevens om verrichting op te verwijderen"), kOpslaan, Icon::Information});
            return r;
        }
        const engine::MonthCheck mc = engine::CheckBoekmaand(ctx, m, true);
        if (!mc.ok()) {
            r.meldingen.push_back(monthRefusal(mc));
            return r;
        }
    }
    // No callback counts as no. The connection above has already ended, so it is not held while
    // the user decides.
    if (!confirm || !confirm())
        return r;

    // The journal's row, as its saves take it: a delete of the entry on another workstation
    // that went first is seen gone below, its lines never taken back twice.
    engine::PostingSession s(ctx, engine::SerialisingRow{QStringLiteral("Dagboeken"), QStringLiteral("DagboekenID"), journal});
    db::Connection& c = s.connection();
    // Read again under the write lock: a month blocked since the question still refuses.
    if (const std::optional<Melding> g = gone(c)) {
        r.meldingen.push_back(*g);
        return r;
    }
    // The month is read again as well, since the entry may have been moved to another one in the
    // meantime.
    const engine::MonthCheck mc = engine::CheckBoekmaand(ctx, monthOf(c), true);
    if (!mc.ok()) {
        r.meldingen.push_back(monthRefusal(mc));
        return r;
    }
    if (const std::optional<QString> closed = s.periodRefusal(mc.boekmaandenID, true)) {
        r.meldingen.push_back({*closed, kOpslaan, Icon::Critical});
        return r;
    }
    const db::Recordset stored = Rs(c, masterID);
    // There are no new lines, so only the documents and parties of the stored ones are locked.
    lockLines(s, &stored, {});
    const SuspenseDocs suspense = UndoDetailRecords(s, stored, ids);
    s.step(steps::Verwijderen);
    // Follows the undo, which still needs the detail rows, and removes them before the master they
    // refer to.
    c.execute(QStringLiteral("DELETE FROM DiversDagboekDetail WHERE DiversDagboekMasterID = ?"), {masterID});
    c.execute(QStringLiteral("DELETE FROM DiversDagboekMaster WHERE DiversDagboekMasterID = ?"), {masterID});
    // With the detail rows gone, the documents are judged without this entry's payments. The
    // suspense documents left unpaid are then removed.
    engine::RefreshDocuments(s, suspense.documenten, suspenseTest(ids));
    UndoWachtrekening(s, suspense);
    s.commit();
    // The outcome for a completed delete is Saved as well; a refused or unconfirmed one returns
    // before this line.
    r.outcome = Outcome::Saved;
    return r;
}

} // namespace misc
