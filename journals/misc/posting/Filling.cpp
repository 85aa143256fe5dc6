/*
 * Appends or copies journal lines from data that is already there, working on a line set the
 * caller holds or receives. Tegenboeken() turns ticked documents into payment lines,
 * AddOpeningLines() turns balances into general-account lines, and CopyLines() turns a stored
 * entry into new lines. None of them stores the result here. An empty stored line id marks a line
 * as new: CopyLines() clears it, and Tegenboeken() relies on it to find amounts not yet among the
 * payments.
 */
#include "journals/misc/posting/Filling.h"

#include "core/Money.h"
#include "journals/misc/posting/Lines.h"
#include "platform/db/Connection.h"

namespace misc {

namespace {

core::Money money(double x, int decimals)
{
    // Half to even: at 2 decimals 0.125 becomes 0.12 and 0.375 becomes 0.38.
    return core::Money::fromDouble(x, decimals, core::RoundPolicy::HalfEven);
}

db::Value at(const QVector<db::Value>& row, int col)
{
    // A row shorter than expected reads as empty values instead of being indexed past its end.
    return col < row.size() ? row[col] : db::Value();
}

void partyFields(db::Recordset& lines, bool klant, const PartyPanel& p, const QString& datum)
{
    // A blank date leaves the field as addNew() made it. The caller must have started the line
    // already and must call update() afterwards.
    if (!datum.trimmed().isEmpty())
        lines.setValue(f::Datum, db::Value(datum.trimmed()));
    lines.setValue(f::Categorie, klant ? "K" : "L");
    lines.setValue(f::ID, db::Value(p.id));
    lines.setValue(f::Nr, p.nr);
    lines.setValue(f::Naam, p.naam.left(50));
    lines.setValue(f::Naam2, p.naam2.left(50));
    lines.setValue(f::Adres, p.adres.left(50));
    lines.setValue(f::Woonplaats, p.woonplaats.left(50));
}

// The side of an amount paid: a payment of a customer credits it, of a supplier debits it.
void putSide(db::Recordset& lines, double amount, int decimals)
{
    const core::Money m = money(amount, decimals);
    // Only one side is filled, with a positive amount: 25 gives Credit 25, -25 gives Debet 25.
    // Zero goes to Credit.
    if (amount >= 0)
        lines.setValue(f::Credit, m.toDouble());
    else
        lines.setValue(f::Debet, (-m).toDouble());
}

} // namespace

OpenItemsDialog& openItemsDialog()
{
    // One shared object, handed out by reference so that it can be assigned. Until then it is an
    // empty function, and calling that throws, so test it first.
    static OpenItemsDialog d;
    return d;
}

bool Tegenboeken(db::Recordset& lines, bool klant, const PartyPanel& party, const QString& datum,
                 const OpenItemsResult& dialog, int decimals)
{
    if (!dialog.kies)
        return false;
    const int docField = klant ? f::VerkoopboekMasterID : f::InkoopboekMasterID;
    for (const int b : dialog.ticked) {
        // Positions count from 1; one outside the listed rows is skipped.
        if (b < 1 || b > dialog.rows.size())
            continue;
        const QVector<db::Value>& row = dialog.rows[b - 1];
        const qint32 doc = qint32(amountOf(at(row, 7)));
        // Lines of this entry not stored yet are not among the dialog's payments.
        double pending = 0;
        for (const db::Bookmark bm : lines.bookmarks()) {
            // Only lines of the same document without a stored id count. Lines added earlier in
            // this loop are included.
            if (qint32(amountOf(lines.valueAt(bm, docField))) != doc || !emptyOrNull(lines.valueAt(bm, f::DiversDagboekDetailID)))
                continue;
            const double d = amountOf(lines.valueAt(bm, f::Debet));
            const double c = amountOf(lines.valueAt(bm, f::Credit));
            pending += klant ? c - d : d - c;
        }
        // For a customer with Bedrag 100, Betaald 30 and an unsaved credit of 20, 50 is still
        // open.
        double open = amountOf(at(row, 3)) - amountOf(at(row, 4)) - pending;
        double paid = open;
        bool stays = false;
        // A filled Te_betalen replaces the open amount. Paying 40 of 50 leaves the document marked
        // open; paying 50 does not. Both are rounded before comparing, so a tiny fraction does not
        // keep it open.
        if (!emptyOrNull(at(row, 5))) {
            paid = amountOf(at(row, 5));
            stays = money(paid, decimals) != money(open, decimals);
        }
        lines.addNew();
        partyFields(lines, klant, party, datum);
        if (!emptyOrNull(at(row, 0)))
            lines.setValue(f::Soort, at(row, 0).toString());
        if (!emptyOrNull(at(row, 1)))
            lines.setValue(f::Factuurnr, at(row, 1).toString());
        lines.setValue(f::FactuurBedrag, amountOf(at(row, 3)));
        // The sign is turned for a supplier, so a payment of 50 reaches putSide() as -50 and lands
        // in Debet.
        putSide(lines, klant ? paid : -paid, decimals);
        lines.setValue(docField, db::Value(doc));
        lines.setValue(f::Openstaand, stays);
        lines.update();
    }
    if (dialog.wachtrekening) {
        // Taken after the loop, so the difference includes the payment lines just added. Its own
        // sign chooses the side, for customer and supplier alike.
        const core::Money verschil = TotalDetail(lines, decimals).verschil();
        lines.addNew();
        partyFields(lines, klant, party, datum);
        putSide(lines, verschil.toDouble(), decimals);
        lines.setValue(f::Openstaand, true);
        lines.update();
    }
    DeleteNullRecords(lines);
    return true;
}

void AddOpeningLines(db::Recordset& lines, const QVector<BeginBalansRij>& rows, int boekjaar, int decimals)
{
    for (const BeginBalansRij& r : rows) {
        // Rounding comes before the zero test, so a balance of 0.004 at 2 decimals gives no line.
        // A balance of -120 becomes Credit 120.
        const core::Money saldo = money(amountOf(r.Saldo), decimals);
        if (saldo.isZero())
            continue;
        lines.addNew();
        lines.setValue(f::Categorie, "R");
        lines.setValue(f::ID, r.RekeningenID);
        lines.setValue(f::Nr, r.Rekeningnr);
        lines.setValue(f::Naam, r.Omschrijving.left(50));
        if (saldo.isNegative())
            lines.setValue(f::Credit, (-saldo).toDouble());
        else
            lines.setValue(f::Debet, saldo.toDouble());
        lines.setValue(f::Info, QStringLiteral("Beginbalans %1").arg(boekjaar));
        lines.update();
    }
}

db::Recordset CopyLines(db::Connection& c, qint32 masterID, bool withAmounts)
{
    db::Recordset rs = Rs(c, masterID);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rs.setValue(f::DiversDagboekDetailID, db::Value());
        if (!withAmounts) {
            // Null, not 0, so the amounts are empty; the other fields, document links included,
            // stay as copied.
            rs.setValue(f::Debet, db::Value::null());
            rs.setValue(f::Credit, db::Value::null());
        }
        rs.update();
    }
    // The loop ends past the last line, so the cursor is put back for the caller.
    if (rs.recordCount() > 0)
        rs.moveFirst();
    return rs;
}

} // namespace misc
