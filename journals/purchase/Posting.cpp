/*
 * Stores, deletes and reads back a purchase document: its InkoopboekMaster row, its
 * InkoopboekDetail lines and the Investeringen rows of its class-2 lines. SaveDocument does its
 * first checks outside the posting, then does all writing in one PostingSession: master row,
 * number check, lines, investments, supplier balance, extra steps, commit. Later steps use keys
 * that earlier ones produce, so the order is fixed. Each refusal puts its message in the result
 * and returns before the commit. Deletion goes through the shared invoice code, with the extra
 * steps hooked in.
 */
#include "journals/purchase/Posting.h"

#include "core/Money.h"
#include "journals/purchase/Consistency.h"
#include "journals/sales/InvoicePosting.h"
#include "platform/db/Connection.h"

#include <QSet>
#include <optional>

namespace purchase {

namespace {

core::Money money(double x, int decimals)
{
    return core::Money::fromDouble(x, decimals, core::RoundPolicy::HalfEven);
}

// No value is stored as NULL; a 0 stays 0, so a caller that means "none" by 0 must test for it
// first.
db::Value optional(const std::optional<qint32>& v)
{
    return v ? db::Value(qint64(*v)) : db::Value::null();
}

// The reverse of optional: NULL or empty gives no value, while a stored 0 comes back as 0.
std::optional<qint32> optionalLong(const db::Value& v)
{
    if (v.isNullOrEmpty())
        return std::nullopt;
    return qint32(v.toLong());
}

// Runs the steps in the order given, inside the caller's session, so what they write through it
// belongs to the same commit. The step name is set even when a step has no function to run.
void runExtra(engine::PostingSession& s, const QVector<PostingStep>& extra, qint32 id)
{
    for (const PostingStep& p : extra) {
        s.step(p.name.constData());
        if (p.run)
            p.run(s, id);
    }
}

// The lines: rewritten in place by their key, new ones added, the ones the user removed
// deleted (their investments go with them). Returns the stored key of each line.
QVector<qint32> writeLines(db::Connection& c, qint32 id, const QVector<InkoopLijn>& lijnen, int dec)
{
    QSet<qint32> stored;
    for (db::Recordset rs = c.query(QStringLiteral("SELECT InkoopboekDetailID FROM InkoopboekDetail WHERE InkoopboekMasterID = ?"),
                                    {id});
         !rs.eof(); rs.moveNext())
        stored.insert(qint32(rs.value(0).toLong()));
    QVector<qint32> keys;
    // Each line must have its account id and amount by now: both are read below without a test.
    for (const InkoopLijn& l : lijnen) {
        const bool aantal = l.aantal.has_value();
        // A cost centre is stored just for accounts that take one; on another account it is
        // dropped, even if the line still carries it.
        const db::Value kostenplaats = sales::CostCentreAccount(l.rekeningnr) ? optional(l.kostenplaatsenID) : db::Value::null();
        // A unit means something only beside a quantity, so without one it is stored as NULL. Id 0
        // also counts as no unit.
        const db::Value eenheid = aantal && l.eenhedenID && *l.eenhedenID != 0 ? optional(l.eenhedenID) : db::Value::null();
        sales::HoldLineCodes(c, QStringLiteral("BTWvoetenPerCode_Inkoop"), optional(l.btwvoetenPerCodeID), kostenplaats, eenheid);
        // In the column order both statements share. The INSERT puts the document id in front, the
        // UPDATE adds the line key at the end.
        const db::Params values{*l.rekeningenID,
                                optional(l.btwvoetenPerCodeID),
                                money(*l.bedrag, dec).toDouble(),
                                l.info ? db::Value(*l.info) : db::Value::null(),
                                kostenplaats,
                                aantal ? db::Value(*l.aantal) : db::Value::null(),
                                eenheid};
        // A key is reused only if this document has it and no earlier line took it; otherwise the
        // line gets a row of its own. With 11 and 12 stored and lines keyed 12, 12 and none, the
        // first updates 12, the other two are inserted, and 11 is deleted below. Without the last
        // test the second line would overwrite the first.
        if (l.inkoopboekDetailID && stored.contains(*l.inkoopboekDetailID) && !keys.contains(*l.inkoopboekDetailID)) {
            db::Params p = values;
            p << *l.inkoopboekDetailID;
            c.execute(QStringLiteral("UPDATE InkoopboekDetail SET RekeningenID = ?, BTWvoetenPerCode_InkoopID = ?, Bedrag = ?, "
                                     "Info = ?, KostenplaatsenID = ?, Aantal = ?, ArtikelsEenhedenID = ? "
                                     "WHERE InkoopboekDetailID = ?"),
                      p);
            // Each line adds exactly one key, so keys[i] belongs to lijnen[i]; writeInvestments
            // relies on this.
            keys << *l.inkoopboekDetailID;
        } else {
            db::Params p{id};
            p += values;
            c.execute(QStringLiteral("INSERT INTO InkoopboekDetail (InkoopboekMasterID, RekeningenID, BTWvoetenPerCode_InkoopID, "
                                     "Bedrag, Info, KostenplaatsenID, Aantal, ArtikelsEenhedenID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      p);
            keys << qint32(c.lastInsertId());
        }
    }
    // What was stored but not taken over by a line is what the user removed.
    for (const qint32 k : stored)
        if (!keys.contains(k))
            c.execute(QStringLiteral("DELETE FROM InkoopboekDetail WHERE InkoopboekDetailID = ?"), {k});
    return keys;
}

// One investment per class-2 line, kept by its line key; a line moved off class 2 loses it.
void writeInvestments(engine::PostingSession& s, qint32 id, const QVector<InkoopLijn>& lijnen, const QVector<qint32>& keys)
{
    db::Connection& c = s.connection();
    const int t = s.dialect().trueValue();
    for (int i = 0; i < lijnen.size(); ++i) {
        const InkoopLijn& l = lijnen[i];
        const qint32 key = keys[i];
        // Looked up by the line's key and not by the investeringenID in the line, so the database
        // decides between insert and update.
        const db::Value existing = c.scalar(QStringLiteral("SELECT InvesteringenID FROM Investeringen WHERE InkoopboekDetailID = ?"),
                                            {key});
        if (!l.isInvestment()) {
            if (!existing.isNullOrEmpty())
                c.execute(QStringLiteral("DELETE FROM Investeringen WHERE InkoopboekDetailID = ?"), {key});
            continue;
        }
        // The eight columns both statements share; the ninth parameter is the line key for the
        // INSERT and the investment's own id for the UPDATE. The description is cut to 50
        // characters, a missing method becomes 0 and a missing pro rata false. The purchase year
        // is the session's year, written again at each save.
        const db::Params values{id,
                                *l.rekeningenID,
                                l.investeringOmschrijving ? db::Value(l.investeringOmschrijving->left(50)) : db::Value::null(),
                                money(*l.bedrag, s.decimals()).toDouble(),
                                s.context().boekjaar,
                                l.methode.value_or(0),
                                optional(l.aantalJaar),
                                l.proRata.value_or(false) ? t : 0};
        if (existing.isNullOrEmpty()) {
            db::Params p = values;
            p << key;
            c.execute(QStringLiteral("INSERT INTO Investeringen (InkoopboekMasterID, RekeningenID, Omschrijving, Aanschafwaarde, "
                                     "Aanschafboekjaar, Methode, AantalJaar, ProRata, InkoopboekDetailID) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      p);
        } else {
            db::Params p = values;
            p << existing;
            c.execute(QStringLiteral("UPDATE Investeringen SET InkoopboekMasterID = ?, RekeningenID = ?, Omschrijving = ?, "
                                     "Aanschafwaarde = ?, Aanschafboekjaar = ?, Methode = ?, AantalJaar = ?, ProRata = ? "
                                     "WHERE InvesteringenID = ?"),
                      p);
        }
    }
}

} // namespace

QDate ReadBoekmaand(const QString& text)
{
    return sales::ReadBoekmaand(text);
}

// The outcome is set to Saved only after the commit, and the document's key, new or existing,
// comes back in r.inkoopboekMasterID. On a refusal r.meldingen says why, and r.focusLijnen is
// there for CheckDocument to fill.
SaveResult SaveDocument(const engine::DossierContext& ctx, InkoopDocument& doc, const DocumentTypes& types,
                        const QVector<PostingStep>& extra)
{
    SaveResult r;
    {
        // The connection lives in this block alone and is closed before the posting session opens
        // its own. The second check runs only when the first finds nothing, so at most one message
        // comes from here.
        db::Connection c(ctx.connectionString);
        std::optional<Melding> m = CheckConsistency(c, doc.lijnen);
        if (!m)
            m = CheckConsistency2(c, doc.lijnen);
        if (m) {
            r.meldingen.push_back(*m);
            return r;
        }
    }
    const sales::InvoiceJournal& journal = sales::PurchaseJournal();
    const std::optional<sales::CheckedHeader> h = sales::CheckDocument(
        ctx, journal, {doc.boekmaand, doc.factuurnr, doc.bedrag, doc.leveranciersID, doc.datum, doc.vervaldag, doc.soort}, doc.lijnen,
        sales::DifferenceText::Plain, r.meldingen, r.focusLijnen);
    // CheckDocument has already added its messages. Past this point the number, supplier and total
    // are read without another test.
    if (!h)
        return r;
    const QDate maand = h->maand;
    const engine::MonthCheck& month = h->month;
    const std::optional<qint32> nr = h->nr;
    const std::optional<qint32> leverancier = h->party;
    const QDate datum = h->datum, vervaldag = h->vervaldag;
    const QString soort = h->soort;
    const int dec = ctx.decimals;
    const core::Money bedrag = money(*h->totaal, dec);

    engine::PostingSession s(ctx, sales::JournalLock(doc.dagboekenID));
    db::Connection& c = s.connection();
    const int t = s.dialect().trueValue();
    // Tested on the posting session, not on the earlier connection, so the check and the writes
    // belong to one unit of work.
    if (const std::optional<Melding> closed = sales::PeriodRefusal(s, month.boekmaandenID, QStringLiteral("Opslaan"))) {
        r.meldingen.push_back(*closed);
        return r;
    }

    if (doc.nieuw)
        sales::HoldParty(s, journal, *leverancier, doc.leverancierRefnr);
    // Read before WriteMaster overwrites the row: the refusals below, the open state and the
    // balance all need the document as it was. It stays empty for a new document, which is how the
    // shared functions can tell the two cases apart.
    std::optional<sales::StoredDocument> stored;
    if (!doc.nieuw) {
        stored = sales::ReadStoredDocument(s, journal, doc.inkoopboekMasterID, *leverancier, doc.leverancierRefnr);
        if (const std::optional<Melding> m = sales::StoredMonthRefusal(s, *stored, maand)) {
            r.meldingen.push_back(*m);
            return r;
        }
        if (const std::optional<Melding> m = sales::PartyChangeRefusal(c, journal, *stored, *leverancier)) {
            r.meldingen.push_back(*m);
            return r;
        }
    }
    // Needs both the new amount and the stored document, so it comes after the read and before the
    // columns are put together.
    const bool open = sales::OpenAfterSave(s, journal, bedrag, stored);

    s.step(steps::Master);
    // The month stored is the one the field shows, whatever id was kept beside it.
    sales::MasterColumns columns{{"DagboekenID", doc.dagboekenID},
                                 {"BoekmaandenID", month.boekmaandenID},
                                 {"Factuurnr", *nr},
                                 {"LeveranciersID", *leverancier},
                                 {"Info", doc.info},
                                 {"Datum", db::Value(datum)},
                                 {"Vervaldag", db::Value(vervaldag)},
                                 {"Bedrag", bedrag.toDouble()},
                                 {"Soort", soort},
                                 {"DocumentTypesID", soort == QLatin1String("F") ? types.factuur : types.creditnota},
                                 {"Openstaand", open ? t : 0}};
    // Set when the document is created only; saving it again leaves the stored status alone.
    if (doc.nieuw)
        columns.push_back({"StatusOverschrijving", 0});
    const qint32 id = sales::WriteMaster(c, journal, doc.nieuw, doc.inkoopboekMasterID, columns);

    // Comes after the master row is written because it needs the document's id, which a new
    // document does not have earlier. A refusal here returns before the commit.
    if (const std::optional<Melding> m = sales::NumberingRefusal(s, journal, doc.dagboekenID, maand, *nr, id, doc.genomenFactuurnr)) {
        r.meldingen.push_back(*m);
        return r;
    }

    s.step(steps::Lijnen);
    // The lines need the document id from WriteMaster, and the investments need the line keys
    // returned here.
    const QVector<qint32> keys = writeLines(c, id, doc.lijnen, dec);
    s.step(steps::Investeringen);
    writeInvestments(s, id, doc.lijnen, keys);

    // Given the old document as well as the new amount; with an empty `stored` there is no earlier
    // amount to take into account.
    sales::MoveBalance(s, journal, stored, *leverancier, bedrag);
    // After all the document's own writes, so an extra step finds the rows in place, and before
    // the commit, so its changes are stored together with them.
    runExtra(s, extra, id);
    s.commit();
    r.outcome = Outcome::Saved;
    r.inkoopboekMasterID = id;
    return r;
}

DeleteResult DeleteDocument(const engine::DossierContext& ctx, qint32 id, const std::function<bool()>& confirm,
                            const QVector<PostingStep>& extra)
{
    sales::DeleteSteps own;
    // The extra steps are hooked in as beforeDelete, so they get the document id before its rows
    // go; in a save they come last. Capturing `extra` by reference holds because the deletion
    // finishes before this function returns.
    own.beforeDelete = [&extra](engine::PostingSession& s, qint32 doc) { runExtra(s, extra, doc); };
    return sales::DeleteInvoiceDocument(ctx, sales::PurchaseJournal(), id, confirm, own);
}

QString DeleteQuestion(const engine::DossierContext& ctx, qint32 id)
{
    // A connection of its own for this one read, closed on return.
    db::Connection c(ctx.connectionString);
    return sales::InvoiceDeleteQuestion(c, sales::PurchaseJournal(), id, ctx.decimals);
}

// Reads the lines in key order, so they come back in the order they were first stored. The account
// is an INNER JOIN: a line without a matching account is not returned. VAT, cost centre, unit and
// investment are LEFT JOINs, so a line lacking them still appears. The join on Investeringen
// counts on one investment per line, as writeInvestments keeps it; a second would return the line
// twice.
QVector<InkoopLijn> LoadLines(db::Connection& c, qint32 id)
{
    QVector<InkoopLijn> out;
    // The values are read below by position, 0 to 20; a column added in the middle shifts every
    // index after it.
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT InkoopboekDetail.InkoopboekDetailID, InkoopboekDetail.RekeningenID, Rekeningen.Rekeningnr, Rekeningen.Omschrijving, "
        "InkoopboekDetail.BTWvoetenPerCode_InkoopID, BTWvoetenPerCode_Inkoop.BTWsysteem_InkoopID, BTWsysteem_Inkoop.BTWsysteemCode, "
        "BTWvoetenPerCode_Inkoop.BTWcodes_InkoopID, BTWcodes_Inkoop.BTWcode, InkoopboekDetail.Bedrag, InkoopboekDetail.Info, "
        "InkoopboekDetail.KostenplaatsenID, Kostenplaatsen.KostenplaatsCode, InkoopboekDetail.Aantal, "
        "InkoopboekDetail.ArtikelsEenhedenID, ArtikelsEenheden.Eenheid, Investeringen.InvesteringenID, Investeringen.Omschrijving, "
        "Investeringen.Methode, Investeringen.AantalJaar, Investeringen.ProRata"
        " FROM ((((((InkoopboekDetail INNER JOIN Rekeningen ON InkoopboekDetail.RekeningenID = Rekeningen.RekeningenID)"
        " LEFT JOIN BTWvoetenPerCode_Inkoop ON InkoopboekDetail.BTWvoetenPerCode_InkoopID = BTWvoetenPerCode_Inkoop.BTWvoetenPerCode_InkoopID)"
        " LEFT JOIN BTWsysteem_Inkoop ON BTWvoetenPerCode_Inkoop.BTWsysteem_InkoopID = BTWsysteem_Inkoop.BTWsysteem_InkoopID)"
        " LEFT JOIN BTWcodes_Inkoop ON BTWvoetenPerCode_Inkoop.BTWcodes_InkoopID = BTWcodes_Inkoop.BTWcodes_InkoopID)"
        " LEFT JOIN Kostenplaatsen ON InkoopboekDetail.KostenplaatsenID = Kostenplaatsen.KostenplaatsenID)"
        " LEFT JOIN ArtikelsEenheden ON InkoopboekDetail.ArtikelsEenhedenID = ArtikelsEenheden.ArtikelsEenhedenID)"
        " LEFT JOIN Investeringen ON InkoopboekDetail.InkoopboekDetailID = Investeringen.InkoopboekDetailID"
        " WHERE InkoopboekDetail.InkoopboekMasterID = ? ORDER BY InkoopboekDetail.InkoopboekDetailID"),
        {id});
    // An empty text counts as none, the same as NULL.
    auto text = [](const db::Value& v) { return v.isNullOrEmpty() ? std::nullopt : std::optional<QString>(v.toString()); };
    for (; !rs.eof(); rs.moveNext()) {
        InkoopLijn l;
        l.inkoopboekDetailID = optionalLong(rs.value(0));
        l.rekeningenID = optionalLong(rs.value(1));
        l.rekeningnr = rs.value(2).toString();
        l.omschrijving = text(rs.value(3));
        l.btwvoetenPerCodeID = optionalLong(rs.value(4));
        l.btwsysteemID = optionalLong(rs.value(5));
        l.btwsysteemCode = rs.value(6).toString();
        l.btwcodesID = optionalLong(rs.value(7));
        l.btwcode = rs.value(8).toString();
        // Left without a value on NULL, so a missing amount is not taken for zero.
        if (!rs.value(9).isNullOrEmpty())
            l.bedrag = rs.value(9).toDouble();
        l.info = text(rs.value(10));
        l.kostenplaatsenID = optionalLong(rs.value(11));
        l.kostenplaatsCode = rs.value(12).toString();
        if (!rs.value(13).isNullOrEmpty())
            l.aantal = rs.value(13).toDouble();
        l.eenhedenID = optionalLong(rs.value(14));
        l.eenheid = rs.value(15).toString();
        // This and the four fields after it stay without a value when the line has no investment.
        l.investeringenID = optionalLong(rs.value(16));
        l.investeringOmschrijving = text(rs.value(17));
        l.methode = optionalLong(rs.value(18));
        l.aantalJaar = optionalLong(rs.value(19));
        if (!rs.value(20).isNullOrEmpty())
            l.proRata = rs.value(20).toBool();
        out.push_back(l);
    }
    return out;
}

} // namespace purchase
