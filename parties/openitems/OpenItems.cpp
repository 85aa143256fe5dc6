/*
 * Reads a party's open documents with their payments into a record set, spreads an amount over
 * them and turns the outcome into amounts to book. LoadList runs ListSql and fills an EmptyList.
 * An Allocation works on such a list, with the remaining amount as text in lbl_, the rows taken in
 * grid_ and the recorded choice in selection_. The methods click, enter and allocate change that
 * state; choose, chooseAll and advance copy it into a HandOver, which ChosenItems reads back.
 * Bookmarks count from 1, indexes into HandOver::rows from 0.
 */
#include "parties/openitems/OpenItems.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Rounding.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace parties::openitems {

namespace {

// The names that differ between sales and purchases. ListSql puts them straight into the SQL text,
// so they are literals here, while the party's key travels as a parameter.
struct Names {
    const char* master;
    const char* key;
    const char* party;
    const char* partyKey;
    const char* payments;
};

Names names(Kind k)
{
    if (k == Kind::Klant)
        return {"VerkoopboekMaster", "VerkoopboekMasterID", "Klanten", "KlantenID", "sp_KlantenRekening_Credit"};
    return {"InkoopboekMaster", "InkoopboekMasterID", "Leveranciers", "LeveranciersID", "sp_LeveranciersRekening_Debet"};
}

// A cell without an amount can be Null, an empty value or a text of length zero. Treating these
// alike lets the row fall back to its open amount.
bool emptyCell(const db::Value& v)
{
    return v.isNullOrEmpty() || (v.textIf() && v.textIf()->isEmpty());
}

} // namespace

QString masterKey(Kind k) { return QString::fromLatin1(names(k).key); }

db::Recordset EmptyList(Kind k)
{
    using db::FieldType;
    // The order must match the enum Field, because LoadList, Allocation and ChosenItems address
    // these columns by position.
    return db::Recordset({{QStringLiteral("Soort"), FieldType::Text, 1},
                          {QStringLiteral("Factuurnr"), FieldType::Double, 0},
                          {QStringLiteral("Datum"), FieldType::Date, 0},
                          {QStringLiteral("Bedrag"), FieldType::Double, 0},
                          {QStringLiteral("Betaald"), FieldType::Double, 0},
                          {QStringLiteral("Te_betalen"), FieldType::Double, 0},
                          {QStringLiteral("Saldo"), FieldType::Double, 0},
                          {masterKey(k), FieldType::Double, 0},
                          {QStringLiteral("Info"), FieldType::Text, 50}});
}

// The two sums are subqueries on the document's key, so a document without payments stays in the
// list with Null sums. The multi-argument arg() replaces in a single pass, so the finished
// subqueries can be inserted without being searched for placeholders again.
QString ListSql(Kind k, const db::Dialect& d)
{
    const Names n = names(k);
    const bool klant = k == Kind::Klant;
    // The party is filtered before anything is summed, and only its documents' payments are
    // read, from the lines the payment query unites (a bank line, or a miscellaneous line,
    // of an entry in a journal and a month): the same sums as the query itself, without
    // building it for every document. Bank lines of purchases count negated, miscellaneous
    // lines by their side.
    const QString bank = QStringLiteral(
        "(SELECT Sum(%1F.Bedrag) FROM ((((FinancieelDetail F INNER JOIN FinancieelSubmaster FS ON FS.FinancieelSubmasterID = F.FinancieelSubmasterID) "
        "INNER JOIN FinancieelMaster FM ON FM.FinancieelMasterID = FS.FinancieelMasterID) "
        "INNER JOIN Boekmaanden FB ON FB.BoekmaandenID = FM.BoekmaandenID) INNER JOIN Dagboeken FD ON FD.DagboekenID = FM.DagboekenID) "
        "WHERE F.%2 = M.%2)")
                             .arg(klant ? QString() : QStringLiteral("-"), QLatin1String(n.key));
    // Lines on the paying side count as positive, others as negative. Lines of C 80 and D 30 give
    // 80 - 30 = 50 on a sales document and 30 - 80 = -50 on a purchase.
    const QString divers = QStringLiteral(
        "(SELECT Sum(CASE WHEN D.Debet_Credit = '%1' THEN D.Bedrag ELSE -D.Bedrag END) FROM (((DiversDagboekDetail D "
        "INNER JOIN DiversDagboekMaster DM ON DM.DiversDagboekMasterID = D.DiversDagboekMasterID) "
        "INNER JOIN Boekmaanden DB ON DB.BoekmaandenID = DM.BoekmaandenID) INNER JOIN Dagboeken DD ON DD.DagboekenID = DM.DagboekenID) "
        "WHERE D.%2 = M.%2)")
                               .arg(klant ? QStringLiteral("C") : QStringLiteral("D"), QLatin1String(n.key));
    // A document without a booking month survives the LEFT JOIN and sorts first. The key closes
    // the order, so that documents equal in month, kind and number keep a fixed place and with it
    // a fixed bookmark.
    return QStringLiteral(
               "SELECT Boekmaanden.Boekmaand, M.Soort, M.Factuurnr, M.Datum, M.Bedrag, M.%2, M.Info, "
               "%5 AS BetaaldBank, %7 AS BetaaldDivers "
               "FROM (%1 M INNER JOIN %3 ON %3.%4 = M.%4) LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = M.BoekmaandenID "
               "WHERE %3.%4 = ? AND M.Openstaand = %6 "
               "ORDER BY Boekmaanden.Boekmaand NULLS FIRST, M.Soort NULLS FIRST, M.Factuurnr NULLS FIRST, M.%2")
        .arg(QLatin1String(n.master), QLatin1String(n.key), QLatin1String(n.party), QLatin1String(n.partyKey), bank, d.trueLiteral(),
             divers);
}

// Copies the query into a separate record set, because the list needs an editable Te_betalen and a
// Saldo that the query does not return. Te_betalen is left unset, so at first a row counts for its
// open amount.
db::Recordset LoadList(db::Connection& cnn, Kind k, qint32 partyID)
{
    db::Recordset q = cnn.query(ListSql(k, cnn.dialect()), {db::Value(partyID)});
    db::Recordset rs = EmptyList(k);
    // The query's columns stand in another order than Field, so they are looked up by name, once
    // before the loop.
    const int iSoort = q.fieldIndex(QStringLiteral("Soort")), iNr = q.fieldIndex(QStringLiteral("Factuurnr")),
              iDatum = q.fieldIndex(QStringLiteral("Datum")), iBedrag = q.fieldIndex(QStringLiteral("Bedrag")),
              iBank = q.fieldIndex(QStringLiteral("BetaaldBank")), iDivers = q.fieldIndex(QStringLiteral("BetaaldDivers")),
              iKey = q.fieldIndex(masterKey(k)),
              iInfo = q.fieldIndex(QStringLiteral("Info"));
    for (q.moveFirst(); !q.eof(); q.moveNext()) {
        rs.addNew();
        auto copy = [&](int from, int to) {
            const db::Value v = q.value(from);
            if (!v.isNull())
                rs.setValue(to, v);
        };
        copy(iSoort, Soort);
        copy(iNr, Factuurnr);
        copy(iDatum, Datum);
        const db::Value bank = q.value(iBank), divers = q.value(iDivers);
        // No payment line at all: no sum.
        const db::Value betaald = bank.isNull() && divers.isNull() ? db::Value::null()
                                                                   : db::Value(bank.toDouble() + divers.toDouble());
        const db::Value bedrag = q.value(iBedrag);
        // Saldo starts as Bedrag and is overwritten when there are payments: Bedrag 121 with 100
        // from the bank and 5 from miscellaneous lines gives Betaald 105 and Saldo 16. Without a
        // Bedrag, Saldo would be -105; with neither, it stays unset.
        if (!bedrag.isNull()) {
            rs.setValue(Bedrag, bedrag.toDouble());
            rs.setValue(Saldo, bedrag.toDouble());
        }
        if (!betaald.isNull()) {
            rs.setValue(Betaald, betaald.toDouble());
            rs.setValue(Saldo, bedrag.isNull() ? -betaald.toDouble() : bedrag.toDouble() - betaald.toDouble());
        }
        rs.setValue(MasterID, q.value(iKey).toDouble());
        copy(iInfo, Info);
        rs.update();
    }
    // Adding rows moved the position, so the caller is put back on the first row. An empty list
    // has none to move to.
    if (rs.recordCount() > 0)
        rs.moveFirst();
    return rs;
}

QString SaldoText(double amount, int decimals)
{
    return core::AmountText(amount, decimals);
}

// Tests the displayed text instead of the double behind it, so a remainder of 0.001 from
// subtracting doubles, shown as 0,00, counts as nothing left. A text that does not read as an
// amount gives false.
bool NothingLeft(const QString& lblSaldo)
{
    const std::optional<double> v = core::ReadAmount(lblSaldo);
    return v && *v == 0;
}

// The field comes first in the call, but rows is indexed by row first. The field is checked
// against the length of that particular row.
db::Value HandOver::gs_GetRows(int field, int row) const
{
    if (row < 0 || row >= rows.size() || field < 0 || field >= rows[row].size())
        return {};
    return rows[row][field];
}

QVector<db::Value> HandOver::gs_SelBookmarks() const
{
    QVector<db::Value> out;
    out.reserve(selection.size() + 1);
    for (int b : selection)
        out << db::Value(b);
    out << db::Value();
    return out;
}

// Needs rows that hold their fields up to MasterID. A bookmark without a row is skipped, so the
// result can be shorter than the selection.
QVector<ChosenItem> ChosenItems(const HandOver& h, int decimals)
{
    QVector<ChosenItem> out;
    for (int b : h.selection) {
        const int row = b - 1;
        if (row < 0 || row >= h.rows.size())
            continue;
        const QVector<db::Value>& r = h.rows[row];
        ChosenItem c;
        c.row = row;
        c.masterID = qint32(r[MasterID].toLong());
        c.soort = r[Soort].toString();
        c.factuurnr = r[Factuurnr].toDouble();
        const core::Money open = core::Money::fromDouble(r[Bedrag].toDouble() - r[Betaald].toDouble(), decimals,
                                                         core::RoundPolicy::HalfEven);
        // With Bedrag 100 and Betaald 30 the open amount is 70. An empty Te_betalen books 70 and
        // leaves staysOpen false; 50 books 50 and sets it. So does 80, since the test is for a
        // difference. Both sides are rounded first, so fractions below the decimals do not count.
        if (emptyCell(r[Te_betalen])) {
            c.amount = open;
        } else {
            c.amount = core::Money::fromDouble(r[Te_betalen].toDouble(), decimals, core::RoundPolicy::HalfEven);
            c.staysOpen = c.amount != open;
        }
        out << c;
    }
    return out;
}

// saldo_ stays as passed and is where click() starts its sum, while lbl_ follows the allocation.
// The text is a separate argument because an empty one means that no amount was given, which a 0
// in saldo cannot tell.
Allocation::Allocation(db::Recordset rs, double saldo, QString lblSaldo, int decimals)
    : rs_(std::move(rs)), saldo_(saldo), lbl_(std::move(lblSaldo)), decimals_(decimals)
{
}

// A closed record set counts as empty, so the range checks on bookmarks then refuse every row.
int Allocation::rowCount() const { return rs_.isOpen() ? rs_.recordCount() : 0; }

// Reading moves the shared record set to the row and leaves it there, hence the const_cast. Code
// that writes afterwards must set the position itself. The bookmark must be within 1 and
// rowCount().
db::Value Allocation::cell(int bookmark, int field) const
{
    db::Recordset& rs = const_cast<db::Recordset&>(rs_);
    rs.setAbsolutePosition(bookmark);
    return rs.value(field);
}

double Allocation::openAmount(int bookmark) const
{
    return cell(bookmark, Bedrag).toDouble() - cell(bookmark, Betaald).toDouble();
}

double Allocation::rowAmount(int bookmark) const
{
    const db::Value v = cell(bookmark, Te_betalen);
    if (emptyCell(v))
        return openAmount(bookmark);
    return core::cDouble(core::PointToComma(v));
}

// Clearing the cell makes the row count for its open amount again, whereas a typed 0 makes it
// count for nothing. The remaining amount in lbl_ is not recalculated here; the next click() does
// that.
void Allocation::cellCommitted(int bookmark, const QString& text)
{
    if (bookmark < 1 || bookmark > rowCount())
        return;
    rs_.setAbsolutePosition(bookmark);
    if (text.trimmed().isEmpty())
        rs_.setValue(Te_betalen, db::Value());
    else
        rs_.setValue(Te_betalen, core::RoundHalfEven(core::cDouble(core::PointToComma(db::Value(text))), decimals_));
    rs_.update();
}

QString Allocation::signWarning(int bookmark) const
{
    if (bookmark < 1 || bookmark > rowCount() || emptyCell(cell(bookmark, Te_betalen)))
        return {};
    const double typed = rowAmount(bookmark);
    const double open = openAmount(bookmark);
    // A zero on either side has no sign to compare. Typing 50 on a credit note open for -50 does
    // warn, because -50 - 50 would leave -100 open. The warning changes nothing in the list.
    if (typed == 0 || open == 0 || (typed < 0) == (open < 0))
        return {};
    const QString soort = cell(bookmark, Soort).toString() == QLatin1String("C") ? QStringLiteral("creditnota") : QStringLiteral("factuur");
    return QStringLiteral("Het bedrag %1 heeft een ander teken dan het openstaande saldo %2 van %3 %4: het vergroot het saldo "
                          "in plaats van het te betalen. Klopt het teken?")
        .arg(core::AmountText(typed), core::AmountText(open), soort, core::NumberText(cell(bookmark, Factuurnr).toDouble()));
}

// Bookmarks outside the list and repeated ones are dropped, keeping the first occurrence and so
// the order of choosing.
void Allocation::click(const QVector<int>& gridSelection)
{
    grid_.clear();
    for (int b : gridSelection)
        if (b >= 1 && b <= rowCount() && !grid_.contains(b))
            grid_ << b;
    selection_ = grid_;
    // Starts from the original amount and not from lbl_, so repeated clicks do not subtract a row
    // twice. With 500 to allocate and rows counting for 300 and 50, 150 remains.
    double rest = saldo_;
    for (int b : grid_)
        rest -= rowAmount(b);
    lbl_ = SaldoText(rest, decimals_);
    // The move counts from the last row taken, or from the current one when none is. In a list of
    // 3 rows, taking row 3 gives 4, which stands for no current row.
    const int from = grid_.isEmpty() ? current_ : grid_.last();
    current_ = qMin(from + 1, rowCount() + 1);
}

// The row is added to the grid's selection, but earlier rows drop out of the recorded one. The
// remaining amount is tested as it stands, without subtracting this row.
bool Allocation::enter()
{
    if (current_ < 1 || current_ > rowCount())
        return false;
    if (!grid_.contains(current_))
        grid_ << current_;
    selection_ = {current_};
    return NothingLeft(lbl_);
}

// Refuses when the remaining amount reads as zero or does not read at all, and when there is no
// current row.
bool Allocation::allocate()
{
    if (NothingLeft(lbl_) || current_ < 1 || current_ > rowCount())
        return false;
    const std::optional<double> shown = core::ReadAmount(lbl_);
    if (!shown)
        return false;
    const double r = core::RoundHalfEven(*shown, decimals_);
    const double o = openAmount(current_);
    double amount;
    // The sign of Bedrag decides which limit applies. An invoice open for 100 takes 60 of a
    // remaining 60, but 100 of 150, leaving 50. For a credit note the comparison turns round: open
    // for -40 with -100 remaining, it takes -40 and leaves -60.
    if (cell(current_, Bedrag).toDouble() >= 0)
        amount = o >= r ? r : core::RoundHalfEven(o, decimals_);
    else
        amount = o <= r ? r : core::RoundHalfEven(o, decimals_);
    // The position is set again because Te_betalen must be written on the current row, whatever
    // row was read last.
    rs_.setAbsolutePosition(current_);
    rs_.setValue(Te_betalen, amount);
    rs_.update();
    if (!grid_.contains(current_))
        grid_ << current_;
    selection_ = grid_;
    lbl_ = SaldoText(*shown - amount, decimals_);
    return true;
}

// Earlier reads can have left the position on another row, so it goes back to the first before
// copying. The result is detached from later edits in the grid.
QVector<QVector<db::Value>> Allocation::copyRows() const
{
    if (rowCount() == 0)
        return {};
    db::Recordset& rs = const_cast<db::Recordset&>(rs_);
    rs.moveFirst();
    return rs.getRows();
}

// The check comes before anything is built, so on an empty list the caller gets the exception and
// no half-filled result.
HandOver Allocation::choose(const HandOver& before) const
{
    if (rowCount() == 0)
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Geen openstaande documenten om te kiezen"));
    HandOver h = before;
    h.mblnKies = true;
    h.mblnWachtrekening = false;
    h.rows = copyRows();
    h.selection = selection_;
    return h;
}

// Lets choose() refuse the empty list and fill the rows, then replaces the recorded selection by
// the whole list in order: 3 rows give 1, 2, 3.
HandOver Allocation::chooseAll(const HandOver& before) const
{
    HandOver h = choose(before);
    h.selection.resize(h.rows.size());
    for (int i = 0; i < h.rows.size(); ++i)
        h.selection[i] = i + 1;
    return h;
}

HandOver Allocation::advance(const HandOver& before) const
{
    HandOver h = before;
    h.mblnKies = true;
    h.mblnWachtrekening = true;
    // An advance is possible without open documents. The earlier rows are then kept, but the
    // selection is empty, so ChosenItems finds nothing to book on them.
    if (rowCount() > 0)
        h.rows = copyRows();
    h.selection = selection_;
    return h;
}

} // namespace parties::openitems
