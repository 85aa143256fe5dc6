/*
 * Books up to three CSV files (customers, suppliers, sales invoices) into the accounts inside one
 * posting session, which is committed only when no line was bad. Importer runs the work of a line
 * in a savepoint, where a failure becomes a log line and a count instead of ending the run.
 * Customers and suppliers go first, so that the invoices find them through the shared number
 * tables. An invoice is spread over rows: a header opens a PendingDocument, detail rows add to it,
 * and the next header or the end of the file closes it. After the commit the invoice file is
 * renamed.
 */
#include "exchange/Import.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Connections.h"
#include "core/Encoding.h"
#include "core/Globals.h"
#include "core/Journals.h"
#include "core/OutputFiles.h"
#include "core/Money.h"
#include "core/PartyNumbers.h"
#include "core/VatNumber.h"
#include "core/VatRates.h"
#include "exchange/CsvReader.h"
#include "exchange/Export.h"
#include "core/posting/Context.h"
#include "core/posting/Ledger.h"
#include "core/posting/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/RuleLock.h"
#include "platform/files/FileWrite.h"
#include "schema/Model.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <cmath>
#include <limits>
#include <optional>

namespace exchange {

namespace {

// The numbers of the old runtime's errors the log has always shown.
constexpr int kMissingField = 9;
// Logged where a field or line is there but can't be used: an unreadable line, a text that is no
// number, an invalid date, an unknown country.
constexpr int kTypeMismatch = 13;
// Logged when a text is longer than its database column.
constexpr int kOverflow = 6;

// Becomes the description of a ledger account that detail() has to create, so such accounts can be
// found afterwards and given a proper name.
const QString kCreatedAccount = QStringLiteral("REKENING GECREEERD VANUIT IMPORT-FROM-ORVEX");

// Stands outside the database transaction, so what it says about bad lines remains when the run is
// rolled back.
class Log {
public:
    explicit Log(const QString& path)
    {
        // The log grows run after run, so it is appended to, never through a link at its name.
        const core::OutputFile checked = core::CheckOutputPath(path);
        // Both refusals leave the constructor as db::Error 75. The import opens the log before its
        // own try block, so these errors reach its caller and nothing has been read or booked by
        // then.
        if (!checked.refusal.isEmpty())
            throw db::Error(75, checked.refusal);
        if (const QString why = files::OpenForAppend(f_, checked.place); !why.isEmpty())
            throw db::Error(75, QStringLiteral("Het logbestand kan niet geopend worden: %1: %2").arg(path, why));
    }
    void write(const QString& line)
    {
        // Flushed per line, so that a run that stops halfway leaves the lines written up to that
        // point in the file.
        f_.write(core::ToWindows1252(line) + "\r\n");
        f_.flush();
    }

private:
    QFile f_;
};

// A failure of one operation on one line: the log shows prefix, number, ":", text, tail.
struct LineError {
    // The prefix names the operation and the tail names the record, such as an invoice or customer
    // number. File name and line number are added later by bad().
    QString prefix;
    int number = 0;
    QString text;
    QString tail;
};

// Must be called from work that runs under guarded(), the one place that catches LineError; the
// import's outer handler takes db::Error only. Because it doesn't return, callers may dereference
// an optional right after testing it.
[[noreturn]] void fail(const QString& prefix, int number, const QString& text, const QString& tail = {})
{
    throw LineError{prefix, number, text, tail};
}

// Gives 0 when the model doesn't have the table or column, which fits() takes as "no limit".
int widthOf(const char* table, const char* column)
{
    const schema::Table* t = schema::dossierModel().table(QString::fromLatin1(table));
    const schema::Column* c = t ? t->column(QString::fromLatin1(column)) : nullptr;
    return c ? c->width : 0;
}

// Accepts ASCII 0 to 9 only, where QChar::isDigit would let digits of other scripts through. An
// empty text counts as no digits.
bool isDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Takes off leading spaces but leaves tabs, inner spaces and trailing spaces alone. It closes the
// gap an empty postcode leaves in front of the town.
QString trimLeft(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

// File names are glued straight onto the result, so it has to end in a separator.
QString withSeparator(const QString& folder)
{
    return ExportPath(folder, QString());
}

// What differs between customers and suppliers, so that party() can serve both. A new column that
// exists in one of the two tables needs a switch here, as adres2 is.
struct PartyTable {
    const char* table;
    const char* key;
    const char* prefix;                     // log prefix
    const char* numberTail;                 // " - Klantnr: "
    const char* step;
    // Number of the field with the VAT number. It is also the highest field party() reads, so a
    // line that gets this far is long enough for the rest.
    int vatField;
    // Besides switching the second address line, this tells party() which of the two counters to
    // raise.
    bool adres2;
};

const PartyTable kKlanten{"Klanten", "KlantenID", "    (CreateUpdateKlant)", " - Klantnr: ", importsteps::Klant, 52, true};
const PartyTable kLeveranciers{"Leveranciers", "LeveranciersID", "    (CreateUpdateLeverancier)", " - Leveranciernr: ",
                               importsteps::Leverancier, 50, false};

// Carries one invoice from its header row to close(). Once ok is false the remaining detail rows
// are skipped and close() does nothing, so a failed invoice isn't followed by errors that merely
// result from the first.
struct PendingDocument {
    int line = 0;
    QString factuurnr;                      // field 6 as written
    bool ok = true;
    // Key of the inserted header record, to which the detail rows and the VAT line refer. It stays
    // 0 if the header failed, and ok then keeps it from being used.
    qint32 masterID = 0;
    QDate datum;
    double bedrag = 0;
    QString soort;
    // Running sums of the detail rows: net amounts, VAT, and the net amounts on accounts that
    // begin with 70. They are kept unrounded and rounded once in close().
    double lines = 0;
    double btw = 0;
    double totaal70 = 0;
};

// Holds the state of one run. prepareInvoices() must come before invoices(), which needs the
// journal and the account length, and counters() must come after it, once the highest numbers are
// known.
class Importer {
public:
    // The connection is the session's own, so look-ups see the rows this run has inserted but not
    // yet committed. Session and log are held by reference and must outlive the importer.
    Importer(engine::PostingSession& s, Log& log) : s_(s), c_(s.connection()), log_(log) {}

    ImportOutcome outcome;

    // Handles a file of customers or suppliers, one savepoint per line. A line that fails is
    // logged and the next one is still tried.
    void parties(const QString& path, const QString& name, const PartyTable& t)
    {
        const QVector<CsvLine> lines = readFile(path);
        for (const CsvLine& l : lines) {
            if (l.blank)
                continue;
            if (!readable(l, name))
                continue;
            guarded(l, name, [&] { party(l, t); });
        }
    }

    // Works as a small state machine over the rows: field 1 equal to "0" starts an invoice,
    // another value adds a detail row to the open one. Rows whose field 2 isn't "V" are passed
    // over.
    void invoices(const QString& path, const QString& name)
    {
        const QVector<CsvLine> lines = readFile(path);
        std::optional<PendingDocument> doc;
        for (const CsvLine& l : lines) {
            if (l.blank || !readable(l, name))
                continue;
            // A row cut short before field 2 is reported. Treated as a row of another kind, it
            // would drop out of the invoice without a trace.
            if (!l.reaches(2)) {
                bad(LineError{QStringLiteral("(ImportVerkoopfacturenFromOrvex)"), kMissingField,
                              QStringLiteral("Veld 2 ontbreekt"), {}},
                    name, l.number);
                continue;
            }
            if (l.field(2) != QLatin1String("V"))
                continue;
            if (l.field(1) == QLatin1String("0")) {
                // The previous invoice has to be closed before doc is overwritten below, because
                // its sums and key live nowhere else.
                if (doc)
                    close(*doc, name);
                doc = PendingDocument{};
                doc->line = l.number;
                doc->factuurnr = l.field(6);
                log_.write(QStringLiteral("FACTUURNR: ") + l.field(6));
                doc->ok = guarded(l, name, [&] { header(l, *doc); });
            } else if (!doc) {
                // A detail row before the first header belongs to no invoice, so it is counted as
                // bad. After a header that failed, doc does exist and its rows are skipped
                // quietly.
                bad(LineError{QStringLiteral("    (CreateVerkoopboekDetail)"), 0,
                              QStringLiteral("Factuurlijn zonder factuur ervoor"), {}},
                    name, l.number);
            } else if (doc->ok) {
                // The first failing row turns ok off. Rows of the invoice already inserted stay in
                // the open transaction, but the bad line keeps that transaction from being
                // committed.
                doc->ok = guarded(l, name, [&] { detail(l, *doc); });
            }
        }
        // The last invoice has no header after it to trigger its closing.
        if (doc)
            close(*doc, name);
    }

    // Moves the next invoice number of each touched book year past the imported ones, without
    // lowering it. With 120 as highest import, a stored 118 or 120 becomes 121, while a stored 150
    // is left as it is.
    void counters()
    {
        for (auto it = highest_.cbegin(); it != highest_.cend(); ++it) {
            s_.step(importsteps::Teller);
            c_.execute(QStringLiteral("UPDATE Boekjaren SET Actueelnr_Verkoopfacturen = ? WHERE BoekjarenID = ? AND "
                                      "(Actueelnr_Verkoopfacturen IS NULL OR Actueelnr_Verkoopfacturen <= ?)"),
                       {it.value() + 1, it.key(), it.value()});
        }
    }

    // Looks up what the invoices share. It runs outside guarded(), so a missing journal or missing
    // parameters ends the whole run rather than failing line after line.
    void prepareInvoices()
    {
        const db::Value vd = c_.scalar(QStringLiteral("SELECT MIN(DagboekenID) FROM Dagboeken WHERE Code = ?"),
                                       {QStringLiteral("VD")});
        if (vd.isNull())
            throw db::Error(db::err::RowNotFound, QStringLiteral("Er is geen verkoopdagboek \"VD\""));
        vd_ = qint32(vd.toLong());
        const db::Value len = c_.scalar(QStringLiteral("SELECT LengteRekeningnr FROM ParametersBoekhouding "
                                                       "ORDER BY ParametersBoekhoudingID"));
        if (len.isNull())
            throw db::Error(db::err::RowNotFound, QStringLiteral("Er zijn geen parameters van de boekhouding"));
        lengte_ = int(len.toLong());
        // The VAT account is cut to the account length of the dossier: with length 6 it is
        // "451000". If it doesn't exist vatAccount_ stays empty, and close() objects only for an
        // invoice that does carry VAT.
        const QString vatNr = QStringLiteral("45100000").left(lengte_);
        const db::Value vat = c_.scalar(QStringLiteral("SELECT MIN(RekeningenID) FROM Rekeningen WHERE Rekeningnr = ?"), {vatNr});
        if (!vat.isNull())
            vatAccount_ = qint32(vat.toLong());
    }

private:
    engine::PostingSession& s_;
    db::Connection& c_;
    Log& log_;
    qint32 vd_ = 0;
    int lengte_ = 6;
    std::optional<qint32> vatAccount_;
    QMap<qint32, qint32> highest_;          // BoekjarenID -> highest imported number
    QSet<QPair<qint32, qint32>> seen_;      // (BoekjarenID, Factuurnr) of this run

    // The parties by number, read once per table inside the run's transaction and kept up to
    // date by its own inserts: a look-up per line would scan the table (no index on the number),
    // and a file of new parties would take time quadratic in its lines.
    struct PartyKeys {
        QHash<qint32, qint64> byNumber;
        QVector<qint32> addedThisLine;       // undone when the line's savepoint is rolled back
        bool read = false;
    };
    // Filled per table name and shared by parties() and invoices(), so a customer added from the
    // debtors file is found by the invoices of the same run.
    QHash<QString, PartyKeys> partyKeys_;

    PartyKeys& keysOf(const QString& table, const QString& key)
    {
        PartyKeys& k = partyKeys_[table];
        if (!k.read) {
            // The numbers the import adds are held from here to its commit, as a party's save holds its own.
            db::holdRule(c_, table + QStringLiteral(".Refnr"));
            // The lowest key of a number, as MIN(key) ... WHERE Refnr = ? found it.
            c_.forEachRow(QStringLiteral("SELECT Refnr, MIN(%1) FROM %2 WHERE Refnr IS NOT NULL GROUP BY Refnr").arg(key, table), {},
                          [&](const db::RowView& r) {
                              // The number is compared as 64 bits first. One outside the 32-bit
                              // range can't match a number of the file, and a narrowing cast could
                              // make it coincide with another party's number.
                              const qint64 nr = r.value(0).toLong();
                              if (nr >= std::numeric_limits<qint32>::min() && nr <= std::numeric_limits<qint32>::max())
                                  k.byNumber.insert(qint32(nr), r.value(1).toLong());
                          });
            // Set last, so a query that throws leaves the table marked as unread and the next
            // look-up tries again.
            k.read = true;
        }
        return k;
    }
    std::optional<qint64> partyOf(const QString& table, const QString& key, qint32 nr)
    {
        const PartyKeys& k = keysOf(table, key);
        const auto it = k.byNumber.constFind(nr);
        return it == k.byNumber.cend() ? std::nullopt : std::optional<qint64>(it.value());
    }
    // To be called right after the insert. Without the note in addedThisLine, a rolled back line
    // would leave its number behind, and a later line would then use the key of a row that is
    // gone.
    void added(const QString& table, qint32 nr, qint64 id)
    {
        PartyKeys& k = partyKeys_[table];
        k.byNumber.insert(nr, id);
        k.addedThisLine << nr;
    }

    // Reads and decodes the file as a whole. Failures here are db::Error outside a line's
    // savepoint, so an unreadable or wrongly encoded file stops the run.
    QVector<CsvLine> readFile(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw db::Error(53, QStringLiteral("Bestand kan niet gelezen worden: %1").arg(path));
        const std::optional<QString> text = DecodeCsv(f.readAll());
        if (!text)
            throw db::Error(kTypeMismatch, QStringLiteral("%1: %2").arg(path, QString::fromUtf8(kNotUtf8)));
        return ReadCsvText(*text);
    }

    // Logs and counts the bad line itself, so callers just skip it on false.
    bool readable(const CsvLine& l, const QString& name)
    {
        if (l.ok())
            return true;
        bad(LineError{QStringLiteral("    (MoveToArray)"), kTypeMismatch, l.error, {}}, name, l.number);
        return false;
    }

    void bad(const LineError& e, const QString& name, int number)
    {
        ++outcome.badLines;
        log_.write(e.prefix + QString::number(e.number) + QLatin1Char(':') + e.text + e.tail + QStringLiteral(" - ") + name
                   + QStringLiteral(" regel ") + QString::number(number));
    }

    // One line's work in a savepoint of the run: a failing line leaves nothing behind, and the
    // run goes on so that every bad line of every file is named.
    template <class F>
    bool guarded(const CsvLine& l, const QString& name, F work, const QString& prefix = QStringLiteral("    (Import)"))
    {
        // Begun outside the try block, so a savepoint that can't be opened ends the run. The
        // resets after it keep a failure from being logged under the previous line's operation,
        // and keep rollback() from removing numbers of earlier lines.
        c_.beginTrans();
        current_.clear();
        currentTail_.clear();
        for (PartyKeys& k : partyKeys_)
            k.addedThisLine.clear();
        try {
            work();
            c_.commitTrans();
            return true;
        } catch (const LineError& e) {
            rollback();
            bad(e, name, l.number);
        } catch (const db::Error& e) {
            rollback();
            // A database error doesn't know which record it hit, so the last at() supplies prefix
            // and tail. The default prefix serves for an error that comes before the first at().
            bad(LineError{current_.isEmpty() ? prefix : current_, e.number(), e.description(), currentTail_}, name, l.number);
        }
        return false;
    }

    void rollback()
    {
        try {
            // An error in the rollback itself is swallowed, because it would otherwise replace the
            // failure being handled. That failure is still logged and counted, so the run isn't
            // committed.
            c_.rollbackTrans();
        } catch (...) {
        }
        for (PartyKeys& k : partyKeys_)
            for (const qint32 nr : std::as_const(k.addedThisLine))
                k.byNumber.remove(nr);
    }

    // The operation a database error is logged under.
    QString current_;
    QString currentTail_;
    // Call it before database work, and again after a helper that calls it too. Otherwise a later
    // database error is logged under the helper's name.
    void at(const QString& prefix, const QString& tail = {})
    {
        current_ = prefix;
        currentTail_ = tail;
    }

    // The field must be present but may be empty. Asking for the highest field number in use is
    // enough to catch a line that was cut short.
    static QString need(const CsvLine& l, int n, const QString& prefix, const QString& tail)
    {
        if (!l.reaches(n))
            fail(prefix, kMissingField, QStringLiteral("Veld %1 ontbreekt").arg(n), tail);
        return l.field(n);
    }

    // A text of exactly the column width passes. Lengths are checked here so that the log names
    // the column, instead of leaving it to the database to refuse or shorten the text.
    static void fits(const char* table, const char* column, const QString& text, const QString& prefix, const QString& tail)
    {
        const int w = widthOf(table, column);
        if (w > 0 && text.size() > w)
            fail(prefix, kOverflow, QStringLiteral("%1: te lang (ten hoogste %2 tekens)").arg(QString::fromLatin1(column)).arg(w),
                 tail);
    }

    // A whole number of the file: digits only, at most 32 bits; nullopt otherwise.
    static std::optional<qint32> wholeNumber(const QString& text)
    {
        const std::optional<double> v = core::ReadAmount(text);
        // The value is tested, not the spelling. NaN fails the comparison with its floor and
        // infinity fails the range, and the range is tested before the cast because converting an
        // out-of-range double to qint32 is undefined.
        if (!v || *v != std::floor(*v) || *v < -2147483648.0 || *v > 2147483647.0)
            return std::nullopt;
        return qint32(*v);
    }

    // An amount of the file, read by the program's one reader; an empty field is 0.
    static double amount(const QString& text, const char* what, const QString& prefix, const QString& tail)
    {
        if (text.isEmpty())
            return 0;
        const std::optional<double> v = core::ReadAmount(text);
        // An infinite or NaN amount would make the invoice's sums meaningless, so it is refused
        // like a text that is no number.
        if (!v || !std::isfinite(*v))
            fail(prefix, kTypeMismatch, QStringLiteral("%1: geen getal (\"%2\")").arg(QString::fromLatin1(what), text), tail);
        return *v;
    }

    // Reads and checks the whole line before the first write. A new party is inserted with little
    // more than its number, after which one UPDATE fills new and existing rows alike. A number
    // that occurs twice in the file therefore updates the row of its first occurrence.
    void party(const CsvLine& l, const PartyTable& t)
    {
        const QString prefix = QString::fromLatin1(t.prefix);
        const std::optional<qint32> nr = wholeNumber(l.field(1));
        // Built before the number is judged, so that even a line that is too short is logged with
        // its number. An unreadable number shows as 0.
        const QString tail = QString::fromLatin1(t.numberTail) + QString::number(nr.value_or(0));
        at(prefix, tail);
        need(l, t.vatField, prefix, tail);
        if (!nr || *nr <= 0)
            fail(prefix, kTypeMismatch, QStringLiteral("Nummer: geen geheel getal > 0 (\"%1\")").arg(l.field(1)), tail);

        const QString land = l.field(7).trimmed().toUpper();
        // An empty country is looked up as Belgium, while land itself stays empty.
        // SplitVatNumber() needs that difference to know that the prefix of the VAT number may
        // decide.
        const QString code = land.isEmpty() ? QStringLiteral("BE") : land;
        const db::Value landenID = c_.scalar(QStringLiteral("SELECT MIN(LandenID) FROM Landen WHERE UPPER(IntraStatCode) = ?"), {code});
        // A code that only looks like a country would keep the party out of the listings unseen.
        if (!land.isEmpty() && landenID.isNull()) {
            // The log is written in the Windows code page: letters of another script are named too.
            QStringList points;
            // Names characters beyond plain ASCII by code point: a Cyrillic letter that looks like
            // E shows as U+0415, which explains why a code that looks right isn't found.
            for (const QChar ch : l.field(7))
                if (ch.unicode() > 0x7e)
                    points << QStringLiteral("U+%1").arg(ch.unicode(), 4, 16, QLatin1Char('0')).toUpper();
            fail(prefix, kTypeMismatch,
                 QStringLiteral("Land \"%1\"%2 staat niet in de tabel Landen")
                     .arg(l.field(7), points.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(points.join(QLatin1Char(' ')))),
                 tail);
        }
        db::Value gemeenteID;
        // Municipalities are looked up for Belgian parties only, by name first and by postcode if
        // the name isn't known. For others gemeenteID stays null.
        if (land.isEmpty() || land == QLatin1String("BE")) {
            gemeenteID = c_.scalar(QStringLiteral("SELECT MIN(GemeentenID) FROM Gemeenten WHERE Gemeente = ?"), {l.field(6)});
            if (gemeenteID.isNull() && !l.field(5).isEmpty())
                gemeenteID = c_.scalar(QStringLiteral("SELECT MIN(GemeentenID) FROM Gemeenten WHERE Postnr = ?"), {l.field(5)});
        }
        // Postcode and town are joined by two spaces: "9000" and "Gent" give "9000  Gent", and
        // without a postcode just "Gent".
        const QString woonplaats = landenID.isNull()
            ? trimLeft(l.field(7) + QStringLiteral("  ") + l.field(5) + QStringLiteral("  ") + l.field(6))
            : trimLeft(l.field(5) + QStringLiteral("  ") + l.field(6));
        const VatNumber vat = SplitVatNumber(l.field(t.vatField), land);
        if (!vat.fout.isEmpty())
            fail(prefix, kTypeMismatch, vat.fout, tail);
        const QString naam = l.field(2);
        // Judged before it is stripped: a name past every length is the log's line, not a box.
        fits(t.table, "Naam", naam, prefix, tail);

        // Name and value stay together because the length check, the SET list and the parameters
        // are made from the same list. Its order is what matches the values to the question marks.
        struct Col { const char* name; QString value; };
        QVector<Col> texts{{"Naam", naam}, {"StrippedNaam", core::StrippedStr(naam)}, {"Adres", l.field(3)},
                           {"Woonplaats", woonplaats}, {"ISOcode", vat.iso}, {"BTWnr", vat.nr},
                           {"Telefoonnr", l.field(10)}, {"Faxnr", l.field(11)}, {"Banknr", l.field(18)}};
        if (t.adres2)
            texts.insert(3, Col{"Adres2", l.field(4)});
        for (const Col& col : texts)
            fits(t.table, col.name, col.value, prefix, tail);

        QStringList sets;
        db::Params p;
        for (const Col& col : texts) {
            sets << QString::fromLatin1(col.name) + QStringLiteral(" = ?");
            p << col.value;
        }
        sets << QStringLiteral("Status = ?");
        p << 1;
        // A country or municipality that wasn't found is left out of the UPDATE, so an existing
        // party keeps the one it has instead of having it cleared.
        if (!landenID.isNull()) {
            sets << QStringLiteral("LandenID = ?");
            p << landenID;
        }
        if (!gemeenteID.isNull()) {
            sets << QStringLiteral("GemeentenID = ?");
            p << gemeenteID;
        }

        const QString table = QString::fromLatin1(t.table), key = QString::fromLatin1(t.key);
        s_.step(t.step);
        const std::optional<qint64> id = partyOf(table, key, *nr);
        qint64 rowID = 0;
        if (!id) {
            // The first argument is true for suppliers and false for customers. The row holds just
            // the number and an empty Aanhef until the UPDATE below, which falls in the same
            // savepoint.
            rowID = core::WritingPartyNumber(table == QLatin1String("Leveranciers"), [&] {
                return c_.insertReturningKey(QStringLiteral("INSERT INTO %1 (Refnr, Aanhef) VALUES (?, ?)").arg(table),
                                             {*nr, QString()}, key);
            });
            added(table, *nr, rowID);
        } else {
            rowID = *id;
        }
        ++(t.adres2 ? outcome.klanten : outcome.leveranciers);
        // Added last, because the WHERE clause holds the last question mark of the statement.
        p << rowID;
        c_.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(QStringLiteral(", ")), key), p);
    }

    // Finds the customer of an invoice by number, or creates one from the few data the invoice row
    // has. An existing customer isn't changed, so the name on the invoice doesn't overwrite the
    // one on file.
    qint32 klantenID(const CsvLine& l)
    {
        const QString prefix = QStringLiteral("    (GetKlantenID)");
        const std::optional<qint32> nr = wholeNumber(l.field(10));
        const QString tail = QStringLiteral(" - Klantnr: ") + QString::number(nr.value_or(0));
        at(prefix, tail);
        if (!nr || *nr <= 0)
            fail(prefix, kTypeMismatch, QStringLiteral("Klantnr: geen geheel getal > 0 (\"%1\")").arg(l.field(10)), tail);
        if (const std::optional<qint64> id = partyOf(QStringLiteral("Klanten"), QStringLiteral("KlantenID"), *nr))
            return qint32(*id);
        // CreateKlant
        const QString kprefix = QStringLiteral("    (CreateKlant)");
        at(kprefix, tail);
        QString naam = l.field(7);
        // The dash goes first and "SF-" after it, so "-SF-ABC" becomes "ABC". In the other order
        // the leading dash would hide the "SF-".
        if (naam.startsWith(QLatin1Char('-')))
            naam.remove(0, 1);
        if (naam.startsWith(QLatin1String("SF-")))
            naam.remove(0, 3);
        fits("Klanten", "Naam", naam, kprefix, tail);
        s_.step(importsteps::Klant);
        const qint64 key = core::WritingPartyNumber(false, [&] {
            return c_.insertReturningKey(
                QStringLiteral("INSERT INTO Klanten (Refnr, Naam, StrippedNaam, Status) VALUES (?, ?, ?, ?)"),
                {*nr, naam, core::StrippedStr(naam), 1}, QStringLiteral("KlantenID"));
        });
        // Makes the next invoice for this number find the new customer instead of inserting it
        // again.
        added(QStringLiteral("Klanten"), *nr, key);
        ++outcome.klanten;
        return qint32(key);
    }

    QDate date(const QString& text)
    {
        const std::optional<QDate> d = GetDatum(text);
        if (!d) {
            const QString prefix = QStringLiteral("    (GetDatum)");
            fail(prefix, kTypeMismatch, QStringLiteral("Geen geldige datum"), QStringLiteral(" - Datum: 0") + text);
        }
        return *d;
    }

    // Checks the invoice, the booking period and the number, then finds or creates the customer,
    // inserts the record and adjusts the customer's balance. It all falls in one savepoint, so a
    // failure also takes back a customer created for this invoice.
    void header(const CsvLine& l, PendingDocument& doc)
    {
        const QString prefix = QStringLiteral("    (CreateVerkoopboekMaster)");
        const QString tail = QStringLiteral(" - Factuurnr: ") + l.field(6);
        at(prefix, tail);
        need(l, 24, prefix, tail);
        const std::optional<qint32> factuurnr = wholeNumber(l.field(6));
        if (!factuurnr || *factuurnr <= 0)
            fail(prefix, kTypeMismatch, QStringLiteral("Factuurnr: geen geheel getal > 0"), tail);
        const double bedrag = amount(l.field(13), "Bedrag", prefix, tail);
        const QDate datum = date(l.field(8));
        const QDate vervaldag = date(l.field(19));
        const QString info = l.field(24);
        fits("VerkoopboekMaster", "Info", info, prefix, tail);

        // The booking month: any defined month, but open and of an open year.
        const QDate maand(datum.year(), datum.month(), 1);
        const QString mprefix = QStringLiteral("    (GetBoekmaandenID)");
        const QString mtail = QStringLiteral(" - Datum: ") + datum.toString(core::g.gstrDatumFormaat);
        at(mprefix, mtail);
        db::Recordset m = c_.query(QStringLiteral("SELECT Boekmaanden.BoekmaandenID, Boekmaanden.BoekjarenID, "
                                                  "Boekmaanden.Afgesloten AS MaandDicht, Boekjaren.Afgesloten AS JaarDicht, "
                                                  "Boekjaren.Boekjaar FROM Boekmaanden INNER JOIN Boekjaren ON "
                                                  "Boekjaren.BoekjarenID = Boekmaanden.BoekjarenID WHERE Boekmaanden.Boekmaand = ? "
                                                  "ORDER BY Boekmaanden.BoekmaandenID"),
                                   {db::Value(maand)});
        if (m.eof())
            fail(mprefix, 0, QString(), QStringLiteral(" - Datum ") + datum.toString(core::g.gstrDatumFormaat)
                     + QStringLiteral(" bevindt zich niet in een gedefinieerd boekjaar"));
        if (m.value("JaarDicht").toBool())
            fail(mprefix, 0, QStringLiteral("Boekjaar %1 is afgesloten").arg(m.value("Boekjaar").toLong()), mtail);
        if (m.value("MaandDicht").toBool())
            fail(mprefix, 0, QStringLiteral("Boekmaand %1 is geblokkeerd").arg(maand.toString(core::g.gstrMaandFormaat)), mtail);
        const qint32 boekmaandenID = qint32(m.value("BoekmaandenID").toLong());
        const qint32 boekjarenID = qint32(m.value("BoekjarenID").toLong());
        // Read again under the lock a closing or blocking takes, which may have run since.
        if (const std::optional<QString> closed = s_.periodRefusal(boekmaandenID, true))
            fail(mprefix, 0, *closed, mtail);

        at(prefix, tail);
        // The query below would also find an invoice inserted earlier in this run. Testing the
        // run's own numbers first gives a message that points at the file instead of the journal.
        if (seen_.contains({boekjarenID, *factuurnr}))
            fail(prefix, 0, QStringLiteral("Factuurnr %1 komt meer dan eens voor in het bestand").arg(*factuurnr), tail);
        // A number must be free within the journal and book year; the same number in another year
        // is no objection.
        const db::Value taken = c_.scalar(
            QStringLiteral("SELECT COUNT(*) FROM VerkoopboekMaster INNER JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = "
                           "VerkoopboekMaster.BoekmaandenID WHERE VerkoopboekMaster.DagboekenID = ? AND "
                           "Boekmaanden.BoekjarenID = ? AND VerkoopboekMaster.Factuurnr = ?"),
            {vd_, boekjarenID, *factuurnr});
        if (taken.toLong() > 0)
            fail(prefix, 0, QStringLiteral("Factuurnr %1 bestaat al in het verkoopdagboek \"VD\" van %2")
                               .arg(*factuurnr).arg(m.value("Boekjaar").toLong()), tail);

        const qint32 klant = klantenID(l);
        at(prefix, tail);
        // A total of 0 counts as an invoice, a negative one as a credit note. close() may still
        // turn the latter back into an invoice.
        const QString soort = bedrag >= 0 ? QStringLiteral("F") : QStringLiteral("C");
        const db::Value type = c_.scalar(QStringLiteral("SELECT MIN(DocumentTypesID) FROM DocumentTypes WHERE Code = ?"), {soort});
        if (type.isNull())
            fail(QStringLiteral("    (GetDocumentTypesID)"), db::err::RowNotFound, QStringLiteral("Documenttype ontbreekt"),
                 QStringLiteral(" - Code: ") + soort);

        s_.step(importsteps::Master);
        const db::Dialect d = c_.dialect();
        doc.masterID = qint32(c_.insertReturningKey(
            QStringLiteral("INSERT INTO VerkoopboekMaster (DagboekenID, BoekmaandenID, Factuurnr, KlantenID, Datum, Vervaldag, "
                           "Bedrag, Info, Soort, DocumentTypesID, Openstaand, StatusHerinneringsbrief, VoorschotFactuur, "
                           "AangiftePeriode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {vd_, boekmaandenID, *factuurnr, klant, db::Value(datum), db::Value(vervaldag), bedrag, info, soort, type,
             d.trueValue(), 0, 0, db::Value(maand)},
            QStringLiteral("VerkoopboekMasterID")));
        // The amount keeps its sign and is rounded half to even, as close() rounds the total. With
        // two decimals 0.125 becomes 0.12.
        engine::AddToSaldo(s_, engine::Party::Klant, klant, core::Money::fromDouble(bedrag, s_.decimals(), core::RoundPolicy::HalfEven));
        // Recorded after the header's last insert, so a header that failed on the way leaves
        // neither its number in seen_ nor a value in highest_.
        seen_.insert({boekjarenID, *factuurnr});
        highest_[boekjarenID] = std::max(highest_.value(boekjarenID, 0), *factuurnr);
        doc.datum = datum;
        doc.bedrag = bedrag;
        doc.soort = soort;
        ++outcome.facturen;
    }

    // Books one detail row: finds or creates the account, settles the VAT code and its rate, finds
    // or creates the cost centre, and inserts the line. The sums are raised after the insert, for
    // close() to check.
    void detail(const CsvLine& l, PendingDocument& doc)
    {
        const QString prefix = QStringLiteral("    (CreateVerkoopboekDetail)");
        const QString tail = QStringLiteral(" - Factuurnr: ") + doc.factuurnr;
        at(prefix, tail);
        // Field 28 must be there: a line cut short before it would lose its quantity unseen.
        need(l, 28, prefix, tail);
        // Field 28 tells whether there is a quantity and field 29 holds it. With field 28 empty,
        // field 29 may be absent and the quantity is stored as NULL, not as 0.
        const bool hasAantal = !l.field(28).isEmpty();
        if (hasAantal)
            need(l, 29, prefix, tail);
        // Cut to the dossier's account length: with length 6, "700000123" is booked on "700000". A
        // shorter number isn't padded.
        const QString rekeningnr = l.field(9).left(lengte_);
        if (!isDigits(rekeningnr))
            fail(prefix, kTypeMismatch, QStringLiteral("Rekeningnr: geen cijfers (\"%1\")").arg(l.field(9)), tail);
        const double bedrag = amount(l.field(13), "Bedrag", prefix, tail);
        const double btw = amount(l.field(22), "BTW", prefix, tail);
        const double aantal = hasAantal ? amount(l.field(29), "Aantal", prefix, tail) : 0;
        const QString code = l.field(21);
        const QString kp = l.field(27);
        // Checked against both columns, because a new cost centre takes this text as its code and
        // as its description.
        fits("Kostenplaatsen", "KostenplaatsCode", kp, prefix, tail);
        fits("Kostenplaatsen", "Omschrijving", kp, prefix, tail);

        db::Value rekeningID, btwCode;
        db::Recordset r = c_.query(QStringLiteral("SELECT RekeningenID, BTWcodes_VerkoopID FROM Rekeningen WHERE Rekeningnr = ? "
                                                  "ORDER BY RekeningenID"),
                                   {rekeningnr});
        // The account with the lowest key is taken if the number occurs more than once. A new
        // account has no default VAT code, so the row must then bring one that the dossier knows.
        if (!r.eof()) {
            rekeningID = r.value("RekeningenID");
            btwCode = r.value("BTWcodes_VerkoopID");
        } else {
            s_.step(importsteps::Rekening);
            rekeningID = c_.insertReturningKey(QStringLiteral("INSERT INTO Rekeningen (Rekeningnr, Omschrijving, Domein) VALUES (?, ?, ?)"),
                                               {rekeningnr, kCreatedAccount, 1}, QStringLiteral("RekeningenID"));
        }
        // Code "0" keeps the account's default if it has one. Another code replaces the default
        // when it is known; an unknown code is an error only if there is no default to fall back
        // on.
        if (btwCode.isNull() || code != QLatin1String("0")) {
            const db::Value found = c_.scalar(QStringLiteral("SELECT MIN(BTWcodes_VerkoopID) FROM BTWcodes_Verkoop WHERE BTWcode = ?"),
                                              {code});
            // A code the dossier lacks keeps the account's default code.
            if (!found.isNull())
                btwCode = found;
            else if (btwCode.isNull())
                fail(prefix, db::err::RowNotFound, QStringLiteral("Onbekende BTW-code \"%1\"").arg(code), tail);
        }
        // The rate is the one valid on the invoice date, not on the day of the import, so an older
        // invoice gets the rate of its own time.
        const std::optional<core::VatRateRow> rate = core::GetBTWvoet_Verkoop(c_, doc.datum, qint32(btwCode.toLong()));
        if (!rate)
            fail(prefix, db::err::RowNotFound,
                 QStringLiteral("BTW-code \"%1\" heeft geen BTW-voet geldig op %2").arg(code, doc.datum.toString(core::g.gstrDatumFormaat)),
                 tail);

        db::Value kostenplaatsID = db::Value::null();
        if (!kp.isEmpty()) {
            // A code is given a cost centre once: a window saving one meanwhile is waited for.
            core::HoldCostCentreCodes(c_);
            kostenplaatsID = c_.scalar(QStringLiteral("SELECT MIN(KostenplaatsenID) FROM Kostenplaatsen WHERE KostenplaatsCode = ?"),
                                       {kp.toUpper()});
            if (kostenplaatsID.isNull()) {
                s_.step(importsteps::Kostenplaats);
                // The code is stored in capitals and the description as written: "gent" gives code
                // "GENT" and description "gent". The look-up uses capitals too, so another
                // spelling of the same code finds this row.
                kostenplaatsID = c_.insertReturningKey(
                    QStringLiteral("INSERT INTO Kostenplaatsen (KostenplaatsCode, Omschrijving) VALUES (?, ?)"), {kp.toUpper(), kp},
                    QStringLiteral("KostenplaatsenID"));
            }
        }

        s_.step(importsteps::Detail);
        c_.execute(QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, BTWvoetenPerCode_VerkoopID, "
                                  "Bedrag, KostenplaatsenID, Aantal) VALUES (?, ?, ?, ?, ?, ?)"),
                   {doc.masterID, rekeningID, rate->id, bedrag, kostenplaatsID, hasAantal ? db::Value(aantal) : db::Value::null()});
        doc.lines += bedrag;
        doc.btw += btw;
        if (l.field(9).startsWith(QLatin1String("70")))
            doc.totaal70 += bedrag;
    }

    // The document's VAT line, its sum check and its type, once all its lines are read.
    void close(PendingDocument& doc, const QString& name)
    {
        // A failed invoice is already in the log, and its sums are incomplete, so checking them
        // would only add a misleading second message.
        if (!doc.ok)
            return;
        CsvLine at_;
        // guarded() uses nothing but the number of the line, so a failure here is logged at the
        // invoice's header row.
        at_.number = doc.line;
        guarded(at_, name, [&] {
            const QString prefix = QStringLiteral("    (CreateVerkoopboekDetail)");
            const QString tail = QStringLiteral(" - Factuurnr: ") + doc.factuurnr;
            at(prefix, tail);
            const int dec = s_.decimals();
            using core::Money;
            // Rounding the finished sums removes the noise of adding doubles: 0.1 + 0.2 is
            // slightly more than 0.3 and rounds to 0.30. Without it the exact comparison below
            // would refuse correct invoices.
            const Money btw = Money::fromDouble(doc.btw, dec, core::RoundPolicy::HalfEven);
            const Money lines = Money::fromDouble(doc.lines, dec, core::RoundPolicy::HalfEven);
            const Money total = Money::fromDouble(doc.bedrag, dec, core::RoundPolicy::HalfEven);
            // An invoice without VAT gets no VAT line and doesn't need the account to exist.
            if (!btw.isZero()) {
                if (!vatAccount_)
                    fail(prefix, db::err::RowNotFound,
                         QStringLiteral("Geen rekening %1 voor de te betalen BTW").arg(QStringLiteral("45100000").left(lengte_)), tail);
                s_.step(importsteps::Btw);
                c_.execute(QStringLiteral("INSERT INTO VerkoopboekDetail (VerkoopboekMasterID, RekeningenID, Bedrag) VALUES (?, ?, ?)"),
                           {doc.masterID, *vatAccount_, btw.toDouble()});
            }
            // Amounts carry their sign, so the check serves credit notes too: 100.00 plus 21.00
            // must be 121.00, and -100.00 plus -21.00 must be -121.00. A difference counts as a
            // bad line and so stops the commit of the whole run.
            if (lines + btw != total)
                fail(prefix, 0,
                     QStringLiteral("Lijnen (%1) plus BTW (%2) verschillen van het totaal (%3)")
                         .arg(lines.toString(), btw.toString(), total.toString()),
                     tail);
            // UpdateSoort: a credit note that books revenue is an invoice.
            if (doc.soort == QLatin1String("C") && doc.bedrag < 0 && doc.totaal70 > 0)
                c_.execute(QStringLiteral("UPDATE VerkoopboekMaster SET Soort = ? WHERE VerkoopboekMasterID = ?"),
                           {QStringLiteral("F"), doc.masterID});
        });
    }
};

} // namespace

// A failed rename is reported after "Uitgevoerd", since the booking itself stands at that point.
QString ImportOutcome::message() const
{
    if (committed)
        return renameError.isEmpty() ? QStringLiteral("Uitgevoerd") : QStringLiteral("Uitgevoerd; ") + renameError;
    return QStringLiteral("Import niet uitgevoerd: zie ") + QString::fromLatin1(kLogName);
}

QString ImportLogPath()
{
    return core::DossierFolder() + core::PathSep() + QString::fromLatin1(kLogName);
}

// An empty text gives an empty result without an error, so a party needs no VAT number. On an
// error fout is filled and iso and nr are empty, so callers must look at fout first.
VatNumber SplitVatNumber(const QString& text, const QString& land)
{
    VatNumber out;
    const QString t = core::BtwZonderScheiding(text).toUpper();
    if (t.isEmpty())
        return out;
    auto letter = [](QChar ch) { return ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'); };
    // The record's country decides; only a record without one lets the number's prefix say it,
    // and a number without prefix is then Belgian.
    out.iso = land.trimmed().toUpper();
    if (out.iso.isEmpty())
        out.iso = t.size() >= 2 && letter(t[0]) && letter(t[1]) ? t.left(2) : QStringLiteral("BE");
    QString nr = core::BtwnummerVan(out.iso, t).nummer;
    const bool belgisch = out.iso == QLatin1String("BE");
    // Nine digits are the old Belgian form without the leading 0.
    if (belgisch && nr.size() == 9 && isDigits(nr))
        nr.prepend(QLatin1Char('0'));
    if (!core::VormVanLand(out.iso, nr)) {
        // The message quotes the number as the file has it, and iso is cleared so that no country
        // remains without its number.
        out.fout = QStringLiteral("BTW-nummer \"%1\" is geen geldig nummer voor land %2").arg(text.trimmed(), out.iso);
        out.iso.clear();
        return out;
    }
    // Belgian numbers are stored in groups of 4, 3 and 3: "123456789" was given its leading 0
    // above and becomes "0123-456-789". Other countries' numbers are stored without grouping.
    out.nr = belgisch ? nr.left(4) + QLatin1Char('-') + nr.mid(4, 3) + QLatin1Char('-') + nr.mid(7, 3) : nr;
    return out;
}

// Reads day, month and two-digit year. Five digits are a date whose leading 0 was lost: "50324" is
// read as "050324", 5 March 2024.
std::optional<QDate> GetDatum(const QString& text)
{
    if (!isDigits(text) || (text.size() != 5 && text.size() != 6))
        return std::nullopt;
    const QString t = text.rightJustified(6, QLatin1Char('0'));
    const int yy = t.mid(4, 2).toInt();
    // Years 00 to 29 fall in this century and 30 to 99 in the last: 29 is 2029, 30 is 1930. QDate
    // then rejects days that don't exist, such as "310224".
    const QDate d(yy < 30 ? 2000 + yy : 1900 + yy, t.mid(2, 2).toInt(), t.left(2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// The new name is in capitals, and each "CSV" in it is replaced, not just the extension:
// "verkoop.csv" becomes "VERKOOP.OLD", "csv1.csv" becomes "OLD1.OLD", and "verkoop.txt" becomes
// "VERKOOP.TXT.OLD".
QString ProcessedName(const QString& financeName)
{
    const QString upper = core::TrimText(financeName).toUpper();
    QString renamed = upper;
    renamed.replace(QLatin1String("CSV"), QLatin1String("OLD"));
    // A name without "CSV" would name the file itself: it gets ".OLD" added, so a booked file
    // is never read again.
    if (renamed == upper)
        renamed += QLatin1String(".OLD");
    return renamed;
}

ImportOutcome ImportVerkoopfacturenFromOrvex(const engine::DossierContext& ctx, const ImportSettings& st, const QString& logPath,
                                              const QDate& today)
{
    Log log(logPath);
    log.write(QString());
    log.write(QStringLiteral("Import van ") + today.toString(core::g.gstrDatumFormaat));

    const QString folder = withSeparator(st.folder);
    const QString debit = folder + st.debit, credit = folder + st.credit, finance = folder + st.finance;
    ImportOutcome out;
    try {
        // The run holds journal "VD" (on the server), so that two runs never both find an
        // invoice number free.
        std::optional<engine::SerialisingRow> lock;
        if (st.verkoopfacturen) {
            // A connection of its own, closed before the session opens: the session wants the row
            // to lock when it is constructed, so the journal's key must be known earlier. If there
            // is no such journal no lock is set, and prepareInvoices() reports it.
            db::Connection pre(ctx.connectionString);
            const db::Value vd = pre.scalar(QStringLiteral("SELECT MIN(DagboekenID) FROM Dagboeken WHERE Code = ?"),
                                            {QStringLiteral("VD")});
            if (!vd.isNull())
                lock = engine::SerialisingRow{QStringLiteral("Dagboeken"), QStringLiteral("DagboekenID"), vd.toLong()};
        }
        engine::PostingSession s(ctx, lock);
        Importer imp(s, log);
        if (st.verkoopfacturen)
            imp.prepareInvoices();
        // A file that isn't there is skipped without an error. Customers come before the invoices,
        // because klantenID() would otherwise create them with little more than a name.
        if (st.klanten && QFileInfo::exists(debit))
            imp.parties(debit, st.debit, kKlanten);
        if (st.leveranciers && QFileInfo::exists(credit))
            imp.parties(credit, st.credit, kLeveranciers);
        const bool financeRead = st.verkoopfacturen && QFileInfo::exists(finance);
        if (financeRead)
            imp.invoices(finance, st.finance);
        out = imp.outcome;
        // With one bad line or more, commit() isn't called and the final log line says that
        // nothing was booked. The counters are raised inside the same transaction, just before it
        // is committed.
        if (out.badLines == 0) {
            imp.counters();
            s.commit();
            out.committed = true;
        }
        // Renaming waits for the commit, so that a run that books nothing leaves the file under
        // its own name for the next attempt. A rename that fails is reported but doesn't undo the
        // booking.
        if (out.committed && financeRead) {
            const QString renamed = ProcessedName(st.finance);
            const QString target = folder + renamed;
            // A name that reaches a database or program file is never moved nor replaced. Both
            // names are judged, and renamed, in the one folder opened for them.
            const core::ProtectedPlaces places = core::ProtectedPlaces::current();
            const files::Place from = files::Place::at(finance);
            const files::Place to = from.sibling(QFileInfo(target).fileName());
            QString why;
            // Both names are tested, by path and by opened place, and the first refusal found is
            // the one reported.
            for (const files::Place& p : {from, to}) {
                if (why.isEmpty())
                    why = core::CheckOutputPath(p.path(), places).refusal;
                if (why.isEmpty())
                    why = core::CheckOutputPlace(p, places).refusal;
            }
            if (!why.isEmpty())
                out.renameError = why;
            else if (files::Rename(from, to).isEmpty())
                out.renamedTo = target;
            else
                out.renameError = QStringLiteral("%1 kon niet hernoemd worden naar %2").arg(st.finance, renamed);
        }
    } catch (const db::Error& e) {
        // Errors outside a single line end up here, such as a missing journal or an unreadable
        // file. They count as a bad line, so the closing log line doesn't report zero errors for a
        // run that failed.
        ++out.badLines;
        out.committed = false;
        log.write(QStringLiteral("(ImportVerkoopfacturenFromOrvex)") + QString::number(e.number()) + QLatin1Char(':')
                  + e.description());
    }
    if (out.committed)
        log.write(out.renameError.isEmpty() ? QStringLiteral("Uitgevoerd") : QStringLiteral("Uitgevoerd; ") + out.renameError);
    else
        log.write(QStringLiteral("Import niet uitgevoerd: %1 foutieve regel(s); er is niets geboekt").arg(out.badLines));
    return out;
}

} // namespace exchange
