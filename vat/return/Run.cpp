/*
 * Computes a return from the books and leaves three results: the filled boxes, a text log and
 * log-book rows for the invoices taken in. execute() restores the starting state, walks sales,
 * purchases and financial lines, adds revisions and totals, writes the log book and finally the
 * log file. The two document walks share readLines(), the in-memory Lookups, facturen_ and book_;
 * the financial walk reads its own columns. All three add to boxes_ and log_, on top of what
 * earlier steps left there. Failures inside a guarded step leave as a RunError naming that step.
 */
#include "vat/return/Run.h"

#include "core/Connections.h"
#include "core/DateControls.h"
#include "core/Encoding.h"
#include "core/Globals.h"
#include "core/OutputFiles.h"
#include "core/Regional.h"
#include "core/posting/Faults.h"
#include "platform/db/Connection.h"
#include "platform/db/RowLock.h"
#include "platform/files/FileWrite.h"
#include "schema/sidedb/SideDatabases.h"

#include <QBuffer>
#include <QDir>
#include <QHash>
#include <cmath>
#include <cstring>
#include <optional>

namespace vat {

namespace {

constexpr int kInvalidUseOfNull = 94;

// The walks read their columns by position, looked up once per selection.
struct Column {
    const char* name;
    int at;
    // The position belongs to the statement whose row is passed in; another statement needs its
    // own Column objects.
    Column(const db::RowView& rs, const char* field) : name(field), at(rs.fieldIndex(QString::fromLatin1(field))) {}
};

// A box code as stored; no value is no box.
QString box(const db::RowView& rs, const Column& field)
{
    return rs.value(field.at).toString();
}

QString datum(const QDate& d) { return core::FormatDatum(d); }

// The lines of the period, zero lines left out on both engines so both give one return, in the
// order of booking month, number, document and line, Null first as the file engine sorts: the
// engine sorts them, spilling to its own files, so the walk holds one line at a time. The small
// tables they refer to are looked up in memory.
const char* kSalesSql =
    "SELECT VerkoopboekMaster.AangiftePeriode, VerkoopboekMaster.BoekmaandenID, VerkoopboekMaster.VerkoopboekMasterID, "
    "VerkoopboekDetail.VerkoopboekDetailID, VerkoopboekMaster.DagboekenID, VerkoopboekMaster.Soort, VerkoopboekMaster.Factuurnr, "
    "VerkoopboekDetail.Bedrag, VerkoopboekDetail.BTWvoetenPerCode_VerkoopID, VerkoopboekDetail.RekeningenID "
    "FROM VerkoopboekDetail INNER JOIN VerkoopboekMaster ON VerkoopboekMaster.VerkoopboekMasterID = VerkoopboekDetail.VerkoopboekMasterID "
    "LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = VerkoopboekMaster.BoekmaandenID "
    "WHERE VerkoopboekMaster.AangiftePeriode >= ? AND VerkoopboekMaster.AangiftePeriode < ? "
    "AND VerkoopboekDetail.Bedrag IS NOT NULL AND VerkoopboekDetail.Bedrag <> 0 "
    "ORDER BY Boekmaanden.Boekmaand NULLS FIRST, VerkoopboekMaster.Factuurnr NULLS FIRST, VerkoopboekMaster.VerkoopboekMasterID, "
    "VerkoopboekDetail.VerkoopboekDetailID";

// Has the same ten columns in the same order as the sales statement, because readLines() reads
// both by position; the leading NULL stands in for the declaration period. Purchases are chosen by
// booking month, sales by declaration period. The upper bound is exclusive in both, so the caller
// passes the month after the last one.
const char* kPurchaseSql =
    "SELECT NULL, InkoopboekMaster.BoekmaandenID, InkoopboekMaster.InkoopboekMasterID, InkoopboekDetail.InkoopboekDetailID, "
    "InkoopboekMaster.DagboekenID, InkoopboekMaster.Soort, InkoopboekMaster.Factuurnr, InkoopboekDetail.Bedrag, "
    "InkoopboekDetail.BTWvoetenPerCode_InkoopID, InkoopboekDetail.RekeningenID "
    "FROM InkoopboekMaster INNER JOIN InkoopboekDetail ON InkoopboekMaster.InkoopboekMasterID = InkoopboekDetail.InkoopboekMasterID "
    "LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = InkoopboekMaster.BoekmaandenID "
    "WHERE InkoopboekMaster.BoekmaandenID IN (SELECT BoekmaandenID FROM Boekmaanden WHERE Boekmaand >= ? AND Boekmaand < ?) "
    "AND InkoopboekDetail.Bedrag IS NOT NULL AND InkoopboekDetail.Bedrag <> 0 "
    "ORDER BY Boekmaanden.Boekmaand NULLS FIRST, InkoopboekMaster.Factuurnr NULLS FIRST, InkoopboekMaster.InkoopboekMasterID, "
    "InkoopboekDetail.InkoopboekDetailID";

// Ends before the WHERE: each caller adds its own condition and then kFinancialPeriod, which
// starts with AND and so cannot follow directly.
const char* kFinancialSql =
    "SELECT FinancieelDetail.Datum AS Datum, Rekeningen.Rekeningnr AS Rekeningnr, FinancieelDetail.Bedrag AS Bedrag, "
    "Rekeningen.Rooster_Factuur AS Rooster_Factuur, Rekeningen.Rooster_Creditnota AS Rooster_Creditnota "
    "FROM Rekeningen INNER JOIN ((FinancieelMaster INNER JOIN FinancieelSubmaster ON FinancieelMaster.FinancieelMasterID = "
    "FinancieelSubmaster.FinancieelMasterID) INNER JOIN FinancieelDetail ON FinancieelSubmaster.FinancieelSubmasterID = "
    "FinancieelDetail.FinancieelSubmasterID) ON Rekeningen.RekeningenID = FinancieelDetail.RekeningenID ";

// Takes two dates, bound after the values of the caller's own condition. The upper date is
// exclusive, which takes in the whole last month whatever its length.
const char* kFinancialPeriod =
    " AND FinancieelDetail.Datum >= ? AND FinancieelDetail.Datum < ? "
    "AND FinancieelDetail.Bedrag IS NOT NULL AND FinancieelDetail.Bedrag <> 0 "
    "ORDER BY FinancieelDetail.Datum, FinancieelDetail.FinancieelDetailID";

// Runs one step of the return and gives a failure the name of that step. Other standard exceptions
// are first turned into a database error, so the caller finds one kind of cause inside.
template <typename F>
void guarded(const char* where, F&& work)
{
    try {
        work();
    } catch (const RunError&) {
        // A failure that already names its step passes unchanged; wrapping it again would replace
        // the inner name with the outer one.
        throw;
    } catch (const db::Error& e) {
        throw RunError(QString::fromLatin1(where), e);
    } catch (const std::exception& e) {
        throw RunError(QString::fromLatin1(where), db::Error(db::err::Generic, QString::fromLocal8Bit(e.what())));
    }
}

} // namespace

// Copies the settings at this moment into the input, so the selections take decimals and account
// length from there and not from the globals. The date of today serves the heading of the log.
RunInput RunInput::fromProgramState(const QDate& van, const QDate& tot, const Eindafrekening& e)
{
    RunInput in;
    in.vanMaand = van;
    in.totMaand = tot;
    in.eind = e;
    in.decimalen = core::g.gintDecimalen;
    in.lengteRekeningnr = core::g.gintLengteRekeningnr;
    in.vandaag = QDate::currentDate();
    return in;
}

// ---- log book ----------------------------------------------------------------------------

namespace {

int nextVersie(db::Connection& c, const QDate& periode)
{
    // MAX over no rows gives Null, so the first return of a period gets version 1; after a stored
    // version 3 the next is 4.
    const db::Value max =
        c.scalar(QStringLiteral("SELECT MAX(Versie) FROM BtwAangifteLogboek WHERE AangiftePeriode = ?"), {periode});
    return int(max.isNullOrEmpty() ? 0 : max.toLong()) + 1;
}

} // namespace

// Notes an invoice for the log book without touching the database; write() stores the rows at the
// end of the run, when the computation has succeeded.
void LogBook::log(const QDate& periode, int boekjaar, qint32 factuurnr, qint32 dagboekenID)
{
    // The 0 is a placeholder that registers the period; write() puts the real version in its
    // place.
    versies_.insert(periode, 0);
    // A number already noted for the same period, book year and journal gets no second row.
    if (seen_[Book{periode.toJulianDay(), boekjaar, dagboekenID}].add(factuurnr) != 0)
        return;
    const Row r{periode.toJulianDay(), boekjaar, factuurnr, dagboekenID, 0};
    // The struct is kept as raw bytes and write() copies it back the same way, so Row must hold
    // plain values only, no strings or other types that own memory.
    rows_.tail().append(reinterpret_cast<const char*>(&r), sizeof r);
    rows_.settle();
    ++rowCount_;
}

// Stores the noted invoices in one transaction. The lock comes first, then the versions, then the
// rows, which all carry the version of their period. An error on the way throws before the commit
// is reached.
void LogBook::write(db::Connection& c)
{
    // Many rows per statement: a quarter writes one row per invoice.
    constexpr int kBatch = 200;
    const QString head = QStringLiteral("INSERT INTO BtwAangifteLogboek (Boekjaar, Factuurnr, AangiftePeriode, Versie, DagboekenID) VALUES ");
    const QString one = QStringLiteral("(?, ?, ?, ?, ?)");
    db::Transaction t(c);
    // Another run of the period may have written since this one began: the version is taken
    // again under a lock every run's write takes.
    db::lockRow(c, QStringLiteral("ParametersBoekhouding"), QStringLiteral("ParametersBoekhoudingID"), 1);
    // Must stay after the lock: read earlier, two runs of one period could both see version 3 as
    // the highest and both write version 4.
    for (auto it = versies_.begin(); it != versies_.end(); ++it)
        it.value() = nextVersie(c, it.key());
    QStringList values;
    db::Params params;
    // Sends the gathered rows as one INSERT and empties both lists together, since the number of
    // placeholders must match the number of values. With nothing gathered it does nothing, as an
    // INSERT without rows would be no valid statement.
    auto flush = [&] {
        if (values.isEmpty())
            return;
        c.execute(head + values.join(QStringLiteral(", ")), params);
        engine::faults::reached("BtwAangifteLogboek");
        values.clear();
        params.clear();
    };
    QByteArray partial;                   // a row split between two chunks
    const QString why = rows_.read(qint64(sizeof(Row)) * 4096, [&](const QByteArray& chunk) {
        partial += chunk;
        qsizetype at = 0;
        // Takes whole rows only and leaves the rest for the next chunk. Were a row 24 bytes long,
        // 100 bytes would give four rows and keep 4 bytes.
        for (; at + qsizetype(sizeof(Row)) <= partial.size(); at += sizeof(Row)) {
            Row r;
            std::memcpy(&r, partial.constData() + at, sizeof r);
            const QDate periode = QDate::fromJulianDay(r.day);
            values << one;
            // The order follows the column list of the INSERT. A journal key of 0 stands for no
            // journal and is stored as Null.
            params << r.boekjaar << qint64(r.factuurnr) << periode << versies_.value(periode)
                   << (r.dagboekenID ? db::Value(qint64(r.dagboekenID)) : db::Value::null());
            // At five values a row, a full batch binds 1000 values. 450 invoices go out as 200 and
            // 200 here, and the last 50 by the flush after the loop.
            if (values.size() == kBatch)
                flush();
        }
        partial.remove(0, at);
        return true;
    });
    // A read that stopped early must end the write here, before the commit, or the log book would
    // hold part of the invoices.
    if (!why.isEmpty())
        throw db::Error(db::err::Generic, why);
    flush();
    engine::faults::reached("commit");
    t.commit();
}

// ---- run ---------------------------------------------------------------------------------

ReturnRun::ReturnRun(const RunInput& in, const Aangifte& start) : in_(in), start_(start), boxes_(start) {}

// Fits a fixed account number to the dossier: with six digits "41110000" becomes "411100". The
// comparisons in the walks are on the full text, so an uncut number would match no account there.
QString ReturnRun::account(const char* eightDigits) const
{
    return QString::fromLatin1(eightDigits).left(in_.lengteRekeningnr);
}

namespace {

// Looks the columns up by the alias names in kFinancialSql; an alias changed there has to change
// here too.
struct FinancialColumns {
    Column datum, nr, bedrag, rekF, rekC;
    explicit FinancialColumns(const db::RowView& r)
        : datum(r, "Datum"), nr(r, "Rekeningnr"), bedrag(r, "Bedrag"), rekF(r, "Rooster_Factuur"), rekC(r, "Rooster_Creditnota")
    {
    }
};

// The file engine takes the purchase tables in the written order, the documents of the period
// first, so gathered statistics cannot turn the read into one of every line; and it visits those
// documents by their keys, as they lie in the file, where the months' index gives them by journal
// and supplier: in a large file that order reads each page once (at ten million lines the read
// took 2.9 s, now 1.0-1.3 s).
QString purchaseSql(const db::Dialect& d)
{
    QString sql = QString::fromLatin1(kPurchaseSql);
    if (!d.isServer()) {
        // Both replacements look for the exact text of kPurchaseSql, blanks included. If that
        // statement is reworded without these, nothing is replaced and the file engine silently
        // gets the general form.
        sql.replace(QStringLiteral("FROM InkoopboekMaster INNER JOIN InkoopboekDetail"),
                    QStringLiteral("FROM InkoopboekMaster CROSS JOIN InkoopboekDetail"));
        // The two placeholders keep their number and order, so the caller binds the same values
        // for either engine.
        sql.replace(QStringLiteral("WHERE InkoopboekMaster.BoekmaandenID IN (SELECT BoekmaandenID FROM Boekmaanden WHERE Boekmaand >= ? AND Boekmaand < ?)"),
                    QStringLiteral("WHERE InkoopboekMaster.InkoopboekMasterID IN (SELECT InkoopboekMasterID FROM InkoopboekMaster WHERE BoekmaandenID IN "
                                   "(SELECT BoekmaandenID FROM Boekmaanden WHERE Boekmaand >= ? AND Boekmaand < ?))"));
    }
    return sql;
}

db::Value nullValue() { return db::Value::null(); }

} // namespace

// The small tables the document lines refer to, read once per run. A key without a row reads
// as the outer join gives it: every column Null.
struct ReturnRun::Lookups {
    struct Account {
        QString nr, fact, cred;
    };
    struct Rate {
        QString fact, cred, systeem;
    };
    // The book year stays a database value, so that a Null remains visible to need() instead of
    // turning into year 0.
    struct Month {
        QDate maand;
        db::Value boekjaar;
    };
    QHash<qint64, Account> accounts;
    QHash<qint64, Rate> salesRates, purchaseRates;
    QHash<qint64, Month> months;
    QHash<qint64, db::Value> journals;

    explicit Lookups(db::Connection& c)
    {
        // The key is the first column in each statement below. The inserts fill the structs by
        // position, so the column order must follow the order of the fields.
        auto key = [](const db::RowView& r) { return r.value(0).toLong(); };
        c.forEachRow(QStringLiteral("SELECT RekeningenID, Rekeningnr, Rooster_Factuur, Rooster_Creditnota FROM Rekeningen"), {},
                     [&](const db::RowView& r) {
                         accounts.insert(key(r), {r.value(1).toString(), r.value(2).toString(), r.value(3).toString()});
                     });
        c.forEachRow(QStringLiteral("SELECT BTWvoetenPerCode_VerkoopID, Rooster_Factuur, Rooster_Creditnota FROM BTWvoetenPerCode_Verkoop"),
                     {}, [&](const db::RowView& r) { salesRates.insert(key(r), {r.value(1).toString(), r.value(2).toString(), {}}); });
        // Purchase rates also carry the code of their VAT system, which decides in the purchase
        // walk whether the rate's own boxes are used. The outer join keeps rates without a system;
        // their code reads as empty.
        c.forEachRow(QStringLiteral("SELECT BTWvoetenPerCode_Inkoop.BTWvoetenPerCode_InkoopID, BTWvoetenPerCode_Inkoop.Rooster_Factuur, "
                                    "BTWvoetenPerCode_Inkoop.Rooster_Creditnota, BTWsysteem_Inkoop.BTWsysteemCode "
                                    "FROM BTWvoetenPerCode_Inkoop LEFT JOIN BTWsysteem_Inkoop "
                                    "ON BTWsysteem_Inkoop.BTWsysteem_InkoopID = BTWvoetenPerCode_Inkoop.BTWsysteem_InkoopID"),
                     {}, [&](const db::RowView& r) {
                         purchaseRates.insert(key(r), {r.value(1).toString(), r.value(2).toString(), r.value(3).toString()});
                     });
        c.forEachRow(QStringLiteral("SELECT Boekmaanden.BoekmaandenID, Boekmaanden.Boekmaand, Boekjaren.Boekjaar FROM Boekmaanden "
                                    "LEFT JOIN Boekjaren ON Boekjaren.BoekjarenID = Boekmaanden.BoekjarenID"),
                     {}, [&](const db::RowView& r) { months.insert(key(r), {r.value(1).toDate(), r.value(2)}); });
        c.forEachRow(QStringLiteral("SELECT DagboekenID, Code FROM Dagboeken"), {},
                     [&](const db::RowView& r) { journals.insert(key(r), r.value(1)); });
    }
};

namespace {

// One document line of the period as the walks read it.
struct DocLine {
    QDate maand;                    // the booking month, first key of the order
    QDate aangifte;                 // the declaration period of a sale
    db::Value boekjaar, factuurnr;
    qint64 doc = 0, detail = 0, dagboekenID = 0;
    const ReturnRun::Lookups::Rate* rate = nullptr;
    const ReturnRun::Lookups::Account* account = nullptr;
    QString soort;
    double bedrag = 0;
};

// Hands the lines of one selection to `walk` one by one, as the statement orders them.
void readLines(db::Connection& c, const QString& sql, const db::Params& params, const ReturnRun::Lookups& look,
               const QHash<qint64, ReturnRun::Lookups::Rate>& rates, const std::function<void(const DocLine&)>& walk)
{
    // One object serves all lines, so each field is set anew for each row; a field left alone
    // would keep the value of the line before. The walk must copy what it wants to remember.
    DocLine l;
    c.forEachRow(sql, params, [&](const db::RowView& r) {
        l.aangifte = r.value(0).toDate();
        const auto m = look.months.constFind(r.value(1).toLong());
        // A Null key is tested apart, because read as a number it could be taken for a real key.
        // Without a month the book year is empty too, and need() then stops the walk.
        const bool month = !r.value(1).isNull() && m != look.months.constEnd();
        l.maand = month ? m->maand : QDate();
        l.boekjaar = month ? m->boekjaar : db::Value();
        l.doc = r.value(2).toLong();
        l.detail = r.value(3).toLong();
        l.dagboekenID = r.value(4).toLong();
        l.soort = r.value(5).toString();
        l.factuurnr = r.value(6);
        l.bedrag = r.value(7).toDouble();
        // The pointers lead into the hashes of the lookups, which stay unchanged during the walk.
        // Null means either no rate on the line or a key without a row; the walks treat both
        // alike.
        l.rate = nullptr;
        if (!r.value(8).isNull()) {
            const auto v = rates.constFind(r.value(8).toLong());
            l.rate = v == rates.constEnd() ? nullptr : &*v;
        }
        l.account = nullptr;
        if (!r.value(9).isNull()) {
            const auto a = look.accounts.constFind(r.value(9).toLong());
            l.account = a == look.accounts.constEnd() ? nullptr : &*a;
        }
        walk(l);
    });
}

// A value the walk cannot do without.
const db::Value& need(const db::Value& v, const char* name)
{
    // Stops the run instead of booking with a made-up 0 or empty text. The reference returned is
    // the argument itself, so when a temporary is passed the result must be used within the same
    // expression, as the walks do for the journal.
    if (v.isNullOrEmpty())
        throw db::Error(kInvalidUseOfNull, QStringLiteral("Ongeldig gebruik van Null (%1)").arg(QLatin1String(name)));
    return v;
}

} // namespace

const ReturnRun::Lookups& ReturnRun::lookups(db::Connection& c)
{
    // Read at the first call and shared by the sales and purchase walks; execute() drops it, so
    // each run sees the tables as they are then.
    if (!look_)
        look_ = std::make_shared<const Lookups>(c);
    return *look_;
}

// Books the sales lines of the period. Each document is noted once for the detail sheet and once
// for the log book, and each of its lines may add to one box: the invoice box for kind "F", the
// credit note box otherwise.
void ReturnRun::selectVerkoopboek(db::Connection& c)
{
    guarded("Select_Verkoopboek", [&] {
        const Lookups& look = lookups(c);
        // Lines on these accounts add to no box, though they still count in the logged total and
        // their document is still noted.
        const QStringList excluded{account("41800000"), account("28800000"), account("45150000")};
        qint64 prevDoc = -1;
        double total = 0;
        readLines(c, QString::fromLatin1(kSalesSql), {in_.vanMaand, core::NextMonth(in_.totMaand)}, look, look.salesRates,
                  [&](const DocLine& l) {
            // Comes before the account is looked at, so a line without book year or number stops
            // the run even if it would add to no box.
            const int boekjaar = int(need(l.boekjaar, "Boekjaar").toLong());
            const qint32 factuurnr = qint32(need(l.factuurnr, "Factuurnr").toLong());
            // The lines of one document share its log-book row.
            const bool first = l.doc != prevDoc;
            // Comparing with the previous key is enough because the statement keeps the lines of a
            // document together. Under another order a document could be added several times.
            if (first) {
                prevDoc = l.doc;
                facturen_.add(need(look.journals.value(l.dagboekenID, nullValue()), "Dagboek").toString(), boekjaar, factuurnr);
            }
            const QString nr = l.account ? l.account->nr : QString();
            if (!nr.isEmpty() && !excluded.contains(nr)) {
                // The boxes come as a pair, from the rate if it has an invoice box and from the
                // account otherwise. A rate with an invoice box but no credit note box therefore
                // books no credit note, even if the account has a box for it.
                QString fact = l.rate ? l.rate->fact : QString(), cred;
                if (!fact.isEmpty()) {
                    cred = l.rate->cred;
                } else {
                    fact = l.account->fact;
                    if (!fact.isEmpty())
                        cred = l.account->cred;
                }
                const bool invoice = l.soort == QLatin1String("F");
                const QString& used = invoice ? fact : cred;
                // Anything but an invoice is booked with its sign turned: a line of -100 on a
                // credit note adds 100 to the credit note box.
                const double amount = invoice ? l.bedrag : -l.bedrag;
                if (!used.isEmpty()) {
                    boxes_.AddRooster(used, amount, in_.decimalen);
                    bookedLine("Verkoopfactuur: ", factuurnr, used, amount);
                }
            }
            // Adds the size of the line, whether booked or not: lines of 100 and -20 give 120.
            total += std::abs(l.bedrag);
            // Sales are logged under their declaration period, which may differ from the booking
            // month.
            if (first)
                book_.log(l.aangifte, boekjaar, factuurnr, qint32(l.dagboekenID));
        });
        line(QStringLiteral("Verkoopfacturen TOTAAL: ") + GetalTekst(total));
        line(QString());
    });
}

// Books the purchase lines of the period. The first three digits of the account decide the rule:
// 411 and 451 use the account's own boxes with opposite signs, and other accounts need an invoice
// box and may add to several boxes from one line.
void ReturnRun::selectInkoopboek(db::Connection& c)
{
    guarded("Select_Inkoopboek", [&] {
        const Lookups& look = lookups(c);
        const QStringList excluded{account("41800000"), account("28800000"), account("45150000")};
        const QString g411 = QStringLiteral("411"), g451 = QStringLiteral("451");
        qint64 prevDoc = -1;
        double total = 0;
        readLines(c, purchaseSql(c.dialect()), {in_.vanMaand, core::NextMonth(in_.totMaand)}, look, look.purchaseRates,
                  [&](const DocLine& l) {
            const int boekjaar = int(need(l.boekjaar, "Boekjaar").toLong());
            const qint32 factuurnr = qint32(need(l.factuurnr, "Factuurnr").toLong());
            // The lines of one document share its log-book row.
            const bool first = l.doc != prevDoc;
            if (first) {
                prevDoc = l.doc;
                facturen_.add(need(look.journals.value(l.dagboekenID, nullValue()), "Dagboek").toString(), boekjaar, factuurnr);
            }
            const double bedrag = l.bedrag;
            const QString nr = l.account ? l.account->nr : QString();
            const QStringView group = QStringView(nr).left(3);
            auto book = [&](const QString& code, double amount) {
                boxes_.AddRooster(code, amount, in_.decimalen);
                bookedLine("Inkoopfactuur: ", factuurnr, code, amount);
            };
            if (!nr.isEmpty() && !excluded.contains(nr)) {
                const QString& soort = l.soort;
                const QString& accF = l.account->fact;
                const QString& accC = l.account->cred;
                // Invoice of 21: the invoice box gets 21. Any other kind with a line of -21: the
                // credit note box gets 21.
                if (group == g411) {
                    if (soort == QLatin1String("F"))
                        book(accF, bedrag);
                    else
                        book(accC, -bedrag);
                } else if (group == g451) {
                    // The mirror of 411: an invoice line of -21 adds 21 to the invoice box, while
                    // other kinds keep the stored sign.
                    if (soort == QLatin1String("F"))
                        book(accF, -bedrag);
                    else
                        book(accC, bedrag);
                } else if (!accF.isEmpty()) {
                    // Without an invoice box on the account nothing is booked here, not even a
                    // credit note. The rate takes part only when it has a VAT system.
                    const bool systeem = l.rate && !l.rate->systeem.isEmpty();
                    const bool credit = soort == QLatin1String("C");
                    // The account's invoice box gets the amount for each kind of document, with
                    // the stored sign. A credit note of -100 thus lowers this box by 100 and,
                    // further down, adds 100 to a credit note box.
                    book(accF, bedrag);
                    if (systeem)
                        book(l.rate->fact, bedrag);
                    if (credit)
                        book(systeem ? l.rate->cred : accC, -bedrag);
                }
            }
            // The total leaves out group 451 and lines without an account number, but takes in the
            // other excluded accounts, which add to no box.
            if (!nr.isEmpty() && group != g451)
                total += std::abs(bedrag);
            // A purchase has no declaration period of its own, so its booking month is logged as
            // the period.
            if (first)
                book_.log(l.maand, boekjaar, factuurnr, qint32(l.dagboekenID));
        });
        line(QStringLiteral("Inkoopfacturen TOTAAL: ") + GetalTekst(total));
        line(QString());
    });
}

// Books the financial lines in two selections that cannot overlap: first those on the fixed 4111
// account, then the lines marked for the return on other accounts. The value date decides the
// period, and no invoice is noted for the log book.
void ReturnRun::selectFinancieel(db::Connection& c)
{
    guarded("Select_Financieel", [&] {
        const QString fixed = account("41110000");
        const db::Params period{in_.vanMaand, core::NextMonth(in_.totMaand)};
        auto logLine = [&](const QDate& d, const QString& code, double amount) {
            line(QStringLiteral("Financieel dagboek valutadatum: %1 - Rooster: %2 - Bedrag: %3").arg(datum(d), code, GetalTekst(amount)));
        };
        db::Params first{fixed};
        first << period;
        std::optional<FinancialColumns> k;
        double total = 0;
        c.forEachRow(QString::fromLatin1(kFinancialSql) + QStringLiteral("WHERE Rekeningen.Rekeningnr = ?") + QString::fromLatin1(kFinancialPeriod),
                     first, [&](const db::RowView& rs) {
                         // The positions can be looked up only once a row is there, so this
                         // happens at the first one; a selection without rows never needs them.
                         if (!k)
                             k.emplace(rs);
                         QString fact, cred;
                         // The credit note box counts only if the account has an invoice box as
                         // well; otherwise the line is passed over.
                         if (!box(rs, k->rekF).isEmpty()) {
                             fact = box(rs, k->rekF);
                             cred = box(rs, k->rekC);
                         }
                         const double bedrag = rs.value(k->bedrag.at).toDouble();
                         // The sign picks the box and the amount goes in positive: -250 adds 250
                         // to the invoice box, 100 adds 100 to the credit note box. The total
                         // keeps the signs and becomes -150.
                         const QString used = bedrag < 0 ? fact : cred;
                         if (used.isEmpty())
                             return;
                         const double amount = bedrag < 0 ? std::abs(bedrag) : bedrag;
                         boxes_.AddRooster(used, amount, in_.decimalen);
                         logLine(rs.value(k->datum.at).toDate(), used, amount);
                         total += bedrag;
                     });
        line(QStringLiteral("Financiële dagboeken (rekeningnr 4111) TOTAAL: ") + GetalTekst(total));
        line(QString());

        db::Params second{fixed};
        second << period;
        const QString flagged = c.dialect().isTrue(QStringLiteral("FinancieelDetail.OpnemenBTWaangifte"));
        // The second statement has its own columns, so the positions of the first are dropped and
        // looked up again.
        k.reset();
        c.forEachRow(QString::fromLatin1(kFinancialSql) + QStringLiteral("WHERE ") + flagged + QStringLiteral(" AND Rekeningen.Rekeningnr <> ?")
                         + QString::fromLatin1(kFinancialPeriod),
                     second, [&](const db::RowView& rs) {
                         if (!k)
                             k.emplace(rs);
                         const QString nr = rs.value(k->nr.at).toString();
                         if (nr.isEmpty())
                             return;
                         const QString fact = box(rs, k->rekF);
                         if (fact.isEmpty())
                             return;
                         const double bedrag = rs.value(k->bedrag.at).toDouble();
                         // Accounts starting with 6, 2 or 411 are booked with the sign turned, so
                         // -50 on a 6 account adds 50; others keep their sign. Only the invoice
                         // box is used here, whatever the sign.
                         const bool negate =
                             nr.startsWith(QLatin1Char('6')) || nr.startsWith(QLatin1Char('2')) || nr.startsWith(QLatin1String("411"));
                         const double amount = negate ? -bedrag : bedrag;
                         boxes_.AddRooster(fact, amount, in_.decimalen);
                         logLine(rs.value(k->datum.at).toDate(), fact, amount);
                     });
    });
}

// Runs the whole return and can be called again on the same object. An empty path means no log
// file; the log can still be read from memory afterwards.
void ReturnRun::execute(db::Connection& c, const QString& logPath)
{
    // Starts from the boxes given at construction, not from the last result, or a second run would
    // count everything twice.
    boxes_ = start_;
    look_.reset();
    log_.clear();
    log_.setKeepBytes(keep_);
    facturen_.clear();
    book_ = LogBook();
    // The new log book has lost the earlier setting, so it is given again.
    book_.setKeepBytes(keep_);
    try {
        // A log that cannot be written stops the run before anything is computed.
        core::OutputFile checked;
        if (!logPath.isEmpty()) {
            checked = core::CheckOutputPath(logPath);
            if (!checked.refusal.isEmpty())
                throw RunError(QStringLiteral("Form_Activate"), db::Error(75, checked.refusal));
            const files::NewFile probe(checked.place);
            if (!probe.isOpen())
                throw RunError(QStringLiteral("Form_Activate"),
                               db::Error(75, QStringLiteral("Kan \"%1\" niet aanmaken: %2").arg(logPath, probe.errorString())));
        }
        line(QString());
        line(QStringLiteral("BTW-aangifte van: ") + datum(in_.vandaag.isValid() ? in_.vandaag : QDate::currentDate()));
        selectVerkoopboek(c);
        selectInkoopboek(c);
        selectFinancieel(c);
        // Follows the three selections, because both steps work on the boxes those have filled.
        guarded("Form_Activate", [&] {
            boxes_.AddHerzieningen(in_.decimalen);
            boxes_.BerekenTotalen(in_.eind);
        });
        line(QStringLiteral("----------------------------"));
        // Comes after the computation, so a return that fails earlier takes no version number. The
        // rows are committed before the log file is written; an error from there on resets the
        // results in memory, not those rows.
        guarded("LogFactuur", [&] { book_.write(c); });
        if (!logPath.isEmpty()) {
            try {
                // Into the folder opened at the start, judged again for what it holds now.
                const core::OutputFile now = core::CheckOutputPlace(checked.place, core::ProtectedPlaces::current());
                if (!now.refusal.isEmpty())
                    throw db::Error(75, now.refusal);
                files::NewFile out(now.place);
                // The commit is reached only when the file opened and the log was written in full;
                // otherwise the first reason found is the one reported.
                QString why = out.isOpen() ? log_.writeTo(out.device()) : out.errorString();
                if (why.isEmpty())
                    why = out.commit();
                if (!why.isEmpty())
                    throw db::Error(75, QStringLiteral("Het bestand %1 kan niet geschreven worden: %2")
                                            .arg(QDir::toNativeSeparators(now.path), why));
            } catch (const db::Error& e) {
                throw RunError(QStringLiteral("Form_Activate"), e);
            }
        }
    } catch (...) {
        // After a failure the object holds the starting boxes and no invoices, so a half-computed
        // return cannot be shown. The log keeps the lines written up to the failure.
        boxes_ = start_;
        facturen_.clear();
        throw;
    }
}

ReturnRun::~ReturnRun() = default;

// Brings the whole log together in memory, whatever its size; a log that cannot be read back
// throws instead of giving a shortened text.
QByteArray ReturnRun::logBytes() const
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    if (const QString why = log_.writeTo(b); !why.isEmpty())
        throw db::Error(75, why);
    return b.data();
}

QStringList ReturnRun::logLines() const
{
    // Since each line ends with its line break, the split yields one empty text too many: two
    // lines give three parts. An empty log gives one part and so ends as an empty list.
    QStringList out = core::FromWindows1252(logBytes()).split(QStringLiteral("\r\n"));
    out.removeLast();                     // after the last line's end
    return out;
}

// Adds a line in the encoding of the file, so the log needs no conversion when it is written.
// Settling follows the line end, with the line complete.
void ReturnRun::line(const QString& text)
{
    QByteArray& log = log_.tail();
    log += core::ToWindows1252(text);
    log += "\r\n";
    log_.settle();
}

// Puts the line together as bytes in the log itself, without a joined text in between, as this
// runs for each booking. The kind goes in unconverted and so must be plain ASCII.
void ReturnRun::bookedLine(const char* kind, qint32 factuurnr, const QString& code, double amount)
{
    QByteArray& log = log_.tail();
    log += kind;
    log += QByteArray::number(factuurnr);
    log += " - Rooster: ";
    log += core::ToWindows1252(code);
    log += " - Bedrag: ";
    log += core::ToWindows1252(GetalTekst(amount));
    log += "\r\n";
    log_.settle();
}

// ---- paths and text --------------------------------------------------------------------

QString LogPath()
{
    // The name is fixed per dossier folder, so returns of different periods share one path.
    return sidedb::DossierFolder() + core::PathSep() + QStringLiteral("BTWaangifte.log");
}


} // namespace vat
