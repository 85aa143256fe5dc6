/*
 * Pays open purchase documents through a bank file of fixed-width records. Run::select copies the
 * dossier's open documents into a scratch table, Run::kept takes up a listing's rows again, and
 * rows are ticked, changed and added there. TickedLines reads the ticked rows, GroupTransfers
 * joins them per supplier and BankFile lays out the records. Complete checks, writes the file and
 * marks the documents in one call; Prepare and Finish split that work, Prepare writing nothing and
 * Finish marking under the payment lock. ownMarks remembers what a run marked itself, so that it
 * can be completed again.
 */
#include "payments/domestic/Run.h"

#include "core/BelgianChecks.h"
#include "core/Checks.h"
#include "core/Encoding.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/OutputFiles.h"
#include "core/Rounding.h"
#include "core/VatNumber.h"
#include "core/posting/Session.h"
#include "payments/sepa/Orders.h"
#include "payments/sepa/Refusal.h"
#include "payments/sepa/Pain001.h"
#include "platform/db/Connection.h"
#include "platform/db/RowWriter.h"
#include "platform/files/FileWrite.h"
#include "reports/yearend/FixedRecord.h"

#include <cmath>

namespace domestic {

using reports::FixedRecord;
using Align = reports::FixedRecord::Align;
using TooLong = reports::FixedRecord::TooLong;

namespace {

// Null and empty both become an empty string, so callers need a single test for a missing value.
QString text(const db::Value& v) { return v.isNullOrEmpty() ? QString() : v.toString(); }

// Takes off blanks at the end only; leading blanks and other white space stay.
QString trimRight(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// Each entry is a column name with a type for the work file and one for the server. The listing's
// table is shared by users, so it gets GebruikersID as well. ID is read by the queries below but
// is not in this list. The references returned stay valid, because both vectors are static.
const QVector<payments::ScratchColumn>& columns(bool listing)
{
    static const QVector<payments::ScratchColumn> base{
        {"LeveranciersID", "INTEGER", "bigint"},  {"Refnr", "INTEGER", "bigint"},
        {"Naam", "TEXT", "varchar(50)"},          {"StrippedNaam", "TEXT", "varchar(50)"},
        {"InkoopboekMasterID", "INTEGER", "bigint"}, {"Soort", "TEXT", "varchar(1)"},
        {"Datum", "DATE", "date"},                {"Vervaldag", "DATE", "date"},
        {"StatusOverschrijving", "INTEGER", "bigint"}, {"Bedrag", "DOUBLE", "double precision"},
        {"Betaald", "DOUBLE", "double precision"}, {"Saldo", "DOUBLE", "double precision"},
        {"Banknr", "TEXT", "varchar(20)"},        {"Info", "TEXT", "varchar(50)"},
        {"Factuurnr", "INTEGER", "bigint"},       {"Boekmaand", "DATE", "date"},
        {"Selectie", "INTEGER", "integer"}};
    static const QVector<payments::ScratchColumn> kept = [] {
        QVector<payments::ScratchColumn> k = base;
        k.append({"GebruikersID", "INTEGER", "integer"});
        return k;
    }();
    return listing ? kept : base;
}

const QStringList kIndexes{"StrippedNaam", "Boekmaand", "Factuurnr", "Vervaldag", "Refnr"};

// ID closes each order, so rows with equal keys keep one fixed sequence from one query to the
// next.
QString sortClause(Sort s)
{
    switch (s) {
    case Sort::Factuurnr: return QStringLiteral(" ORDER BY Factuurnr, ID");
    case Sort::Vervaldag: return QStringLiteral(" ORDER BY Vervaldag, ID");
    case Sort::Naam: break;
    }
    // Manual lines have no sort keys and come first on both engines.
    return QStringLiteral(" ORDER BY CASE WHEN StrippedNaam IS NULL THEN 0 ELSE 1 END, StrippedNaam, Boekmaand, Factuurnr, ID");
}

// Two decimals without thousands separators: 1234.5 becomes "1234,50" when gblnDecimaleKomma is
// set and "1234.50" otherwise.
QString amountText(double a)
{
    QString s = QString::number(a, 'f', 2);
    if (core::g.gblnDecimaleKomma)
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// The twelve digits of a "###-#######-##" number; "" when they are not all digits.
QString twelveDigits(const QString& banknr)
{
    // Padding to 20 makes a number that is too short fail the digit test on its blanks instead of
    // coming out short. The characters at positions 3 and 11 are skipped without a look:
    // "123-4567890-02" gives "123456789002".
    const QString p = core::Padr(banknr, 20);
    const QString d = p.mid(0, 3) + p.mid(4, 7) + p.mid(12, 2);
    for (QChar ch : d)
        if (!ch.isDigit())
            return {};
    return d;
}

} // namespace

namespace {

// The selection's joins, conditions and order, the dossier's tables qualified by `in`; the
// document key last, so that documents of one number in two journals keep one order.
QString selectionTail(const db::Dialect& d, const std::optional<QDate>& van, const std::optional<QDate>& tot, db::Params& p,
                      const QString& in = {})
{
    // Documents of a SEPA order too, marked by their status as any earlier transfer: one the bank
    // refused is paid here once its order is gone (the completion refuses one still held).
    QString sql = sepa::OpenDocumentsFrom(d, in, true);
    // Both bounds are inclusive, and a document without a due date drops out as soon as one is
    // set, since a comparison with null is not true. The values are appended to p, so a caller
    // with question marks earlier in its statement must have added those values first.
    if (van) {
        sql += QStringLiteral(" AND InkoopboekMaster.Vervaldag >= ?");
        p << *van;
    }
    if (tot) {
        sql += QStringLiteral(" AND InkoopboekMaster.Vervaldag <= ?");
        p << *tot;
    }
    return sql + QStringLiteral(" ORDER BY Leveranciers.StrippedNaam, Leveranciers.Refnr, Boekmaanden.Boekmaand, "
                                "InkoopboekMaster.Factuurnr, InkoopboekMaster.InkoopboekMasterID");
}

// Both fills supply their values by position, so a change of order here must be made in the SELECT
// of fillFromTheDossier and in the parameters of fillRowByRow too. Selectie stands last, so that
// GebruikersID can follow it.
const QString kFillColumns = QStringLiteral("LeveranciersID, Refnr, Naam, StrippedNaam, InkoopboekMasterID, Soort, Datum, Vervaldag, "
                                            "StatusOverschrijving, Bedrag, Betaald, Saldo, Banknr, Info, Factuurnr, Boekmaand, Selectie");

// The server's work connection reaches the dossier's tables when it logs in to the same
// database as the same user.
bool workSeesDossier(const QString& dossier, const QString& work)
{
    // The password is left out of the comparison. Two different names for one server count as
    // different, which only leads to the slower row-by-row fill.
    const db::ConnectionString a = db::ConnectionString::parse(dossier), b = db::ConnectionString::parse(work);
    for (const char* key : {"DATA SOURCE", "PORT", "INITIAL CATALOG", "USER ID"})
        if (a.value(QLatin1String(key)) != b.value(QLatin1String(key)))
            return false;
    return true;
}

// A listing's rows carry their user (`user` not empty).
QString userColumn(const db::Value& user) { return user.isEmpty() ? QString() : QStringLiteral(", GebruikersID"); }
// Has to be empty in the same cases as userColumn, or the INSERT would have more columns than
// values or the reverse.
QString userMark(const db::Value& user) { return user.isEmpty() ? QString() : QStringLiteral(", ?"); }

// The rows go from the dossier into the table without leaving the database engine, the
// dossier's tables qualified by `in`.
void fillFromTheDossier(db::Connection& w, const QString& table, const QString& in, const db::Value& user,
                        const std::optional<QDate>& van, const std::optional<QDate>& tot)
{
    db::Params p;
    // The user's question mark is in the select list, ahead of those for the due dates, so its
    // value goes in before selectionTail adds the bounds.
    if (!user.isEmpty())
        p << user;
    // The values as the row-by-row fill stores them: a missing amount as 0, the open amount
    // the amount less the payments, the bank number without trailing blanks and empty as null.
    const QString select =
        QStringLiteral("SELECT Leveranciers.LeveranciersID AS LeveranciersID, Leveranciers.Refnr AS Refnr, Leveranciers.Naam AS Naam, "
                       "Leveranciers.StrippedNaam AS StrippedNaam, InkoopboekMaster.InkoopboekMasterID AS InkoopboekMasterID, "
                       "InkoopboekMaster.Soort AS Soort, InkoopboekMaster.Datum AS Datum, InkoopboekMaster.Vervaldag AS Vervaldag, "
                       "COALESCE(InkoopboekMaster.StatusOverschrijving, 0) AS StatusOverschrijving, "
                       "COALESCE(InkoopboekMaster.Bedrag, 0) AS Bedrag, P.Betaald AS Betaald, "
                       "COALESCE(InkoopboekMaster.Bedrag, 0) - COALESCE(P.Betaald, 0) AS Saldo, "
                       "NULLIF(RTRIM(Leveranciers.Banknr, ' '), '') AS Banknr, InkoopboekMaster.Info AS Info, "
                       "InkoopboekMaster.Factuurnr AS Factuurnr, Boekmaanden.Boekmaand AS Boekmaand, 0 AS Selectie%1")
            .arg(user.isEmpty() ? QString() : QStringLiteral(", ? AS GebruikersID"))
        + selectionTail(w.dialect(), van, tot, p, in);
    const QString columns = kFillColumns + userColumn(user);
    // The work file has the dossier attached, so a single INSERT ... SELECT reads from one file
    // and writes to the other.
    if (!w.dialect().isServer()) {
        w.execute(QStringLiteral("INSERT INTO %1 (%2) ").arg(table, columns) + select, p);
        return;
    }
    // The server reads for a new table with parallel workers, for an INSERT with one process.
    const QString read = table + QStringLiteral("Selectie");
    w.execute(w.dialect().createTemporaryTableAs(read, select), p);
    // The order is given again because a table read back has none of its own. %2 is used for both
    // column lists, which works because the select names its results after the target columns.
    w.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY StrippedNaam, Refnr, Boekmaand, Factuurnr, "
                             "InkoopboekMasterID")
                  .arg(table, columns, read));
    w.execute(w.dialect().dropTemporaryTable(read));
}

// The selection read on a connection of the dossier's own and written row by row: a work
// database the dossier's tables cannot be read from.
void fillRowByRow(db::Connection& w, const QString& table, const db::Value& user, const std::optional<QDate>& van,
                  const std::optional<QDate>& tot)
{
    db::Recordset sel;
    {
        // This connection lives only inside the block. The rows are disconnected from it, so they
        // can still be read below after it has closed, while the inserts run on w.
        db::Connection c(core::g.gstrConnection);
        db::Params p;
        const QString sql = SelectionSql(c.dialect(), van, tot, p);
        sel = c.query(sql, p);
        sel.disconnect();
    }
    QString insert = QStringLiteral("INSERT INTO %1 (%2%3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0%4)")
                         .arg(table, kFillColumns, userColumn(user), userMark(user));
    // The positions are looked up once by name, before the loop. SelectionSql returns its columns
    // in another order than kFillColumns, so they cannot be read by counting along.
    const int iLev = sel.fieldIndex("LeveranciersID"), iRef = sel.fieldIndex("Refnr"), iNaam = sel.fieldIndex("Naam"),
              iStr = sel.fieldIndex("StrippedNaam"), iID = sel.fieldIndex("InkoopboekMasterID"), iSoort = sel.fieldIndex("Soort"),
              iDat = sel.fieldIndex("Datum"), iVd = sel.fieldIndex("Vervaldag"), iSt = sel.fieldIndex("StatusOverschrijving"),
              iBed = sel.fieldIndex("Bedrag"), iBet = sel.fieldIndex("Betaald"), iBank = sel.fieldIndex("Banknr"),
              iInfo = sel.fieldIndex("Info"), iFnr = sel.fieldIndex("Factuurnr"), iBm = sel.fieldIndex("Boekmaand");
    for (; !sel.eof(); sel.moveNext()) {
        const double bedrag = sel.value(iBed).toDouble();
        const db::Value betaald = sel.value(iBet);
        // Without payments the whole amount is open. With an amount of 250 and 100 paid, Saldo is
        // 150; Betaald itself stays null when there is none, as in the fill within the engine.
        const double saldo = betaald.isNullOrEmpty() ? bedrag : bedrag - betaald.toDouble();
        const QString bank = trimRight(text(sel.value(iBank)));
        db::Params p{sel.value(iLev), sel.value(iRef), sel.value(iNaam), sel.value(iStr), sel.value(iID), sel.value(iSoort),
                     sel.value(iDat), sel.value(iVd), sel.value(iSt), bedrag,
                     betaald.isNullOrEmpty() ? db::Value::null() : betaald, saldo,
                     bank.isEmpty() ? db::Value::null() : db::Value(bank),
                     sel.value(iInfo).isNullOrEmpty() ? db::Value::null() : sel.value(iInfo), sel.value(iFnr), sel.value(iBm)};
        // GebruikersID is the last column, so its value follows the sixteen others; Selectie takes
        // none, being a literal 0 in the statement.
        if (!user.isEmpty())
            p << user;
        w.execute(insert, p);
    }
}

} // namespace

// Gives the amount and the payments as they are stored, without an open amount: fillRowByRow does
// that subtraction. The table names are unqualified, so the statement belongs on a connection of
// the dossier itself. The values of the dates given are added to p.
QString SelectionSql(const db::Dialect& d, const std::optional<QDate>& van, const std::optional<QDate>& tot, db::Params& p)
{
    return QStringLiteral(
               "SELECT Leveranciers.LeveranciersID AS LeveranciersID, Leveranciers.Refnr AS Refnr, Leveranciers.Naam AS Naam, Leveranciers.StrippedNaam AS StrippedNaam, "
               "InkoopboekMaster.InkoopboekMasterID AS InkoopboekMasterID, InkoopboekMaster.Soort AS Soort, InkoopboekMaster.Factuurnr AS Factuurnr, "
               "InkoopboekMaster.Datum AS Datum, InkoopboekMaster.Vervaldag AS Vervaldag, InkoopboekMaster.Bedrag AS Bedrag, Leveranciers.Banknr AS Banknr, "
               "InkoopboekMaster.Info AS Info, COALESCE(InkoopboekMaster.StatusOverschrijving, 0) AS StatusOverschrijving, "
               "P.Betaald, Boekmaanden.Boekmaand AS Boekmaand")
           + selectionTail(d, van, tot, p);
}

// A listing goes into the kept table under the current user's number and honours the two dates.
// Any other run gets a temporary table, ignores both dates and so starts from the whole selection.
// All rows start unticked.
std::unique_ptr<Run> Run::select(bool listing, const std::optional<QDate>& van, const std::optional<QDate>& tot)
{
    std::unique_ptr<Run> r(new Run);
    r->listing_ = listing;
    r->user_ = core::g.glngGebruikersID;
    r->table_ = std::make_unique<payments::ScratchTable>(
        core::g.gstrConnectionTemp, listing ? payments::ScratchTable::Kind::Kept : payments::ScratchTable::Kind::Temporary,
        kListingTable, columns(listing), kIndexes);
    db::Connection& w = r->work();
    // An empty value stands for a run that is no listing; the fills leave out GebruikersID on that
    // sign.
    const db::Value user = listing ? db::Value(r->user_) : db::Value();
    const std::optional<QDate> from = listing ? van : std::nullopt, to = listing ? tot : std::nullopt;
    // The rows go from the dossier into the table without a round trip each: the dossier
    // attached to the work file, or on the server the work connection's own database. Attached
    // before the transaction, which SQLite requires, and let go after it.
    std::optional<core::AttachedFile> attached;
    // A work file can attach the dossier in any case. On the server the short way depends on
    // workSeesDossier, and fillRowByRow is the fallback.
    const bool server = w.dialect().isServer();
    const bool withinEngine = !server || workSeesDossier(core::g.gstrConnection, core::g.gstrConnectionTemp);
    if (!server)
        attached.emplace(w, core::FileOfConnection(core::g.gstrConnection), QStringLiteral("dossier"),
                         QStringLiteral("OpenRecordset"));
    // Declared after attached, so that it is destroyed before it, also when a fill throws.
    // Deleting the old rows and filling in the new ones share this one transaction, so no listing
    // is committed half filled.
    db::Transaction t(w);
    // Only the current user's rows go; the listings of others in the same table stay.
    if (listing)
        w.execute(QStringLiteral("DELETE FROM ") + r->table() + QStringLiteral(" WHERE GebruikersID = ?"), {r->user_});
    if (withinEngine)
        fillFromTheDossier(w, r->table(), server ? QString() : QStringLiteral("dossier."), user, from, to);
    else
        fillRowByRow(w, r->table(), user, from, to);
    t.commit();
    return r;
}

// Takes up the user's listing without a new selection: nothing is deleted or filled here, so ticks
// and changed lines stored earlier are found again. Name, columns and indexes must be those
// Run::select gives for a listing, because it is the same table.
std::unique_ptr<Run> Run::kept()
{
    std::unique_ptr<Run> r(new Run);
    r->listing_ = true;
    r->user_ = core::g.glngGebruikersID;
    r->table_ = std::make_unique<payments::ScratchTable>(core::g.gstrConnectionTemp, payments::ScratchTable::Kind::Kept,
                                                         kListingTable, columns(true), kIndexes);
    return r;
}

// Belongs with ownParams: the condition has one question mark and ownParams one value, or both are
// empty. Callers put WHERE or AND in front themselves, and only for a listing, since an empty
// condition after it would be invalid SQL.
QString Run::ownRows() const { return listing_ ? QStringLiteral("GebruikersID = ?") : QString(); }
db::Params Run::ownParams() const { return listing_ ? db::Params{user_} : db::Params{}; }

QVector<Run::Row> Run::rows(Sort sort)
{
    // The values are read by number below and fill Row in the order of its fields, so this column
    // list and Row have to change together.
    QString sql = QStringLiteral("SELECT ID, Refnr, Naam, Soort, Factuurnr, Datum, Vervaldag, StatusOverschrijving, Bedrag, "
                                 "Betaald, Saldo, Info, Selectie FROM ") + table();
    if (listing_)
        sql += QStringLiteral(" WHERE ") + ownRows();
    db::Recordset rs = work().query(sql + sortClause(sort), ownParams());
    QVector<Row> out;
    out.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext())
        out << Row{rs.value(0).toLong(), rs.value(1), rs.value(2), rs.value(3), rs.value(4), rs.value(5), rs.value(6),
                   rs.value(7), rs.value(8), rs.value(9), rs.value(10), rs.value(11), rs.value(12).toBool()};
    return out;
}

// Stores the tick at once, so that tickedTotal and TickedLines see it. The row's ID is enough to
// find it, also among the rows of several users; an ID that no longer exists changes nothing.
void Run::tick(qint64 id, bool on)
{
    work().execute(QStringLiteral("UPDATE ") + table() + QStringLiteral(" SET Selectie = ") +
                       (on ? work().dialect().trueLiteral() : QStringLiteral("0")) + QStringLiteral(" WHERE ID = ?"),
                   {id});
}

// Rounds the sum and not the separate amounts, so small deviations of the doubles do not add up.
// The engine does the adding, which spares reading the rows.
double Run::tickedTotal(int decimals)
{
    QString sql = QStringLiteral("SELECT Sum(Saldo) FROM ") + table() + QStringLiteral(" WHERE ") +
                  work().dialect().isTrue(QStringLiteral("Selectie"));
    if (listing_)
        sql += QStringLiteral(" AND ") + ownRows();
    return core::RoundHalfEven(work().scalar(sql, ownParams()).toDouble(), decimals);
}

// The heads start two places to the right of the columns ListLine makes: Naam stands at position
// 11, the names at 9. A width changed there has to be changed here too.
QString ListHeader()
{
    return QStringLiteral("  Nr       Naam                           S Factuurnr    Datum       Vervaldag   Vervallen  Saldo           Status");
}

// Builds one line of fixed widths, to be shown in a fixed-pitch font. A missing value is replaced
// by as many blanks as the column takes with its gap, so what follows stays in place. The caller
// passes today, so that one list can use a single date for all its lines.
QString ListLine(const Run::Row& r, const QDate& today)
{
    auto date = [](const db::Value& v) {
        // Twelve blanks are the ten places of a date plus the gap of two.
        return v.isNullOrEmpty() ? QString(12, QLatin1Char(' '))
                                 : core::Padr(v.toDate().toString(core::g.gstrDatumFormaat), 10) + QStringLiteral("  ");
    };
    QString s = core::Padr(text(r.refnr), 8) + QLatin1Char(' ');
    s += core::Padr(trimRight(text(r.naam)), 30) + QLatin1Char(' ');
    s += r.soort.isNullOrEmpty() ? QStringLiteral("  ") : core::Padr(text(r.soort), 1) + QLatin1Char(' ');
    s += r.factuurnr.isNullOrEmpty() ? QString(13, QLatin1Char(' ')) : core::Padr(text(r.factuurnr), 12) + QLatin1Char(' ');
    s += date(r.datum);
    s += date(r.vervaldag);
    // Days past the due date: due on 1 March and seen on 11 March gives 10, and a document that is
    // not due yet gives a negative number.
    s += r.vervaldag.isNullOrEmpty() ? QString(11, QLatin1Char(' '))
                                     : core::Padr(QString::number(r.vervaldag.toDate().daysTo(today)), 9) + QStringLiteral("  ");
    s += core::Padr(amountText(r.saldo.toDouble()), 16);
    // The star stands for a status other than 0, thus for a document in the latest transfer run
    // (1) or an earlier one (2), as fillAndMark sets them.
    s += (!r.statusOverschrijving.isNullOrEmpty() && r.statusOverschrijving.toLong() != 0) ? QStringLiteral("  *")
                                                                                          : QStringLiteral("   ");
    return s;
}

// ---- Transfer lines -------------------------------------------------------------------------

QVector<Line> TickedLines(Run& run)
{
    // Reads in name order, whatever order the window shows. GroupTransfers joins neighbouring
    // lines only, so this order decides which lines end up in one transfer. Manual lines have no
    // StrippedNaam and therefore come first.
    QString sql = QStringLiteral("SELECT ID, LeveranciersID, Refnr, Naam, InkoopboekMasterID, Saldo, Banknr, Info, Factuurnr FROM ")
                  + run.table() + QStringLiteral(" WHERE ") + run.work().dialect().isTrue(QStringLiteral("Selectie"));
    if (run.listing())
        sql += QStringLiteral(" AND ") + run.ownRows();
    db::Recordset rs = run.work().query(sql + sortClause(Sort::Naam), run.ownParams());
    QVector<Line> out;
    // A line without a supplier gets 0 as its supplier, which fillAndMark turns back into null.
    for (; !rs.eof(); rs.moveNext())
        out << Line{rs.value(0).toLong(), rs.value(1).isNullOrEmpty() ? 0 : rs.value(1).toLong(), rs.value(2),
                    trimRight(text(rs.value(3))), rs.value(4), rs.value(5), rs.value(6), rs.value(7), rs.value(8)};
    return out;
}

// Writes back the four fields that can be edited and nothing else. It changes the scratch table,
// not the purchase document. An amount left empty is stored as 0, the other empty fields as null.
void SaveLine(Run& run, const Line& l)
{
    auto orNull = [](const db::Value& v) { return v.isEmpty() ? db::Value::null() : v; };
    run.work().execute(QStringLiteral("UPDATE ") + run.table() +
                           QStringLiteral(" SET Saldo = ?, Banknr = ?, Info = ?, Factuurnr = ? WHERE ID = ?"),
                       {l.saldo.isNullOrEmpty() ? db::Value(0.0) : db::Value(core::cDouble(l.saldo)), orNull(l.banknr),
                        orNull(l.info), orNull(l.factuurnr), l.id});
}

// Adds a line that pays no document. It has no InkoopboekMasterID, so it counts in a transfer but
// marks nothing. It is stored ticked and thus takes part at once. Returns the new row's ID, which
// SaveLine and tick need.
qint64 AddManualLine(Run& run, qint64 leveranciersID, const QString& naam, double bedrag, const QString& banknr,
                     const QString& info)
{
    QString sql = QStringLiteral("INSERT INTO ") + run.table() +
                  QStringLiteral(" (LeveranciersID, Naam, Saldo, Banknr, Info, Selectie%1) VALUES (?, ?, ?, ?, ?, %2%3)")
                      .arg(run.listing() ? QStringLiteral(", GebruikersID") : QString(), run.work().dialect().trueLiteral(),
                           run.listing() ? QStringLiteral(", ?") : QString());
    // Naam and Info are cut to the 50 characters their columns hold.
    db::Params p{leveranciersID, naam.left(50), bedrag, banknr, info.isEmpty() ? db::Value::null() : db::Value(info.left(50))};
    // Adds the user for a listing and nothing otherwise, in step with the optional last column and
    // question mark above.
    p << run.ownParams();
    return run.work().insertReturningKey(sql, p, QStringLiteral("ID"));
}

QVector<Message> CheckLines(const QVector<Line>& lines)
{
    QVector<Message> m;
    if (lines.isEmpty()) {
        m << Message{QStringLiteral("Er zijn geen overschrijvingsopdrachten")};
        return m;
    }
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const bool structured = sepa::StructuredReference(text(l.info)).has_value();
        // A structured line becomes a transfer of its own, so nothing can make up for a negative
        // amount. A negative line with free text passes, because it may be set off within the
        // supplier's transfer: 100 and -30 become 70. BankFile refuses a total that is not above
        // 0.
        if (structured && core::cDouble(l.saldo) < 0) {
            m << Message{QStringLiteral("Overschrijvingen met O.G.M.-mededeling kunnen geen negatief bedrag hebben"), i};
            return m;
        }
        if (l.banknr.isNull() || l.banknr.isEmpty()) {
            m << Message{QStringLiteral("Vul banknr(s) in"), i};
            return m;
        }
        // A number of nothing but blanks gets past the test above and is caught here; the check
        // then goes on with the next line.
        const QString nr = trimRight(text(l.banknr));
        if (nr.isEmpty()) {
            m << Message{QStringLiteral("Vul banknr(s) in"), i};
        } else if (!core::Check_Banknr(true, nr, true)) {
            m << Message{QStringLiteral("Banknr is foutief"), i, QStringLiteral("Controle Belgisch Banknr")};
            m << Message{QStringLiteral("Enkel Belgische banknrs toegelaten !"), i};
        }
    }
    return m;
}

// The three tests are independent, so one call can report all that is missing. There is no line
// yet, hence the index -1.
QVector<Message> CheckManualLine(qint64 leveranciersID, const QString& banknr, const QString& bedrag)
{
    QVector<Message> m;
    if (leveranciersID == 0)
        m << Message{QStringLiteral("Geef leverancier op"), -1, QStringLiteral("Opslaan")};
    if (trimRight(banknr).isEmpty())
        m << Message{QStringLiteral("Vul banknr in"), -1, QStringLiteral("Opslaan")};
    else if (!core::Check_Banknr(true, banknr, true))
        m << Message{QStringLiteral("Banknr is foutief"), -1, QStringLiteral("Opslaan")};
    // An amount of 0 counts as not filled in; a negative one is accepted.
    if (trimRight(bedrag).isEmpty() || core::cDouble(core::PointToComma(bedrag)) == 0)
        m << Message{QStringLiteral("Vul bedrag in"), -1, QStringLiteral("Opslaan")};
    return m;
}

// Adds up the lines as they are passed in and not as the table has them, so changes that are not
// saved yet count too.
double LinesTotal(const QVector<Line>& lines, int decimals)
{
    double t = 0;
    for (const Line& l : lines)
        t += core::cDouble(l.saldo);
    return core::RoundHalfEven(t, decimals);
}

// ---- The bank file --------------------------------------------------------------------------

QVector<Transfer> GroupTransfers(const QVector<Line>& lines)
{
    // Neighbouring lines of one supplier with free text become one transfer; a line with a
    // structured reference stands alone. Free lines of 100 and 50, a structured one of 30 and a
    // free one of 20 give transfers of 150, 30 and 20. The order of the lines is kept.
    QVector<Transfer> out;
    int i = 0;
    while (i < lines.size()) {
        const Line& first = lines[i];
        auto open = [&] {
            Transfer t;
            t.leveranciersID = first.leveranciersID;
            t.refnr = first.refnr;
            t.naam = first.naam;
            // An account that is not twelve digits becomes empty here without an error; BankFile
            // refuses the transfer on that.
            t.account = twelveDigits(text(first.banknr));
            return t;
        };
        Transfer t = open();
        // Counts the lines in the transfer now open, so that one without lines is never put out.
        int count = 0;
        while (i < lines.size() && lines[i].leveranciersID == first.leveranciersID) {
            const Line& l = lines[i];
            const QString info = trimRight(text(l.info));
            // The reader of the SEPA file: "+++…+++" and "***…***" count as the bare form.
            const std::optional<QString> reference = sepa::StructuredReference(info);
            const bool structured = reference.has_value();
            // Closes the free-text transfer that is open. The index is not moved, so the loop
            // meets the same line again, now with a count of 0, and gives it its own transfer.
            if (structured && count > 0) {
                out << t;
                t = open();
                count = 0;
                continue;
            }
            ++count;
            t.amount += core::cDouble(l.saldo);
            // Manual lines have no document. Their amount is in the transfer, but there is nothing
            // to mark for them.
            if (!l.inkoopboekMasterID.isNullOrEmpty())
                t.documents << l.inkoopboekMasterID.toLong();
            if (structured) {
                t.kind = 8;
                t.message = core::Padr(*reference, 20);
                t.invoiceNumbers = text(l.factuurnr);
            } else {
                // Free texts are strung together with two blanks after each, so "A1" and "B2"
                // become "A1  B2  ". BankFile takes off the blanks at the end before it measures
                // the length.
                t.kind = 3;
                t.message += core::TrimText(info) + QStringLiteral("  ");
                t.invoiceNumbers += text(l.factuurnr) + QStringLiteral("  ");
            }
            ++i;
            if (structured) {
                out << t;
                t = open();
                count = 0;
            }
        }
        // Puts out the free-text transfer still open at the end of a supplier. After a structured
        // line the count is 0, and nothing is added.
        if (count > 0)
            out << t;
    }
    return out;
}

// Lays out a header, one or two records per transfer and a closing record, and returns the bytes
// without writing them. Prepare can therefore use it purely as a check. Whatever cannot be put in
// a record is thrown as a refusal, so no partial file comes back.
QByteArray BankFile(const Ordering& o, const QVector<Transfer>& transfers)
{
    const QString ordering = twelveDigits(o.banknr);
    if (ordering.isEmpty())
        throw sepa::Refused(QStringLiteral("Banknr is foutief"));
    // Without a VAT number the field stays nine blanks, as wide as the digits would be. A number
    // that is filled in but cannot be read refuses the file.
    QString vat(9, QLatin1Char(' '));
    if (!trimRight(text(o.btwnr)).isEmpty()) {
        // The nine digits after the leading 0 of the ten, however the number was typed.
        const std::optional<QString> ten = core::BelgischBtwnr(text(o.btwnr));
        if (!ten)
            throw sepa::Refused(QStringLiteral("Het BTW-nummer van het dossier (%1) is geen Belgisch nummer van tien cijfers; "
                                               "verbeter het via Hulpbestanden > Firmagegevens")
                                    .arg(text(o.btwnr).trimmed()));
        vat = ten->right(9);
    }
    QString town = o.woonplaats;
    // Only the first blank is removed: "9000 Sint Niklaas" becomes "9000Sint Niklaas".
    const int blank = town.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        town.remove(blank, 1);

    QStringList records;
    // The parts add up to 128 characters: 26 up to and including the "000", 12 for the account,
    // three times 26 for name, address and town, and 12 at the end. The other records have the
    // same length. Names that are too long are cut, as they must not shift what follows.
    FixedRecord h;
    h.raw(QStringLiteral("00000")).raw(o.created.toString(QStringLiteral("ddMMyy")))
        .field(o.banknr.left(3), 3).raw(QStringLiteral("01")).raw(o.execution.toString(QStringLiteral("ddMMyy")))
        .raw(QStringLiteral(" ")).raw(QStringLiteral("000")).raw(ordering)
        .field(o.dossiernaam, 26, Align::Left, QLatin1Char(' '), TooLong::Cut)
        .field(o.adres, 26, Align::Left, QLatin1Char(' '), TooLong::Cut)
        .field(town, 26, Align::Left, QLatin1Char(' '), TooLong::Cut)
        .raw(QStringLiteral("0")).raw(QString(10, QLatin1Char(' '))).raw(QStringLiteral("5"));
    records << h.text();

    int seq = 1, transferRecords = 0, continuations = 0;
    // Whole numbers, so the control totals are exact. Even 9999 accounts of twelve digits stay
    // below 10 to the power 16, well within 64 bits.
    qint64 accountSum = 0, totalCents = 0;
    for (const Transfer& t : transfers) {
        // The substitute name is for the messages only; the record itself keeps the empty name as
        // blanks.
        const QString who = t.naam.isEmpty() ? QStringLiteral("Overschrijving %1").arg(seq) : t.naam;
        if (t.account.isEmpty())
            throw sepa::Refused(who + QStringLiteral(": banknr is foutief"));
        // Multiplying by 100 can end just below the whole number: 19.99 gives 1998.9999999999998.
        // Without the second rounding the conversion to an integer would make it 1998 cents
        // instead of 1999.
        const double cents = std::round(core::RoundHalfEven(t.amount, 2) * 100.0);
        if (cents <= 0)
            throw sepa::Refused(who + QStringLiteral(": het bedrag van de overschrijving moet groter zijn dan 0"));
        const QString message = trimRight(t.message);
        // A record has room for 53 characters of text. Of a message of 60, the first 53 go into
        // the transfer record and the other 7 into a second record.
        const bool two = message.size() > 53;
        // Both the sequence number and the record count in the closing record have four digits.
        // The records this transfer needs are counted beforehand: after 9998, one with a long
        // message would make 10000 and is refused.
        if (seq > 9999 || transferRecords + continuations + (two ? 2 : 1) > 9999)
            throw sepa::Refused(QStringLiteral("Meer dan 9.999 records: verdeel de overschrijvingen over meer bestanden"));
        const QString m106 = two ? core::Padr(message, 106) : core::Padr(message, 53);
        // An amount of more than twelve digits makes the record throw. It is passed on as a
        // refusal, so the caller has one kind of error to handle for all checks here.
        try {
            FixedRecord r;
            r.raw(QStringLiteral("1")).field(QString::number(seq), 4, Align::Right, QLatin1Char('0'))
                .raw(QString(8, QLatin1Char(' '))).raw(QString(10, QLatin1Char('0'))).raw(t.account)
                .field(QString::number(qint64(cents)), 12, Align::Right, QLatin1Char('0'), TooLong::Refuse, who + QStringLiteral(": bedrag"))
                .field(t.naam, 26, Align::Left, QLatin1Char(' '), TooLong::Cut).raw(QStringLiteral("0"))
                .raw(m106.left(53)).raw(QString::number(t.kind));
            records << r.text();
        } catch (const db::Error& e) {
            throw sepa::Refused(e.description());
        }
        ++transferRecords;
        if (two) {
            // Carries the sequence number of the transfer record before it, which ties the two
            // together. It is also 128 characters long.
            FixedRecord r;
            r.raw(QStringLiteral("2")).field(QString::number(seq), 4, Align::Right, QLatin1Char('0')).raw(QStringLiteral("0"))
                .raw(QString(52, QLatin1Char(' '))).raw(m106.mid(53, 53)).raw(QStringLiteral("0")).raw(QString(16, QLatin1Char(' ')));
            records << r.text();
            ++continuations;
        }
        // The account is added as a number, so its leading zeros do not matter; the closing record
        // pads the sum to 15 places.
        accountSum += t.account.toLongLong();
        totalCents += qint64(cents);
        ++seq;
    }
    try {
        // Header and closing record are not in the counts. Three transfers of which one has a long
        // message give 4 records and 3 transfers. Totals that do not fit are refused, because
        // cutting them would give a wrong control figure.
        FixedRecord tr;
        tr.raw(QStringLiteral("9"))
            .field(QString::number(transferRecords + continuations), 4, Align::Right, QLatin1Char('0'))
            .field(QString::number(transferRecords), 4, Align::Right, QLatin1Char('0'))
            .field(QString::number(totalCents), 12, Align::Right, QLatin1Char('0'), TooLong::Refuse, QStringLiteral("Totaal"))
            .field(QString::number(accountSum), 15, Align::Right, QLatin1Char('0'), TooLong::Refuse, QStringLiteral("Som van de rekeningnummers"))
            .raw(QStringLiteral("00")).raw(vat).raw(QString(81, QLatin1Char(' ')));
        records << tr.text();
    } catch (const db::Error& e) {
        throw sepa::Refused(e.description());
    }
    QByteArray out;
    // Windows-1252 has one byte per character, so the fixed positions hold in bytes as well; in
    // UTF-8 an accented letter would shift the rest of its record.
    for (const QString& r : records)
        out += core::ToWindows1252(r) + "\r\n";
    return out;
}

// ---- The output step ------------------------------------------------------------------------

QVector<Message> CheckOutput(const Output& o, const QString& dossierFolder)
{
    // Collects the messages of all fields. Prepare and Complete refuse with the first one, so the
    // order of the tests decides which is shown there. A file name is asked for even when no file
    // is written.
    QVector<Message> m;
    const QString name = trimRight(o.fileName);
    if (name.isEmpty()) {
        m << Message{QStringLiteral("Bestandsnaam opgeven")};
    } else if (o.toFile) {
        // The file goes into the dossier folder and is copied on: neither may reach a database.
        QString why = core::CheckOutputFile(dossierFolder, o.fileName).refusal;
        if (why.isEmpty() && !o.copyFolder.trimmed().isEmpty())
            why = core::CheckOutputFile(o.copyFolder, o.fileName).refusal;
        if (!why.isEmpty())
            m << Message{why};
    }
    if (trimRight(o.datum).isEmpty() || !core::Check_Date(o.datum))
        m << Message{QStringLiteral("Datum opgeven")};
    // The input mask without any digits counts as not filled in. A number must also give twelve
    // digits, because BankFile takes them by position and would refuse it later.
    QString nr = trimRight(o.banknr);
    if (nr.isEmpty() || nr == QLatin1String("___-_______-__"))
        m << Message{QStringLiteral("Banknr opgeven")};
    else if (!core::Check_Banknr(true, nr, true) || twelveDigits(nr).isEmpty())
        m << Message{QStringLiteral("Banknr is foutief"), -1, QStringLiteral("Controle Belgisch Banknr")};
    return m;
}

namespace {

// Under the lock: a ticked document a SEPA line holds, or one another run marked since this
// run's selection, refuses the completion.
void checkDocuments(db::Connection& c, Run& run, const QVector<Transfer>& transfers)
{
    // The status each ticked document had when it was selected. The scratch table is on another
    // connection than the dossier, so the two are compared in memory and not in one query.
    QHash<qint64, qint64> selectedStatus;
    {
        QString sql = QStringLiteral("SELECT InkoopboekMasterID, StatusOverschrijving FROM ") + run.table() +
                      QStringLiteral(" WHERE InkoopboekMasterID IS NOT NULL AND ") + run.work().dialect().isTrue(QStringLiteral("Selectie"));
        if (run.listing())
            sql += QStringLiteral(" AND ") + run.ownRows();
        for (db::Recordset rs = run.work().query(sql, run.ownParams()); !rs.eof(); rs.moveNext())
            selectedStatus.insert(rs.value(0).toLong(), rs.value(1).isNullOrEmpty() ? 0 : rs.value(1).toLong());
    }
    QHash<qint64, QString> held;            // the document and the order holding it
    // GrootboekRekeningId is compared with document keys below. The left join keeps a line whose
    // order has no header: its document still counts as held, with an empty order name.
    for (db::Recordset rs = c.query(QStringLiteral(
             "SELECT L.GrootboekRekeningId, H.Info FROM CTPaymentInstructionInformation L LEFT JOIN CTGroupHeader H ON "
             "H.CTGroupHeaderId = L.CTGroupHeaderId"));
         !rs.eof(); rs.moveNext())
        held.insert(rs.value(0).toLong(), text(rs.value(1)).trimmed());
    QHash<qint64, QPair<qint64, QString>> now;
    for (db::Recordset rs = c.query(QStringLiteral(
             "SELECT InkoopboekMaster.InkoopboekMasterID, COALESCE(StatusOverschrijving, 0), Factuurnr, Leveranciers.Naam FROM "
             "InkoopboekMaster LEFT JOIN Leveranciers ON Leveranciers.LeveranciersID = InkoopboekMaster.LeveranciersID WHERE ")
             + c.dialect().isTrue(QStringLiteral("InkoopboekMaster.Openstaand")));
         !rs.eof(); rs.moveNext())
        now.insert(rs.value(0).toLong(), {rs.value(1).toLong(), text(rs.value(2)) + QStringLiteral(" van ") + text(rs.value(3))});
    for (const Transfer& t : transfers)
        for (qint64 doc : t.documents) {
            const auto it = now.constFind(doc);
            const QString name = it == now.constEnd() ? QString::number(doc) : it->second;
            if (held.contains(doc))
                throw sepa::Refused(QStringLiteral("Factuur %1 zit in SEPA-opdracht \"%2\"; haal ze daar uit (bedrag 0 in stap 3) of "
                                                   "verwijder die opdracht (stap 6) om ze hier te betalen")
                                        .arg(name, held.value(doc)));
            // A status of 0 at selection and 1 now means that another run took the document.
            // Changes this run made itself are excepted, or completing it a second time would be
            // refused on its own marks.
            if (it != now.constEnd() && it->first != selectedStatus.value(doc) && !run.ownMarks().contains(doc))
                throw sepa::Refused(QStringLiteral("Factuur %1 werd intussen door een andere betaalopdracht opgenomen").arg(name));
        }
}

void fillAndMark(engine::PostingSession& s, const QVector<Transfer>& transfers)
{
    db::Connection& c = s.connection();
    // The printout table holds one run at a time, so the previous run's rows are cleared first.
    // The commit is left to the caller, which keeps these rows and the marks in one transaction.
    c.execute(QStringLiteral("DELETE FROM LeveranciersOverschrijvingen"));
    for (const Transfer& t : transfers) {
        // Puts the dashes back between the digits: "123456789002" becomes "123-4567890-02".
        const QString nr = t.account.mid(0, 3) + QLatin1Char('-') + t.account.mid(3, 7) + QLatin1Char('-') + t.account.mid(10, 2);
        db::insertRow(c, QStringLiteral("LeveranciersOverschrijvingen"),
                      {{QStringLiteral("LeveranciersID"), t.leveranciersID == 0 ? db::Value::null() : db::Value(t.leveranciersID)},
                       {QStringLiteral("Refnr"), t.refnr.isNullOrEmpty() ? db::Value::null() : t.refnr},
                       {QStringLiteral("Naam"), t.naam.left(50)},
                       {QStringLiteral("Banknr"), nr},
                       {QStringLiteral("Info"), t.message.left(120)},
                       {QStringLiteral("Saldo"), t.amount},
                       {QStringLiteral("Factuurnr"), t.invoiceNumbers.left(255)}});
    }
    s.step(steps::Printout);
    // Has to come before the new marks: the other way round, the documents of this run would go on
    // from 1 to 2 as well. A document paid again goes from 1 to 2 here and back to 1 below.
    c.execute(QStringLiteral("UPDATE InkoopboekMaster SET StatusOverschrijving = 2 WHERE ") +
              c.dialect().isTrue(QStringLiteral("Openstaand")) + QStringLiteral(" AND StatusOverschrijving = 1"));
    s.step(steps::Earlier);
    QVector<qint64> docs;
    for (const Transfer& t : transfers)
        docs << t.documents;
    // At most 200 keys per statement keeps the number of parameters bounded: 450 documents take
    // three statements, of 200, 200 and 50. Without documents the loop does not run, so there is
    // no empty IN list.
    for (int i = 0; i < docs.size(); i += 200) {
        QStringList marks;
        db::Params p;
        for (int j = i; j < docs.size() && j < i + 200; ++j) {
            marks << QStringLiteral("?");
            p << docs[j];
        }
        c.execute(QStringLiteral("UPDATE InkoopboekMaster SET StatusOverschrijving = 1 WHERE ") +
                      c.dialect().isTrue(QStringLiteral("Openstaand")) + QStringLiteral(" AND InkoopboekMasterID IN (") +
                      marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                  p);
    }
    s.step(steps::Status);
}

Ordering ordering(db::Connection& c, const Output& o)
{
    Ordering ord;
    ord.banknr = trimRight(o.banknr);
    // The date is read in the program's date format first; the general conversion takes over when
    // that fails.
    ord.execution = QDate::fromString(o.datum.trimmed(), core::g.gstrDatumFormaat);
    if (!ord.execution.isValid())
        ord.execution = db::Value(o.datum).toDate();
    ord.created = QDate::currentDate();
    db::Recordset d = c.query(QStringLiteral("SELECT Dossiernaam, Adres, Woonplaats, BTWnr FROM Dossier ORDER BY DossierID"));
    // Takes the first dossier row. If there is none, the fields stay empty, and the header and the
    // VAT number come out as blanks.
    if (!d.eof()) {
        ord.dossiernaam = text(d.value(0));
        ord.adres = text(d.value(1));
        ord.woonplaats = text(d.value(2));
        ord.btwnr = d.value(3);
    }
    return ord;
}

} // namespace

// The first half of a completion in two steps: it refuses what cannot be paid and returns the
// transfers to hand to Finish. It takes no lock, so its answer about the documents holds only for
// this moment.
QVector<Transfer> Prepare(Run& run, const Output& o)
{
    const QVector<Message> m = CheckOutput(o, core::DossierFolder());
    if (!m.isEmpty())
        throw sepa::Refused(m.first().text);
    QVector<Transfer> t = GroupTransfers(TickedLines(run));
    db::Connection c(core::g.gstrConnection);
    checkDocuments(c, run, t);
    BankFile(ordering(c, o), t);            // every record checked before anything is written
    return t;
}

// The second half, for the transfers Prepare returned. The documents are checked again, now under
// the lock, because another run may have taken one in the meantime. No file is written here.
void Finish(Run& run, const QVector<Transfer>& transfers)
{
    // Taken before the session and declared before it, so that it is released after the session
    // has ended.
    std::optional<engine::SerialisingRow> lock = sepa::PaymentLock();
    engine::PostingSession s(engine::DossierContext::fromProgramState(), lock);
    checkDocuments(s.connection(), run, transfers);
    fillAndMark(s, transfers);
    s.commit();
    // Recorded after the commit, so that marks of a failed completion do not pass for this run's
    // own.
    for (const Transfer& t : transfers)
        for (qint64 d : t.documents)
            run.ownMarks().insert(d);
}

// Does the whole completion under one lock. With toFile off, only the printout table and the marks
// are written. The result tells how many transfers there are and where the file and its copy went.
Completion Complete(Run& run, const Output& o, const QString& dossierFolder)
{
    const QVector<Message> m = CheckOutput(o, dossierFolder);
    if (!m.isEmpty())
        throw sepa::Refused(m.first().text);
    Completion done;
    const QVector<Transfer> transfers = GroupTransfers(TickedLines(run));
    std::optional<engine::SerialisingRow> lock = sepa::PaymentLock();
    engine::PostingSession s(engine::DossierContext::fromProgramState(), lock);
    checkDocuments(s.connection(), run, transfers);
    done.transfers = transfers.size();
    if (o.toFile) {
        const QByteArray file = BankFile(ordering(s.connection(), o), transfers);
        // Checked again here: what the names reach now is what gets written.
        const core::OutputFile checked = core::CheckOutputFile(dossierFolder, o.fileName);
        if (!checked.refusal.isEmpty())
            throw sepa::Refused(checked.refusal);
        const QString target = checked.path;
        // A failed write leaves by the exception, before any table is changed, so no document is
        // marked as paid without its file.
        if (!files::WriteFile(checked.place, file).isEmpty())
            throw sepa::Refused(QStringLiteral("Kan het bestand %1 niet schrijven").arg(target));
        done.writtenFile = target;
        // The copy comes second and reports its failure in copyError instead of throwing. If the
        // copy folder leads to the same path, nothing is written twice, and that path is still
        // reported as the copy.
        if (!o.copyFolder.isEmpty()) {
            const core::OutputFile copy = core::CheckOutputFile(o.copyFolder, o.fileName);
            // The file stays in the dossier folder and the run still counts as done.
            if (!copy.refusal.isEmpty())
                done.copyError = copy.refusal;
            else if (copy.path != target && !files::WriteFile(copy.place, file).isEmpty())
                done.copyError = QStringLiteral("Kan het bestand niet kopiëren naar %1").arg(o.copyFolder);
            if (done.copyError.isEmpty())
                done.copiedFile = copy.path;
        }
    }
    // Reached with the file written or with none asked for, so the marks follow the file and not
    // the reverse.
    fillAndMark(s, transfers);
    s.commit();
    for (const Transfer& t : transfers)
        for (qint64 d : t.documents)
            run.ownMarks().insert(d);
    return done;
}

} // namespace domestic
