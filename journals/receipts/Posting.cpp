/*
 * Turns a day's takings into a sales document and back. TemplateLines or StoredLines supplies the
 * lines, Redate adapts them to another date, and SaveDay checks them and writes master, lines, VAT
 * rest, payment flags and balance in one session. DeleteDay undoes the same tables in a session on
 * the same journal row. The VAT line is not part of a Day: SaveDay derives it from the total and
 * StoredLines drops it again by its account number.
 */
#include "journals/receipts/Posting.h"

#include "core/Amount.h"
#include "core/Journals.h"
#include "core/Money.h"
#include "core/VatRates.h"
#include "core/posting/Ledger.h"
#include "core/posting/Rows.h"
#include "core/posting/Session.h"
#include "platform/db/Connection.h"
#include "platform/ui/Format.h"

namespace receipts {

namespace {

constexpr int kInformation = 1, kExclamation = 3, kCritical = 4;

core::Money money(double v, int decimals) { return core::Money::fromDouble(v, decimals, core::RoundPolicy::HalfEven); }
double rounded(double v, int decimals) { return money(v, decimals).toDouble(); }

// The VAT account number cut or padded to the dossier's account length: 6 gives 451000, 8 gives
// 45100000 and 10 gives 4510000000. SaveDay looks the account up by this number and StoredLines
// recognises the VAT line by it, so both must go through this function.
QString vatAccount(int lengte)
{
    QString nr = QStringLiteral("45100000").left(lengte);
    return nr.leftJustified(lengte, QLatin1Char('0'));
}

// No value means that the text is not a number; SaveDay turns that into its message about the
// amount.
std::optional<double> readAmount(const QString& text)
{
    return ui::parseNumber(text.trimmed());
}

// The stored day and its customer, held before they are read or changed, as every posting does.
void lockDay(engine::PostingSession& s, qint32 id, qint32 klantenID)
{
    engine::PostingRows rows;
    rows.document(engine::Document::Verkoop, id);
    rows.party(engine::Party::Klant, klantenID);
    rows.lock(s);
}

} // namespace

// 121 at 21 % gives 100 and 100 at 6 % gives 94.34. The rate is a percentage, not a fraction.
double NetAmount(double inclusief, double rate, int decimals) { return rounded(inclusief / (1 + rate / 100), decimals); }
double InclusiveAmount(double net, double rate, int decimals) { return rounded((1 + rate / 100) * net, decimals); }

qint32 DayNumber(const QDate& d) { return qint32(QDate(1899, 12, 30).daysTo(d)); }

// The inner joins leave out a template row whose account or code does not exist. Lines come in the
// order in which the template rows were numbered.
QVector<DayLine> TemplateLines(db::Connection& c, const QDate& datum)
{
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT Template_Dagontvangsten.RekeningenID, Rekeningen.Rekeningnr, Rekeningen.Omschrijving, "
        "Template_Dagontvangsten.BTWcodes_VerkoopID, BTWcodes_Verkoop.BTWcode FROM Template_Dagontvangsten INNER JOIN Rekeningen ON "
        "Template_Dagontvangsten.RekeningenID = Rekeningen.RekeningenID INNER JOIN BTWcodes_Verkoop ON "
        "Template_Dagontvangsten.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID ORDER BY "
        "Template_Dagontvangsten.Template_DagontvangstenID"));
    QVector<DayLine> out;
    for (; !rs.eof(); rs.moveNext()) {
        DayLine l;
        l.rekeningenID = qint32(rs.value(0).toLong());
        l.rekeningnr = rs.value(1).toString();
        l.omschrijving = rs.value(2).toString();
        l.btwcodes_VerkoopID = qint32(rs.value(3).toLong());
        l.btwcode = rs.value(4).toString();
        out.push_back(l);
    }
    for (DayLine& l : out)
        if (const auto row = core::GetBTWvoet_Verkoop(c, datum, l.btwcodes_VerkoopID)) {
            l.rateRowID = row->id;
            l.rate = row->rate;
        } else {
            // Only the shown code text is cleared. The code's key stays, so Redate can look the
            // code up again for another date, and the empty rateRowID makes SaveDay refuse an
            // amount on the line.
            l.btwcode.clear();
        }
    return out;
}

// The left joins keep a line that was stored without a rate row; an inner join would lose it.
QVector<DayLine> StoredLines(db::Connection& c, qint32 masterID, int lengteRekeningnr, int decimals)
{
    db::Recordset rs = c.query(QStringLiteral(
        "SELECT VerkoopboekDetail.RekeningenID, Rekeningen.Rekeningnr, Rekeningen.Omschrijving, BTWvoetenPerCode_Verkoop.BTWcodes_VerkoopID, "
        "BTWcodes_Verkoop.BTWcode, VerkoopboekDetail.BTWvoetenPerCode_VerkoopID, BTWvoeten.BTWvoet, VerkoopboekDetail.Bedrag "
        "FROM VerkoopboekDetail LEFT JOIN Rekeningen ON VerkoopboekDetail.RekeningenID = Rekeningen.RekeningenID "
        "LEFT JOIN BTWvoetenPerCode_Verkoop ON VerkoopboekDetail.BTWvoetenPerCode_VerkoopID = BTWvoetenPerCode_Verkoop.BTWvoetenPerCode_VerkoopID "
        "LEFT JOIN BTWcodes_Verkoop ON BTWvoetenPerCode_Verkoop.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID "
        "LEFT JOIN BTWvoeten ON BTWvoetenPerCode_Verkoop.BTWvoetenID = BTWvoeten.BTWvoetenID "
        "WHERE VerkoopboekDetail.VerkoopboekMasterID = ? ORDER BY VerkoopboekDetail.VerkoopboekDetailID"),
                               {masterID});
    const QString vat = vatAccount(lengteRekeningnr);
    QVector<DayLine> out;
    for (; !rs.eof(); rs.moveNext()) {
        // The test is on the whole account number, so with length 6 a line on 451500 stays a
        // revenue line while 451000 is skipped.
        if (rs.value(1).toString() == vat)
            continue;
        DayLine l;
        l.rekeningenID = qint32(rs.value(0).toLong());
        l.rekeningnr = rs.value(1).toString();
        l.omschrijving = rs.value(2).toString();
        l.btwcodes_VerkoopID = qint32(rs.value(3).toLong());
        l.btwcode = rs.value(4).toString();
        l.bedrag = rs.value(7).toDouble();
        // Without a rate row there is nothing to rebuild the amount from, so inclusief stays empty
        // and only the net amount is filled.
        if (!rs.value(5).isNullOrEmpty()) {
            l.rateRowID = qint32(rs.value(5).toLong());
            l.rate = rs.value(6).toDouble();
            l.inclusief = InclusiveAmount(*l.bedrag, l.rate, decimals);
        }
        out.push_back(l);
    }
    return out;
}

// The typed amount including VAT is the fixed point and the net amount follows the rate. If a code
// goes from 6 % to 21 %, a typed 121 changes from 114.15 net to 100 net.
void Redate(db::Connection& c, QVector<DayLine>& lines, const QDate& datum, int decimals)
{
    for (DayLine& l : lines) {
        if (l.btwcodes_VerkoopID == 0)
            continue;
        const auto row = core::GetBTWvoet_Verkoop(c, datum, l.btwcodes_VerkoopID);
        // The typed amount is kept although the net amount goes. SaveDay then refuses the line if
        // that amount is not zero, and a later Redate to a date with a rate can compute it again.
        if (!row) {
            l.rateRowID.reset();
            l.rate = 0;
            l.bedrag.reset();
            continue;
        }
        l.rateRowID = row->id;
        l.rate = row->rate;
        if (l.inclusief)
            l.bedrag = NetAmount(*l.inclusief, l.rate, decimals);
    }
}

// Both lookups throw before anything is posted, so a caller that gets a Journal has a journal and
// a customer key. Of several journals with the code, the lowest key is asked for first.
Journal FindJournal(db::Connection& c)
{
    Journal j;
    const db::Value ddo = c.scalar(QStringLiteral("SELECT DagboekenID FROM Dagboeken WHERE Code = 'DDO' ORDER BY DagboekenID"));
    if (ddo.isNullOrEmpty())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Er is geen dagboek DDO"));
    j.dagboekenID = qint32(ddo.toLong());
    const db::Value klant =
        c.scalar(QStringLiteral("SELECT KlantenID_Dagontvangsten FROM ParametersBoekhouding WHERE ParametersBoekhoudingID = 1"));
    if (klant.isNullOrEmpty())
        throw db::Error(db::err::RowNotFound,
                        QStringLiteral("Klant(nr) dagontvangsten nog niet gedefinieerd (zie: Globale instellingen)"));
    j.klantenID = qint32(klant.toLong());
    j.documentTypesID_F = qint32(c.scalar(QStringLiteral("SELECT DocumentTypesID FROM DocumentTypes WHERE Code = 'F'")).toLong());
    return j;
}

// The checks run from the cheapest to those that need the database session. Up to the difference
// check they work on the arguments alone; the period and the VAT account are checked inside the
// session but before its first write, so a refusal leaves nothing to undo.
SaveResult SaveDay(const engine::DossierContext& ctx, const Journal& j, const Day& day)
{
    SaveResult r;
    const int dec = ctx.decimals;
    const QString opslaan = QStringLiteral("Opslaan");
    if (ctx.boekjaarAfgesloten) {
        r.messages.push_back({QStringLiteral("Het huidig boekjaar is reeds afgesloten"), opslaan, kCritical});
        return r;
    }
    if (!day.boekmaand.isValid()) {
        r.messages.push_back({QStringLiteral("Onvoldoende gegevens om verrichting op te slaan"), opslaan, kInformation});
        r.field = SaveResult::Field::Date;
        return r;
    }
    const engine::MonthCheck month = engine::CheckBoekmaand(ctx, day.boekmaand, true);
    if (!month.ok()) {
        r.messages.push_back({month.message(), month.title(), kCritical});
        return r;
    }
    // The amount and the date are checked together, so the user gets both messages at once; the
    // other checks return at the first refusal.
    const std::optional<double> total = readAmount(day.bedrag);
    if (!total)
        r.messages.push_back({QStringLiteral("Bedrag: niet leeg en numerisch"), opslaan, kInformation});
    if (!day.datum.isValid())
        r.messages.push_back({QStringLiteral("Datum: geen datumveld"), opslaan, kInformation});
    if (!r.messages.isEmpty())
        return r;
    if (day.lines.isEmpty()) {
        r.messages.push_back({QStringLiteral("Definieer eerst de tegenboekingen via Parameters !"), QStringLiteral("Dagontvangsten"),
                              kExclamation});
        return r;
    }
    double sumIncl = 0, sumNet = 0;
    QVector<double> nets;
    for (const DayLine& l : day.lines) {
        if (l.rekeningenID == 0) {
            r.messages.push_back({QStringLiteral("Niet gedefinieerd"), QStringLiteral("Rekeningnummer"), kInformation});
            return r;
        }
        // A line with an amount but no rate on the day cannot be split.
        if (!l.rateRowID && l.inclusief.value_or(0) != 0) {
            r.messages.push_back({QStringLiteral("Geen BTW-tarief geldig op %1 voor rekening %2").arg(ui::formatDate(day.datum), l.rekeningnr),
                                  opslaan, kInformation});
            return r;
        }
        // A net amount already on the line wins over a new calculation, and a line without amounts
        // counts as 0. One net is pushed per line, because the insert loop pairs nets[i] with
        // day.lines[i].
        const double net = l.bedrag ? *l.bedrag : (l.inclusief ? NetAmount(*l.inclusief, l.rate, dec) : 0.0);
        nets.push_back(net);
        sumIncl += l.inclusief.value_or(0);
        sumNet += net;
    }
    // Both sides are rounded first, since a sum of doubles may differ in its last digits. The
    // message shows total minus lines: 60 against lines of 50 reports 10,00.
    if (rounded(*total, dec) != rounded(sumIncl, dec)) {
        r.messages.push_back({QStringLiteral("Er is nog een verschil van:") + ui::formatNumber(rounded(*total - sumIncl, dec), dec),
                              QStringLiteral("Tegenboeking"), kInformation});
        r.field = SaveResult::Field::Lines;
        return r;
    }

    engine::PostingSession s(ctx, engine::SerialisingRow{QStringLiteral("Dagboeken"), QStringLiteral("DagboekenID"), j.dagboekenID});
    db::Connection& c = s.connection();
    // The month check above used the context as it was read earlier. This one runs inside the
    // session and catches a year or month that another workstation has closed since.
    if (const std::optional<QString> closed = s.periodRefusal(month.boekmaandenID, true)) {
        r.messages.push_back({*closed, opslaan, kCritical});
        return r;
    }
    const bool needsVat = *total != sumNet;
    db::Value vatID;
    // A day entirely at 0 % has nets equal to its total and needs no VAT account. Otherwise a
    // missing account is refused here, before the master is written.
    if (needsVat) {
        vatID = c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ?"), {vatAccount(ctx.lengteRekeningnr)});
        if (vatID.isNullOrEmpty()) {
            r.messages.push_back({QStringLiteral("Niet gedefinieerd"), QStringLiteral("Rekeningnummer"), kCritical});
            return r;
        }
    }
    const core::Money newTotal = money(*total, dec);
    core::Money oldTotal = core::Money::zero(dec);
    bool open = true;
    qint32 id = day.verkoopboekMasterID;
    // The values are bound by position: the INSERT and the UPDATE below both name these eight
    // columns first and in this order, followed by Openstaand and AangiftePeriode. Factuurnr is
    // the day number, so two entries of one date share it.
    const db::Params columns{j.dagboekenID, month.boekmaandenID, DayNumber(day.datum), j.klantenID, db::Value(day.datum),
                             newTotal.toDouble(), QStringLiteral("F"), j.documentTypesID_F};
    if (id == 0) {
        db::Params p = columns;
        p << c.dialect().trueValue() << db::Value(day.boekmaand);
        id = qint32(c.insertReturningKey(
            QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, Bedrag, Soort, "
                           "DocumentTypesID, Openstaand, AangiftePeriode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            p, QStringLiteral("VerkoopboekMasterID")));
    } else {
        // The lock comes before the old amount is read, because the balance is corrected by the
        // difference from that amount.
        lockDay(s, id, j.klantenID);
        const db::Value stored = c.scalar(QStringLiteral("SELECT Bedrag FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {id});
        if (stored.isEmpty())
            throw db::Error(db::err::RowNotFound, QStringLiteral("Deze dagontvangst bestaat niet meer"));
        oldTotal = money(stored.toDouble(), dec);
        // Raising a day of 1000 that was paid with 1000 to 1200 opens it again; going back to 1000
        // closes it.
        open = engine::StaysOpen(engine::Document::Verkoop, newTotal, engine::Paid(s, engine::Document::Verkoop, id));
        db::Params p = columns;
        p << (open ? c.dialect().trueValue() : 0) << db::Value(day.boekmaand) << id;
        c.execute(QStringLiteral("UPDATE VerkoopboekMaster SET DagboekenID = ?, BoekmaandenID = ?, Factuurnr = ?, KlantenID = ?, Datum = ?, "
                                 "Bedrag = ?, Soort = ?, DocumentTypesID = ?, Openstaand = ?, AangiftePeriode = ? WHERE VerkoopboekMasterID = ?"),
                  p);
        // The lines are replaced as a whole, the VAT line included, and written again below.
        c.execute(QStringLiteral("DELETE FROM VerkoopboekDetail WHERE VerkoopboekMasterID = ?"), {id});
    }
    s.step(steps::Master);
    for (int i = 0; i < day.lines.size(); ++i) {
        const DayLine& l = day.lines[i];
        c.execute(QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, BTWvoetenPerCode_VerkoopID, Bedrag) "
                                 "VALUES (?, ?, ?, ?)"),
                  {id, l.rekeningenID, l.rateRowID ? db::Value(*l.rateRowID) : db::Value::null(), rounded(nets[i], dec)});
    }
    s.step(steps::Lines);
    // The VAT line takes the rest of the total, so rounding differences end up here and the lines
    // add up to the total. Three lines of 1.00 at 21 % give nets of 0.83 each, 2.49 together, and
    // a VAT line of 0.51.
    if (needsVat)
        c.execute(QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, BTWvoetenPerCode_VerkoopID, Bedrag) "
                                 "VALUES (?, ?, NULL, ?)"),
                  {id, vatID, rounded(*total - sumNet, dec)});
    s.step(steps::VatLine);
    // Tests the key of the incoming day, not id, which is filled by now for a new day too. A new
    // day has no payment lines to update.
    if (day.verkoopboekMasterID != 0)
        c.execute(QStringLiteral("UPDATE FinancieelDetail SET Openstaand = ? WHERE VerkoopboekMasterID = ?"),
                  {open ? c.dialect().trueValue() : 0, id});
    s.step(steps::Payments);
    // Only the difference goes to the balance: 1000 changed to 1200 adds 200. For a new day
    // oldTotal is zero and the whole total is added.
    engine::AddToSaldo(s, engine::Party::Klant, j.klantenID, newTotal - oldTotal);
    s.commit();
    r.saved = true;
    r.verkoopboekMasterID = id;
    return r;
}

// The count includes the VAT line, so a day with one revenue line and VAT reports two lines. A day
// that is gone yields only the closing question; DeleteDay then reports that it no longer exists.
QString DeleteQuestion(db::Connection& c, qint32 id, int decimals)
{
    const QString doorgaan = QStringLiteral("Doorgaan (Uitvoeren)");
    db::Recordset rs = c.query(QStringLiteral("SELECT Datum, Bedrag FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {id});
    if (rs.eof())
        return doorgaan;
    const qint64 n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM VerkoopboekDetail WHERE VerkoopboekMasterID = ?"), {id}).toLong();
    const QString lines = core::CountText(n, QStringLiteral("lijn"), QStringLiteral("lijnen"));
    return QStringLiteral("De dagontvangst van %1 (%2) wordt verwijderd, %3.\r\n").arg(ui::formatDate(rs.value(0).toDate()),
                                                                                    core::AmountText(rs.value(1).toDouble(), decimals), lines)
        + doorgaan;
}

void DeleteDay(const engine::DossierContext& ctx, const Journal& j, qint32 id)
{
    engine::PostingSession s(ctx, engine::SerialisingRow{QStringLiteral("Dagboeken"), QStringLiteral("DagboekenID"), j.dagboekenID});
    db::Connection& c = s.connection();
    const db::Value month = c.scalar(QStringLiteral("SELECT BoekmaandenID FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {id});
    // An absent day has no month to check and falls through to the existence check after the lock.
    if (!month.isNullOrEmpty())
        s.requireOpenPeriod(qint32(month.toLong()), true, QStringLiteral("Verwijderen"));
    lockDay(s, id, j.klantenID);
    const db::Value stored = c.scalar(QStringLiteral("SELECT Bedrag FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {id});
    if (stored.isEmpty())
        throw db::Error(db::err::RowNotFound, QStringLiteral("Deze dagontvangst bestaat niet meer"));
    // Payments that name the day would be left without their invoice.
    if (engine::HasPayments(c, engine::Document::Verkoop, id))
        throw db::Error(db::err::Generic, kBetaald);
    // Lines go before the master they refer to. The amount was read above because the balance
    // still needs it once the row is gone.
    c.execute(QStringLiteral("DELETE FROM VerkoopboekDetail WHERE VerkoopboekMasterID = ?"), {id});
    s.step(steps::Lines);
    c.execute(QStringLiteral("DELETE FROM VerkoopboekMaster WHERE VerkoopboekMasterID = ?"), {id});
    s.step(steps::Delete);
    engine::AddToSaldo(s, engine::Party::Klant, j.klantenID, -money(stored.toDouble(), ctx.decimals));
    s.commit();
}

} // namespace receipts
