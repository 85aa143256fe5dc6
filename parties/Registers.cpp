/*
 * Lists, filters, numbers, saves, deletes and prints customers and suppliers with one set of
 * functions, where a Kind picks the table, key and counter names through reg(). A list starts in
 * loadList, which joins a start range with a filter and falls back to the whole register when
 * nothing matches; readParty then fetches all columns of one party. For a save, saveMessages
 * collects the objections first, and save judges the number again under a lock before it writes.
 * Numbers come from a counter in ParametersBoekhouding through takeNumber and can go back through
 * giveBack. The rest looks up codes, builds the account overview and shapes rows for reports,
 * labels and text blocks.
 */
#include "parties/Registers.h"

#include "core/Amount.h"
#include "core/Checks.h"
#include "core/Globals.h"
#include "core/Iban.h"
#include "core/PartyNumbers.h"
#include "core/Rounding.h"
#include "core/VatCodes.h"
#include "platform/db/RowLock.h"

#include <QRegularExpression>
#include <limits>

namespace parties {

namespace {

// Added to a start text to make the upper end of a range: JAN gives JAN up to JANzzz..., and
// JANSSENS falls between the two.
const QString kZ = QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz");

// Makes a text literal for the criteria of Recordset::find, which are built as text without
// parameters. An apostrophe is doubled, so 't Hof becomes '''t Hof' and does not end the literal
// early.
QString quoted(const QString& s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// Text that does not read as a whole number becomes Null without an error, so input that must be
// refused has to be caught earlier, in saveMessages.
db::Value idOrNull(const QString& text)
{
    if (auto n = core::ReadWholeNumber(text))
        return db::Value(qint64(*n));
    return db::Value::null();
}

// The number that stands for true in the connected database, which readAccount writes into its
// SQL.
int trueValue(db::Connection& c) { return c.dialect().trueValue(); }

} // namespace

// What an unfilled masked field shows. These must keep the shape of vatMask and bankMask with an
// underscore for every #; otherwise storedText no longer recognises an empty field and the
// underscores are stored.
const QString kEmptyVatMask = QStringLiteral("____-___-___");
const QString kEmptyBankMask = QStringLiteral("___-_______-__");

// The two rows are built once and live until the program ends, so callers may keep references to
// their texts. A kind other than Klant gets the supplier row.
const Register& reg(Kind k)
{
    static const Register klant{Kind::Klant, "Klanten", "KlantenID", "KlantenRefnr", "KlantenGroepen",
                                "VerkoopboekMaster", "sp_KlantenRekening_Credit", "klant"};
    static const Register leverancier{Kind::Leverancier, "Leveranciers", "LeveranciersID", "LeveranciersRefnr",
                                      "LeveranciersGroepen", "InkoopboekMaster", "sp_LeveranciersRekening_Debet",
                                      "leverancier"};
    return k == Kind::Klant ? klant : leverancier;
}

// ---- List ------------------------------------------------------------------------------

QString listSelect(Kind k)
{
    // Left joins keep a party whose country, town, group or terms are not filled in. listSql cuts
    // this text at its first " FROM ", so no column expression before the joins may contain that
    // word between blanks.
    if (k == Kind::Klant)
        return QStringLiteral(
            "SELECT Klanten.Naam, Klanten.Refnr, Klanten.StrippedNaam, Klanten.KlantenID, Klanten.Aanhef, Klanten.Naam2, "
            "Klanten.Adres, Klanten.Adres2, Klanten.LandenID, Landen.LandCode, Klanten.GemeentenID, Gemeenten.Postnr, "
            "Gemeenten.Gemeente, Klanten.Woonplaats, Klanten.ISOcode, Klanten.BTWnr, Klanten.Telefoonnr, Klanten.Faxnr, "
            "Klanten.KlantenGroepen1ID, KlantenGroepen1.Groep1, Klanten.KlantenGroepen2ID, KlantenGroepen2.Groep2, "
            "Klanten.Banknr, Klanten.GSMnr, Klanten.Optie1, Klanten.Optie2, Klanten.BTWcodes_VerkoopID, "
            "BTWcodes_Verkoop.BTWcode, Klanten.BetalingsvoorwaardenID, Klanten.Betalingsdagen, "
            "Betalingsvoorwaarden.Betalingsvoorwaarde, Klanten.RekeningenID, Rekeningen.Rekeningnr, Klanten.Status, "
            "Klanten.Info, Klanten.Memo, Klanten.eMail, Klanten.Saldo, Klanten.TalenID, Klanten.IBAN, Klanten.BIC, "
            "Klanten.KostenplaatsenID, Kostenplaatsen.KostenplaatsCode "
            "FROM ((((((((Klanten LEFT JOIN Landen ON Klanten.LandenID = Landen.LandenID) "
            "LEFT JOIN Gemeenten ON Klanten.GemeentenID = Gemeenten.GemeentenID) "
            "LEFT JOIN KlantenGroepen1 ON Klanten.KlantenGroepen1ID = KlantenGroepen1.KlantenGroepen1ID) "
            "LEFT JOIN KlantenGroepen2 ON Klanten.KlantenGroepen2ID = KlantenGroepen2.KlantenGroepen2ID) "
            "LEFT JOIN BTWcodes_Verkoop ON Klanten.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID) "
            "LEFT JOIN Betalingsvoorwaarden ON Klanten.BetalingsvoorwaardenID = Betalingsvoorwaarden.BetalingsvoorwaardenID) "
            "LEFT JOIN Rekeningen ON Klanten.RekeningenID = Rekeningen.RekeningenID) "
            "LEFT JOIN Kostenplaatsen ON Klanten.KostenplaatsenID = Kostenplaatsen.KostenplaatsenID)");
    // Rekeningen is joined five times, once for each account of the supplier, and the account
    // numbers need aliases to be told apart by name. Adres2 and the cost centre exist for
    // customers and are not selected here.
    return QStringLiteral(
        "SELECT Leveranciers.Naam, Leveranciers.Refnr, Leveranciers.StrippedNaam, Leveranciers.LeveranciersID, "
        "Leveranciers.Aanhef, Leveranciers.Naam2, Leveranciers.Adres, Leveranciers.LandenID, Landen.LandCode, "
        "Leveranciers.GemeentenID, Gemeenten.Postnr, Gemeenten.Gemeente, Leveranciers.Woonplaats, Leveranciers.ISOcode, "
        "Leveranciers.BTWnr, Leveranciers.Telefoonnr, Leveranciers.Faxnr, Leveranciers.LeveranciersGroepen1ID, "
        "LeveranciersGroepen1.Groep1, Leveranciers.LeveranciersGroepen2ID, LeveranciersGroepen2.Groep2, "
        "Leveranciers.Banknr, Leveranciers.GSMnr, Leveranciers.Optie1, Leveranciers.Optie2, "
        "Leveranciers.BTWsysteem_InkoopID, BTWsysteem_Inkoop.BTWsysteemCode, Leveranciers.BTWcodes_InkoopID, "
        "BTWcodes_Inkoop.BTWcode, Leveranciers.BetalingsvoorwaardenID, Leveranciers.Betalingsdagen, "
        "Betalingsvoorwaarden.Betalingsvoorwaarde, Leveranciers.RekeningenID, Rekeningen.Rekeningnr AS RekeningenRekeningnr, "
        "Leveranciers.Status, Leveranciers.Info, Leveranciers.Memo, Leveranciers.eMail, Leveranciers.RekeningenID2, "
        "Rekeningen_2.Rekeningnr AS Rekeningen_2Rekeningnr, Leveranciers.RekeningenID3, "
        "Rekeningen_3.Rekeningnr AS Rekeningen_3Rekeningnr, Leveranciers.RekeningenID4, "
        "Rekeningen_4.Rekeningnr AS Rekeningen_4Rekeningnr, Leveranciers.RekeningenID5, "
        "Rekeningen_5.Rekeningnr AS Rekeningen_5Rekeningnr, Leveranciers.TalenID, Leveranciers.IBAN, Leveranciers.BIC, "
        "Leveranciers.Saldo "
        "FROM (((((((((((Leveranciers LEFT JOIN Landen ON Leveranciers.LandenID = Landen.LandenID) "
        "LEFT JOIN Gemeenten ON Leveranciers.GemeentenID = Gemeenten.GemeentenID) "
        "LEFT JOIN LeveranciersGroepen1 ON Leveranciers.LeveranciersGroepen1ID = LeveranciersGroepen1.LeveranciersGroepen1ID) "
        "LEFT JOIN LeveranciersGroepen2 ON Leveranciers.LeveranciersGroepen2ID = LeveranciersGroepen2.LeveranciersGroepen2ID) "
        "LEFT JOIN BTWcodes_Inkoop ON Leveranciers.BTWcodes_InkoopID = BTWcodes_Inkoop.BTWcodes_InkoopID) "
        "LEFT JOIN Betalingsvoorwaarden ON Leveranciers.BetalingsvoorwaardenID = Betalingsvoorwaarden.BetalingsvoorwaardenID) "
        "LEFT JOIN Rekeningen ON Leveranciers.RekeningenID = Rekeningen.RekeningenID) "
        "LEFT JOIN BTWsysteem_Inkoop ON Leveranciers.BTWsysteem_InkoopID = BTWsysteem_Inkoop.BTWsysteem_InkoopID) "
        "LEFT JOIN Rekeningen AS Rekeningen_2 ON Leveranciers.RekeningenID2 = Rekeningen_2.RekeningenID) "
        "LEFT JOIN Rekeningen AS Rekeningen_3 ON Leveranciers.RekeningenID3 = Rekeningen_3.RekeningenID) "
        "LEFT JOIN Rekeningen AS Rekeningen_4 ON Leveranciers.RekeningenID4 = Rekeningen_4.RekeningenID) "
        "LEFT JOIN Rekeningen AS Rekeningen_5 ON Leveranciers.RekeningenID5 = Rekeningen_5.RekeningenID");
}

// Limits a list to the entries that begin with the start text. An empty condition means no limit:
// that is the result for an empty start, for the sort by number, and for the sort by info on
// suppliers.
ListCondition startRange(Kind k, int sort, const QString& start)
{
    if (start.isEmpty())
        return {};
    const QString& t = reg(k).table;
    if (sort == kSortNaam) {
        // The typed text must go through the same function that save uses to fill StrippedNaam, or
        // the two would not compare.
        const QString s = core::StrippedStr(start);
        return {QStringLiteral("%1.StrippedNaam >= ? AND %1.StrippedNaam <= ?").arg(t), {s, s + kZ}};
    }
    if (sort == kSortInfo && k == Kind::Klant) {
        const QString u = start.toUpper();
        return {QStringLiteral("Klanten.Info >= ? AND Klanten.Info <= ?"), {u, u + kZ}};
    }
    return {};
}

QString listSql(Kind k, int sort, const ListCondition& where)
{
    const Register& r = reg(k);
    const QString& t = r.table;
    // The grid's columns and what positioning and search read; the joins stay for the filter.
    const QString full = listSelect(k);
    // Replaces the wide column list but keeps everything from " FROM " on, so a filter on Landen
    // or Gemeenten still finds its table here.
    QString s = QStringLiteral("SELECT %1.Naam, %1.Refnr, %1.StrippedNaam, %1.%2, %1.Info").arg(t, r.key)
        + full.mid(full.indexOf(QLatin1String(" FROM ")));
    // The parameters are not part of the text: whoever runs it passes where.params along, in the
    // order of the question marks.
    if (!where.isEmpty())
        s += QStringLiteral(" WHERE ") + where.sql;
    // The order must follow the column that positionOnStart and searchCriterion compare with >=,
    // because the first hit is the nearest entry only in a sorted list.
    if (sort == kSortNaam)
        s += QStringLiteral(" ORDER BY %1.StrippedNaam").arg(t);
    else if (sort == kSortInfo && k == Kind::Klant)
        s += QStringLiteral(" ORDER BY Klanten.Info NULLS FIRST");   // the server would put them last
    else
        s += QStringLiteral(" ORDER BY %1.Refnr").arg(t);
    return s;
}

// Fetches one party with the full column set, where the list carries only five columns. An unknown
// key gives a recordset without rows, so the caller has to test for that.
db::Recordset readParty(db::Connection& c, Kind k, qint64 key)
{
    const Register& r = reg(k);
    db::RecordsetOptions o;
    o.baseTable = r.table;
    db::Recordset rs = c.query(listSelect(k) + QStringLiteral(" WHERE %1.%2 = ?").arg(r.table, r.key), {key}, o);
    rs.disconnect();
    return rs;
}

namespace {

// An empty condition opens the whole register; loadList uses that for its second attempt.
db::Recordset openList(db::Connection& c, Kind k, int sort, const ListCondition& where)
{
    db::RecordsetOptions o;
    o.baseTable = reg(k).table;
    db::Recordset rs = c.query(listSql(k, sort, where), where.params, o);
    rs.disconnect();
    return rs;
}

} // namespace

// Puts the list on the entry that fits the start text best. Without rows or without a start text
// the current row stays where it is.
void positionOnStart(db::Recordset& rs, int sort, const QString& start)
{
    if (rs.recordCount() == 0 || start.isEmpty())
        return;
    rs.moveFirst();
    bool found = false;
    if (sort == kSortNaam) {
        // Lands on the first name at or after the start text, so a name that does not exist still
        // brings the user to its place in the alphabet.
        found = rs.find(QStringLiteral("StrippedNaam >= ") + quoted(core::StrippedStr(start)));
    } else if (sort == kSortInfo) {
        const QString u = start.toUpper();
        // Info is tried first as a text found anywhere, with both sides in capitals: "abc" stops
        // at "x ABC y". The comparison by alphabet follows only when no row contains it.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs.value(QStringLiteral("Info")).toString().toUpper().contains(u)) {
                found = true;
                break;
            }
        if (!found) {
            // The scan has run past the last row, so the search must go back to the top before it
            // can find anything.
            rs.moveFirst();
            found = rs.find(QStringLiteral("Info >= ") + quoted(u));
        }
    } else {
        // A list by number has no start text to look for and stays on its first row.
        return;
    }
    // A start text beyond the last entry leaves the list on a real row instead of past the end.
    if (!found)
        rs.moveLast();
}

// Tries start range and filter together first. When that gives no rows the whole register is
// opened instead, so the result is empty only if the register itself is, or if a list without
// range or filter found nothing.
LoadedList loadList(db::Connection& c, Kind k, int sort, const QString& start, const ListCondition& filter)
{
    LoadedList out;
    ListCondition where = startRange(k, sort, start);
    where.andAlso(filter);
    out.rs = openList(c, k, sort, where);
    if (out.rs.recordCount() > 0)
        return out;
    // With a filter in play the start range is dropped along with it and the list is not
    // positioned; filterDropped lets the caller tell the user that the filter no longer applies.
    if (!filter.isEmpty()) {
        out.filterDropped = true;
        out.rs = openList(c, k, sort, {});
    } else if (!startRange(k, sort, start).isEmpty()) {
        // Reached only when a start range did the limiting. Without a range the first query
        // already covered the whole register, and asking again would give the same empty list.
        out.rs = openList(c, k, sort, {});
        positionOnStart(out.rs, sort, start);
    }
    return out;
}

// Turns a window field and its text into a condition, with three outcomes: a condition, nothing
// with refused set when a number cannot be read, and nothing with refused clear when the field is
// not one to filter on. The pointer refused may be null.
std::optional<ListCondition> filterCondition(Kind k, const QString& control, const QString& text, bool* refused)
{
    if (refused)
        *refused = false;
    const QString& t = reg(k).table;
    const QString& dbo = core::g.gstrDbo;
    const QString u = text.toUpper();
    auto contains = [&](const QString& column) {
        // Instr gives the position counted from 1 and 0 when the text is absent. The column is
        // raised to capitals to match the raised parameter, so case does not count; the prefix
        // from the globals stands before both function names.
        return ListCondition{QStringLiteral("%1Instr(1, %1UCase(%2), ?) <> 0").arg(dbo, column), {u}};
    };
    auto equals = [&](const QString& column, const QString& value) {
        return ListCondition{column + QStringLiteral(" = ?"), {value}};
    };
    const bool klant = k == Kind::Klant;
    const QString groep = reg(k).groups;
    if (control == QLatin1String("TxtRefnr")) {
        const auto n = core::ReadWholeNumber(text);
        if (!n) {
            if (refused)
                *refused = true;
            return std::nullopt;
        }
        // Passed as a number, not as text, since Refnr is compared by value: "007" finds party 7.
        return ListCondition{t + QStringLiteral(".Refnr = ?"), {qint64(*n)}};
    }
    static const QStringList containsOwn = {"Aanhef", "Naam2", "Adres", "Adres2", "Woonplaats", "ISOcode", "eMail", "Info"};
    // Field names are "Txt" followed by the column name, so TxtWoonplaats filters on Woonplaats. A
    // new entry in the list above must keep to that form.
    const QString col = control.mid(3);
    if (control == QLatin1String("TxtNaam"))
        return contains(t + QStringLiteral(".StrippedNaam"));
    // Adres2 is let through for customers only, because the supplier query has no such column.
    if (control.startsWith(QLatin1String("Txt")) && containsOwn.contains(col) && (klant || col != QLatin1String("Adres2")))
        return contains(t + QLatin1Char('.') + col);
    if (control == QLatin1String("TxtLand"))
        return contains(QStringLiteral("Landen.LandCode"));
    if (control == QLatin1String("TxtGemeente"))
        return contains(QStringLiteral("Gemeenten.Gemeente"));
    // A postcode must match as a whole: 90 does not bring up 9000.
    if (control == QLatin1String("TxtPostnr"))
        return equals(QStringLiteral("Gemeenten.Postnr"), text);
    if (control == QLatin1String("TxtBTWnr") || control == QLatin1String("TxtTelefoonnr") || control == QLatin1String("TxtFaxnr"))
        return equals(t + QLatin1Char('.') + col, text);
    if (control == QLatin1String("TxtBanknr") || control == QLatin1String("TxtGSMnr"))
        return equals(t + QLatin1Char('.') + col, u);
    // The field name carries the register, as in TxtKlantenGroepen1, and leads to
    // KlantenGroepen1.Groep1. A group field of the other register matches nothing and ends in the
    // empty result below.
    if (control == QStringLiteral("Txt%1Groepen1").arg(klant ? "Klanten" : "Leveranciers"))
        return equals(groep + QStringLiteral("1.Groep1"), u);
    if (control == QStringLiteral("Txt%1Groepen2").arg(klant ? "Klanten" : "Leveranciers"))
        return equals(groep + QStringLiteral("2.Groep2"), u);
    if (klant && control == QLatin1String("TxtRekeningnr"))
        return equals(QStringLiteral("Rekeningen.Rekeningnr"), u);
    return std::nullopt;
}

// Makes the criterion for a search in an open list, on the column that list is sorted by. The
// result is empty only in a list by number when the answer is not a whole number.
std::optional<QString> searchCriterion(int sort, const QString& answer)
{
    if (sort == kSortNaam)
        return QStringLiteral("StrippedNaam >= ") + quoted(core::StrippedStr(answer));
    if (sort == kSortInfo)
        return QStringLiteral("Info >= ") + quoted(answer);
    const auto n = core::ReadWholeNumber(answer);
    if (!n)
        return std::nullopt;
    // Looking for 120 when it does not exist lands on the next higher number, provided the list is
    // in number order.
    return QStringLiteral("Refnr >= %1").arg(*n);
}

// ---- Counter ---------------------------------------------------------------------------

qint32 readCounter(db::Connection& c, Kind k)
{
    // No key condition here or in the updates below: they count on ParametersBoekhouding holding a
    // single row.
    const db::Value v = c.scalar(QStringLiteral("SELECT %1 FROM ParametersBoekhouding").arg(reg(k).counter));
    // An empty counter stops the work with an error, since a made-up number could end up on a
    // party.
    if (v.isNullOrEmpty() || !v.isNumeric())
        throw db::Error(94, QStringLiteral("Ongeldig gebruik van Null"));
    return qint32(v.toLong());
}

qint32 takeNumber(db::Connection& c, Kind k)
{
    // One statement moves the counter and returns what it was: two workstations taking at one
    // moment on the server never read the same value.
    const QString col = reg(k).counter;
    db::Transaction t(c);
    // RETURNING sees the row after the change, so 1 is taken off again: a counter at 41 moves to
    // 42 and the caller gets 41. The condition keeps the counter within 32 bits, and a Null
    // counter fails it too, so in both cases no row comes back.
    const db::Value v = c.scalar(QStringLiteral("UPDATE ParametersBoekhouding SET %1 = %1 + 1 WHERE %1 < ? RETURNING %1 - 1").arg(col),
                                 {qint64(std::numeric_limits<qint32>::max())});
    if (v.isNullOrEmpty()) {
        // Nothing moved: the counter is empty or already at the top.
        if (readCounter(c, k) == std::numeric_limits<qint32>::max())
            throw db::Error(6, QStringLiteral("Overloop"));
        throw db::Error(94, QStringLiteral("Ongeldig gebruik van Null"));
    }
    t.commit();
    return qint32(v.toLong());
}

// Undoes takeNumber for a number that was not used after all. False means that nothing changed,
// either because the text is no whole number or because the counter has moved on.
bool giveBack(db::Connection& c, Kind k, const QString& numberText)
{
    const auto n = core::ReadWholeNumber(numberText);
    if (!n)
        return false;
    db::Transaction t(c);
    // The counter steps back only if it still stands just past the number: 41 goes back while the
    // counter is 42. Once another workstation has taken 42 the counter is 43, no row matches and
    // 41 stays a gap. The sum is made in 64 bits, so the highest number does not overflow.
    const qint64 changed = c.execute(
        QStringLiteral("UPDATE ParametersBoekhouding SET %1 = %1 - 1 WHERE %1 = ?").arg(reg(k).counter),
        {qint64(*n) + 1});
    t.commit();
    return changed > 0;
}

void setCounter(db::Connection& c, Kind k, qint32 value)
{
    // The same lower limit as saveMessages sets for a party's number: a counter at 0 would hand
    // out a number that cannot be saved.
    if (value <= 0)
        throw db::Error(db::err::Constraint, QStringLiteral("Nummer: >0"));
    db::Transaction t(c);
    c.execute(QStringLiteral("UPDATE ParametersBoekhouding SET %1 = ?").arg(reg(k).counter), {qint64(value)});
    t.commit();
}

// ---- Save ------------------------------------------------------------------------------

namespace {

// How the text of a field becomes the value stored. Whole and WholeOrNull are converted alike and
// differ in meaning: saveMessages insists on a readable Refnr and Status, while Betalingsdagen may
// be empty and is then stored as Null.
enum class Conv { Text, Stripped, Id, Vat, Bank, Iban, Bic, WholeOrNull, Whole };
struct Col { const char* name; Conv conv; };

// Lists what a save writes, under names that are both the column and the key in Fields. TalenID is
// left out on purpose of save, which fills it separately so that a value already there survives.
const QVector<Col>& columns(Kind k)
{
    static const QVector<Col> klant = {
        {"Refnr", Conv::Whole}, {"Naam", Conv::Text}, {"StrippedNaam", Conv::Stripped}, {"Aanhef", Conv::Text},
        {"Naam2", Conv::Text}, {"Adres", Conv::Text}, {"Adres2", Conv::Text}, {"LandenID", Conv::Id},
        {"GemeentenID", Conv::Id}, {"Woonplaats", Conv::Text}, {"ISOcode", Conv::Text}, {"BTWnr", Conv::Vat},
        {"Telefoonnr", Conv::Text}, {"Faxnr", Conv::Text}, {"KlantenGroepen1ID", Conv::Id},
        {"KlantenGroepen2ID", Conv::Id}, {"Banknr", Conv::Bank}, {"IBAN", Conv::Iban}, {"BIC", Conv::Bic},
        {"GSMnr", Conv::Text}, {"BTWcodes_VerkoopID", Conv::Id}, {"Betalingsdagen", Conv::WholeOrNull},
        {"BetalingsvoorwaardenID", Conv::Id}, {"RekeningenID", Conv::Id}, {"Status", Conv::Whole},
        {"Info", Conv::Text}, {"eMail", Conv::Text}, {"Memo", Conv::Text}, {"KostenplaatsenID", Conv::Id}};
    static const QVector<Col> leverancier = {
        {"Refnr", Conv::Whole}, {"Naam", Conv::Text}, {"StrippedNaam", Conv::Stripped}, {"Aanhef", Conv::Text},
        {"Naam2", Conv::Text}, {"Adres", Conv::Text}, {"LandenID", Conv::Id}, {"GemeentenID", Conv::Id},
        {"Woonplaats", Conv::Text}, {"ISOcode", Conv::Text}, {"BTWnr", Conv::Vat}, {"Telefoonnr", Conv::Text},
        {"Faxnr", Conv::Text}, {"LeveranciersGroepen1ID", Conv::Id}, {"LeveranciersGroepen2ID", Conv::Id},
        {"Banknr", Conv::Bank}, {"IBAN", Conv::Iban}, {"BIC", Conv::Bic}, {"GSMnr", Conv::Text},
        {"BTWsysteem_InkoopID", Conv::Id}, {"BTWcodes_InkoopID", Conv::Id}, {"Betalingsdagen", Conv::WholeOrNull},
        {"BetalingsvoorwaardenID", Conv::Id}, {"RekeningenID", Conv::Id}, {"RekeningenID2", Conv::Id},
        {"RekeningenID3", Conv::Id}, {"RekeningenID4", Conv::Id}, {"RekeningenID5", Conv::Id},
        {"Status", Conv::Whole}, {"Info", Conv::Text}, {"eMail", Conv::Text}, {"Memo", Conv::Text}};
    return k == Kind::Klant ? klant : leverancier;
}

db::Value converted(const Fields& f, const Col& col)
{
    const QString name = QString::fromLatin1(col.name);
    switch (col.conv) {
    case Conv::Text: return f.value(name);
    // Derived from Naam and not from a field of its own, so the search text follows the name at
    // every save.
    case Conv::Stripped: return core::StrippedStr(f.value(QStringLiteral("Naam")));
    case Conv::Id: return idOrNull(f.value(name));
    case Conv::Vat: return storedText(f.value(name), kEmptyVatMask);
    case Conv::Bank: return storedText(f.value(name), kEmptyBankMask);
    case Conv::Iban: return core::ReadIban(f.value(name));
    case Conv::Bic: return core::ReadBic(f.value(name));
    // Both may give Null here; whether that is allowed has been decided before the save.
    case Conv::WholeOrNull:
    case Conv::Whole: return idOrNull(f.value(name));
    }
    return {};
}

} // namespace

// Compares the whole text, so only an entirely unfilled mask becomes empty; anything else is
// stored as shown, separators included.
QString storedText(const QString& shown, const QString& emptyMask)
{
    return shown == emptyMask ? QString() : shown;
}

namespace {

// Used for the early check and for the one under the lock, so the user reads the same words in
// either case.
QString numberTakenMessage(Kind k)
{
    return core::PartyNumberTaken(k == Kind::Leverancier);
}

// Leaves the party itself out, so that saving key 7 with its own number 100 is no clash. A new
// party has key 0.
bool numberTaken(db::Connection& c, Kind k, qint64 nr, qint64 key)
{
    const Register& r = reg(k);
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Refnr = ? AND %2 <> ?").arg(r.table, r.key), {nr, key}).toLong()
        > 0;
}

// The deletes of these codes judge the parties naming them: each stays until the save commits.
void holdNamedCodes(db::Connection& c, const QStringList& names, const db::Params& values)
{
    // Only columns whose table has the same name without "ID" can stand here, because the table
    // name is made by cutting two characters: LandenID gives Landen, but RekeningenID2 would give
    // RekeningenI.
    static const struct {
        const char* column;
        const char* what;
    } named[] = {{"LandenID", "Het land"},
                 {"GemeentenID", "De gemeente"},
                 {"KlantenGroepen1ID", "De groep"},
                 {"KlantenGroepen2ID", "De groep"},
                 {"LeveranciersGroepen1ID", "De groep"},
                 {"LeveranciersGroepen2ID", "De groep"},
                 {"BetalingsvoorwaardenID", "De betalingsvoorwaarde"},
                 {"KostenplaatsenID", "De kostenplaats"}};
    // Names and values run in step, so the position of a name is also that of its value. Columns
    // of the other register are not among the names and are passed over.
    for (const auto& n : named)
        if (const int i = names.indexOf(QLatin1String(n.column)); i >= 0) {
            const QString column = QString::fromLatin1(n.column);
            db::requireReferenced(c, column.chopped(2), column, values.at(i), QString::fromLatin1(n.what));
        }
}

} // namespace

// Gathers all objections instead of stopping at the first, so the user can mend them in one go; an
// empty list means the save may go on. Nothing is locked here, which is why save looks at the
// number once more.
QStringList saveMessages(db::Connection& c, Kind k, const Fields& f, qint64 key)
{
    QStringList m;
    const auto nr = core::ReadWholeNumber(f.value(QStringLiteral("Refnr")));
    if (!nr) {
        m << QStringLiteral("Nr: niet leeg en numerisch");
    } else if (*nr <= 0) {
        // The database is asked about a number only after it has proved readable and positive.
        m << QStringLiteral("Nr: >0");
    } else if (numberTaken(c, k, *nr, key)) {
        m << numberTakenMessage(k);
    }
    QString naam = f.value(QStringLiteral("Naam"));
    if (!core::Check_Text(naam))
        m << QStringLiteral("Naam: niet leeg");
    const QString dagen = f.value(QStringLiteral("Betalingsdagen"));
    // No days at all is allowed; only text that is present and unreadable is refused, since it
    // would otherwise be stored as Null without a word.
    if (!dagen.isEmpty() && !core::ReadWholeNumber(dagen))
        m << QStringLiteral(" Aantal dagen betalingsvoorwaarde: numerisch");
    // IBAN and BIC are judged as a pair; an empty answer means there is no objection.
    if (const QString why = core::IbanBicPairRefusal(f.value(QStringLiteral("IBAN")), f.value(QStringLiteral("BIC")));
        !why.isEmpty())
        m << why;
    // Status may not be empty either, as it would be written as Null.
    if (!core::ReadWholeNumber(f.value(QStringLiteral("Status"))))
        m << QStringLiteral("Status: numerisch");
    return m;
}

// Writes a new party when key is 0 and an existing one otherwise, and returns the key of the row
// written. The field checks of saveMessages are not repeated, apart from the number, so they must
// have passed first.
qint64 save(db::Connection& c, Kind k, const Fields& f, qint64 key)
{
    const Register& r = reg(k);
    QStringList names;
    db::Params values;
    // Builds names and values in the same order. The statements below pair them by position, so
    // whatever is added to one list must be added to the other at the same place.
    for (const Col& col : columns(k)) {
        names << QString::fromLatin1(col.name);
        values << converted(f, col);
    }
    db::Transaction t(c);
    // The number judged again where it is written: another workstation may have saved it since
    // the checks, and its save takes the same lock.
    db::holdRule(c, r.table + QStringLiteral(".Refnr"));
    if (const auto nr = core::ReadWholeNumber(f.value(QStringLiteral("Refnr"))); nr && numberTaken(c, k, *nr, key))
        throw db::Refused(numberTakenMessage(k));
    // Must run before the write and inside the transaction: a country or group deleted in between
    // would leave the party pointing at nothing.
    holdNamedCodes(c, names, values);
    qint64 written = key;
    if (key == 0) {
        // Since TalenID is not among the columns, a new party gets its value here. The
        // placeholders are counted afterwards, so this one is included.
        names << QStringLiteral("TalenID");
        values << qint64(1);
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        core::WritingPartyNumber(k == Kind::Leverancier, [&] {
            return c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(r.table, names.join(", "), marks.join(", ")),
                             values);
        });
        // Read directly after the insert, before any other insert on this connection can replace
        // it.
        written = c.lastInsertId();
    } else {
        QStringList sets;
        for (const QString& n : names)
            sets << n + QStringLiteral(" = ?");
        // The key goes last because its question mark stands in the WHERE clause, after those of
        // the SET list.
        values << key;
        const auto changed = core::WritingPartyNumber(k == Kind::Leverancier, [&] {
            return c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(r.table, sets.join(", "), r.key), values);
        });
        // No row changed means the party has been deleted since it was read. The error keeps the
        // caller from believing that the data was stored.
        if (changed == 0)
            throw db::Error(db::err::RowNotFound, QStringLiteral("De %1 bestaat niet meer").arg(r.word));
        // A statement of its own, so that only a Null language is filled and one chosen earlier is
        // left alone.
        c.execute(QStringLiteral("UPDATE %1 SET TalenID = 1 WHERE %2 = ? AND TalenID IS NULL").arg(r.table, r.key), {key});
    }
    t.commit();
    return written;
}

// Tells whether anything still refers to the party. Each table named here is searched on the
// party's own key name, so a table added to a list must have a KlantenID or LeveranciersID column.
bool inUse(db::Connection& c, Kind k, qint64 key)
{
    static const QStringList klant = {"VerkoopboekMaster", "Brieven", "KlantenArtikels", "KlantenContacts",
                                      "KlantenLeveringsadressen", "Kostenplaatsen"};
    static const QStringList leverancier = {"InkoopboekMaster", "Brieven", "LeveranciersOverschrijvingen", "Artikels"};
    const Register& r = reg(k);
    for (const QString& t : k == Kind::Klant ? klant : leverancier)
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t, r.key), {key}).toLong() > 0)
            return true;
    // The customer for the daily receipts is named in the settings under a different column name,
    // so the loop above cannot find it.
    if (k == Kind::Klant
        && c.scalar(QStringLiteral("SELECT COUNT(*) FROM ParametersBoekhouding WHERE KlantenID_Dagontvangsten = ?"), {key}).toLong() > 0)
        return true;
    // The window writes an invoicing row at every save: only one that names a code is a use.
    if (k == Kind::Klant
        && c.scalar(QStringLiteral("SELECT COUNT(*) FROM KlantenAdministratie WHERE KlantenID = ? AND (VertegenwoordigersID IS NOT NULL "
                                   "OR KortingsgroepenID IS NOT NULL OR KortingsgroepenID2 IS NOT NULL)"),
                    {key})
                .toLong()
            > 0)
        return true;
    return false;
}

bool remove(db::Connection& c, Kind k, qint64 key)
{
    // Bookings change the party's balance, so they hold its row while they run.
    const Register& r = reg(k);
    // The helper hands both callbacks the connection to work on. They must use that one and not c,
    // so that the check and the deletes belong to the same piece of work.
    return db::deleteUnlessInUse(
        c, r.table, r.key, key, [&](db::Connection& own) { return inUse(own, k, key); },
        [&](db::Connection& own) {
            // What is left of its invoicing rows holds only their defaults: they go with it.
            if (k == Kind::Klant)
                own.execute(QStringLiteral("DELETE FROM KlantenAdministratie WHERE KlantenID = ?"), {key});
            own.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(r.table, r.key), {key});
        });
}

// Gives for instance "Klant 12 (Bakkerij) wordt verwijderd."; a blank name drops the brackets as
// well. The values are filled in together, so a percent sign in a name is not taken for a
// placeholder.
QString deleteQuestion(Kind k, const QString& refnr, const QString& naam)
{
    const QString wie = k == Kind::Klant ? QStringLiteral("Klant") : QStringLiteral("Leverancier");
    const QString n = naam.trimmed();
    return (n.isEmpty() ? QStringLiteral("%1 %2 wordt verwijderd.").arg(wie, refnr.trimmed())
                        : QStringLiteral("%1 %2 (%3) wordt verwijderd.").arg(wie, refnr.trimmed(), n))
        + QStringLiteral("\r\nDoorgaan (Uitvoeren)");
}

// ---- Field rules -----------------------------------------------------------------------

QString vatMask(const QString& isoCode)
{
    // An empty mask means free input. The test is on the ISO code BE here, while bankMask looks at
    // the program's own country code B.
    return isoCode == QLatin1String("BE") ? QStringLiteral("####-###-###") : QString();
}

QString bankMask(const QString& landCode)
{
    // Must stay in step with kEmptyBankMask, which is this mask with nothing filled in.
    return landCode == QLatin1String("B") ? QStringLiteral("###-#######-##") : QString();
}

// Proposes an IBAN and BIC from an old account number, for country code B only. Nothing is
// proposed once either field has content, so what the user typed is not overwritten.
std::optional<IbanBic> deriveIbanBic(const QString& landCode, const QString& banknr, const QString& iban,
                                     const QString& bic, const QString& intrastatCode)
{
    QString rest = banknr;
    // Taking out separators and underscores leaves nothing of an unfilled mask, which then counts
    // as no number. The stripped text serves only this test; the generators receive banknr as it
    // was.
    rest.remove(QLatin1Char('-')).remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    if (rest.isEmpty() || !iban.isEmpty() || !bic.isEmpty() || landCode != QLatin1String("B"))
        return std::nullopt;
    return IbanBic{core::GenerateIBAN(banknr, intrastatCode), core::GenerateBIC(banknr, intrastatCode)};
}

// ---- Lookups ---------------------------------------------------------------------------

std::optional<qint64> lookupCode(db::Connection& c, Kind k, CodeTable t, const QString& code)
{
    // VAT codes and systems by the one rule every field and journal line shares.
    auto widened = [](std::optional<qint32> key) { return key ? std::optional<qint64>(*key) : std::nullopt; };
    QString sql;
    const QString g = reg(k).groups;
    // The VAT cases return at once. The others only choose a query, and each must select the key
    // first and the text second, because the loop below reads them by position.
    switch (t) {
    case CodeTable::BTWcodeVerkoop: return widened(core::findBTWcodeVerkoop(c, code));
    case CodeTable::BTWcodeInkoop: return widened(core::findBTWcodeInkoop(c, code));
    case CodeTable::BTWsysteem: return widened(core::findBTWsysteem(c, code));
    case CodeTable::Betalingsvoorwaarde:
        sql = "SELECT BetalingsvoorwaardenID, Betalingsvoorwaarde FROM Betalingsvoorwaarden";
        break;
    // Both group tables follow one pattern: for customers this reads KlantenGroepen1ID and Groep1
    // from KlantenGroepen1.
    case CodeTable::Groep1: sql = QStringLiteral("SELECT %1ID, Groep1 FROM %1").arg(g + "1"); break;
    case CodeTable::Groep2: sql = QStringLiteral("SELECT %1ID, Groep2 FROM %1").arg(g + "2"); break;
    }
    // Walked here, not matched in SQL: the code compares exactly, case and blanks included.
    db::Recordset rs = c.query(sql);
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value v = rs.value(1);
        // Null is skipped before the comparison, because as text it could pass for an empty code.
        // The first match wins.
        if (!v.isNull() && v.toString() == code)
            return rs.value(0).toLong();
    }
    return std::nullopt;
}

QString padAccount(const QString& text, int length)
{
    return core::Padr(text, length, QStringLiteral("0"));
}

// The number is compared as a whole, so it has to come in padded to the length used in Rekeningen.
// If it occurs twice, the lowest key is taken.
std::optional<qint64> lookupAccount(db::Connection& c, const QString& padded)
{
    const db::Value v = c.scalar(QStringLiteral("SELECT RekeningenID FROM Rekeningen WHERE Rekeningnr = ? ORDER BY RekeningenID"),
                                 {padded});
    if (v.isNullOrEmpty())
        return std::nullopt;
    return v.toLong();
}

std::optional<Country> lookupCountry(db::Connection& c, const QString& landCode)
{
    // The program's own code first; then the two-letter code the rest of the world uses for the
    // country ("DE" for "D"), then its VAT prefix ("EL" for "GR").
    for (const char* column : {"LandCode", "IntraStatCode", "ISOcode"}) {
        // A column name cannot be a parameter, so it is put into the text, but it comes from the
        // fixed list above; the typed code stays a parameter. The order of that list decides when
        // a code fits one country in one column and another country in the next.
        db::Recordset rs = c.query(
            QStringLiteral("SELECT LandenID, LandCode, ISOcode FROM Landen WHERE %1 = ? ORDER BY LandenID").arg(QLatin1String(column)),
            {landCode});
        // Returns the codes of the row found, not the text typed, so someone who enters DE gets D
        // back as the country code.
        if (!rs.eof())
            return Country{rs.value(0).toLong(), rs.value(1).toString(), rs.value(2).toString()};
    }
    return std::nullopt;
}

// Compared in code and not in SQL, so case and blanks count: "be" is not known when the table
// holds "BE".
bool isoCodeKnown(db::Connection& c, const QString& isoCode)
{
    db::Recordset rs = c.query(QStringLiteral("SELECT ISOcode FROM Landen"));
    for (; !rs.eof(); rs.moveNext())
        if (!rs.value(0).isNull() && rs.value(0).toString() == isoCode)
            return true;
    return false;
}

// Finds the country code of the dossier by way of its ISO code. The result is empty when the
// dossier has no ISO code or when no country carries it.
std::optional<QString> dossierCountry(db::Connection& c)
{
    const QString iso = c.scalar(QStringLiteral("SELECT ISOcode FROM Dossier WHERE DossierID = 1")).toString();
    if (iso.isEmpty())
        return std::nullopt;
    // Several countries may share an ISO code; the lowest key settles which one is used.
    const db::Value v = c.scalar(QStringLiteral("SELECT LandCode FROM Landen WHERE ISOcode = ? ORDER BY LandenID"), {iso});
    if (v.isNullOrEmpty())
        return std::nullopt;
    return v.toString();
}

// Returns the number of a party with this VAT number, not its key. The text must equal the stored
// one, separators included. No party is left out, so a caller editing one may get that party's own
// number back.
std::optional<qint32> partyWithVatNumber(db::Connection& c, Kind k, const QString& btwnr)
{
    const Register& r = reg(k);
    const db::Value v = c.scalar(QStringLiteral("SELECT Refnr FROM %1 WHERE BTWnr = ? ORDER BY %2").arg(r.table, r.key), {btwnr});
    if (v.isNullOrEmpty())
        return std::nullopt;
    return qint32(v.toLong());
}

// ---- Account tab -----------------------------------------------------------------------

Account readAccount(db::Connection& c, Kind k, qint64 key, bool openOnly)
{
    // Fetches the totals, the documents and their payments for the account tab. With openOnly the
    // totals and the documents are limited to open documents.
    const Register& r = reg(k);
    const QString doc = r.documents;
    const QString docId = doc + QStringLiteral("ID");
    const int yes = trueValue(c);
    // Written once and appended to three queries. It names the document table in full, because the
    // payments query below joins two tables.
    const QString open = openOnly ? QStringLiteral(" AND %1.Openstaand = %2").arg(doc).arg(yes) : QString();
    Account a;
    const db::Value debet = c.scalar(QStringLiteral("SELECT Sum(%1.Bedrag) FROM %1 WHERE %1.%2 = ?%3").arg(doc, r.key, open), {key});
    // A payment does not say whether its document is still open, so the sum goes through the
    // document. The inner join also leaves out payments whose document does not exist.
    const db::Value credit = c.scalar(QStringLiteral("SELECT Sum(P.Bedrag) FROM %1 P INNER JOIN %2 ON P.%3 = %2.%3 "
                                                     "WHERE P.%4 = ?%5").arg(r.payments, doc, docId, r.key, open), {key});
    a.debet = core::RoundAmount(debet.toDouble());
    a.credit = core::RoundAmount(credit.toDouble());
    // Rounded again after the subtraction, because two rounded doubles can still leave a trace:
    // 100.10 minus 99.90 is not exactly 0.20.
    a.saldo = core::RoundAmount(a.debet - a.credit);

    db::RecordsetOptions ro;
    ro.lock = db::LockMode::ReadOnly;
    // Each further arg fills the lowest placeholder left, so the true value must come before the
    // open condition. Openst shows a star for a settled document and a blank for an open one; the
    // newest booking month comes first.
    a.documents = c.query(QStringLiteral("SELECT %1.Soort, %1.Factuurnr, %1.Datum, %1.Vervaldag, %1.Bedrag, %1.Info, "
                                         "CASE WHEN %1.Openstaand = %4 THEN ' ' ELSE '*' END AS Openst, %1.%2 "
                                         "FROM %1 LEFT JOIN Boekmaanden ON %1.BoekmaandenID = Boekmaanden.BoekmaandenID "
                                         "WHERE %1.%3 = ?%5 ORDER BY Boekmaanden.Boekmaand DESC, %1.Soort DESC, %1.Factuurnr DESC")
                              .arg(doc, docId, r.key).arg(yes).arg(open),
                          {key}, ro);
    // Reads all payments of the party, also when only open documents are listed; those of other
    // documents simply have no parent row in the list.
    db::Recordset pay = c.query(QStringLiteral("SELECT Bedrag, Datum, Code, %1, Volgnr, Info FROM %2 WHERE %3 = ? ORDER BY Datum")
                                    .arg(docId, r.payments, r.key),
                                {key}, ro);
    // Ties the payments to their document under the name that statementTable uses to ask for them.
    a.documents.relate(QStringLiteral("Betalingen"), pay, docId, docId);
    a.documents.disconnect();
    return a;
}

// ---- Printouts -------------------------------------------------------------------------

report::Table statementTable(const Account& a, const QString& naam, qint32 refnr)
{
    // Flattens documents and payments into one row per payment. A document of 100 paid in 60 and
    // 40 gives two rows, the first with amount 100 and the second with none, so adding up the
    // column still gives 100.
    report::Table t;
    t.columns = QStringList{"Naam", "Refnr", "Soort", "Factuurnr", "Datum", "Vervaldag", "Bedrag", "Openst", "Betaald",
                            "Datum_betaald", "Code", "Volgnr"};
    db::Recordset docs = a.documents;
    for (docs.moveFirst(); !docs.eof(); docs.moveNext()) {
        // Eight values in the order of the first eight titles, with the amount at index 6, which
        // is cleared below; a column put in before it moves that index.
        const QVector<db::Value> doc = {naam, qint64(refnr), docs.value("Soort"), docs.value("Factuurnr"),
                                        docs.value("Datum"), docs.value("Vervaldag"), docs.value("Bedrag"),
                                        docs.value("Openst")};
        db::Recordset p = docs.childRows(QStringLiteral("Betalingen"));
        bool first = true;
        for (p.moveFirst(); !p.eof(); p.moveNext()) {
            QVector<db::Value> row = doc;
            if (!first)
                row[6] = db::Value::null();     // the document's amount counts once
            first = false;
            row << db::Value(p.value("Bedrag").toDouble()) << p.value("Datum") << p.value("Code") << p.value("Volgnr");
            t.rows << row;
        }
        // Still true when the document has no payments. It then gets one row with the four payment
        // columns empty, so that it does not vanish from the printout.
        if (first)
            t.rows << (QVector<db::Value>(doc) << db::Value::null() << db::Value::null() << db::Value::null()
                                               << db::Value::null());
    }
    return t;
}

QString statementTitle(Kind k, bool openOnly)
{
    return (k == Kind::Klant ? QStringLiteral("Klanten - ") : QStringLiteral("Leveranciers - "))
           + (openOnly ? QStringLiteral("Openstaande rekeningen") : QStringLiteral("Rekeningen"));
}

report::Table fullListTable(Kind, const db::Recordset& rs)
{
    report::Table t;
    t.columns = QStringList{"Refnr", "Naam", "Adres", "Woonplaats", "BTWnr", "Telefoonnr", "Faxnr", "GSMnr", "eMail",
                            "Banknr", "IBAN", "BIC", "Info"};
    // Columns missing from the recordset read as empty text, so the composed cells below can still
    // be made.
    auto col = [&](const QString& c) { return rs.fieldIndex(c) < 0 ? QString() : rs.value(c).toString(); };
    QVector<db::Value> row;
    // Three columns are put together from several fields; the others are read under their own
    // title. A new title must therefore be a field name or get a branch here.
    for (const QString& c : t.columns) {
        if (c == QLatin1String("Naam"))
            row << db::Value((col("Aanhef") + QLatin1Char(' ') + col("Naam")).trimmed());
        else if (c == QLatin1String("Woonplaats"))
            row << db::Value(townLine(col("LandCode"), col("Postnr"), col("Gemeente"), col("Woonplaats")));
        else if (c == QLatin1String("BTWnr"))
            row << db::Value((col("ISOcode") + QLatin1Char(' ') + col("BTWnr")).trimmed());
        else
            row << rs.value(c);
    }
    t.rows << row;
    return t;
}

report::Table barcodeTable(const db::Recordset& rs)
{
    report::Table t;
    t.columns = QStringList{"Refnr", "Naam", "Naam2", "Barcode"};
    auto col = [&](const QString& c) { return rs.fieldIndex(c) < 0 ? db::Value() : rs.value(c); };
    const db::Value refnr = col(QStringLiteral("Refnr"));
    const QString naam = (col(QStringLiteral("Aanhef")).toString() + QLatin1Char(' ') + col(QStringLiteral("Naam")).toString()).trimmed();
    // Number 57 gives "Code 128 57" as barcode text, while a party without a number gets an empty
    // cell.
    t.rows << QVector<db::Value>{refnr, db::Value(naam), col(QStringLiteral("Naam2")),
                                 refnr.isNullOrEmpty() ? db::Value()
                                                       : db::Value(QStringLiteral("Code 128 ") + QString::number(refnr.toLong()))};
    return t;
}

QString townLine(const QString& landCode, const QString& postnr, const QString& gemeente, const QString& woonplaats)
{
    // For country code B the town comes from the Gemeenten table, as in "9000  Gent" with two
    // blanks; for other countries it is the free text of the party. Pick results, lists and labels
    // share this rule.
    if (landCode == QLatin1String("B"))
        return postnr + QStringLiteral("  ") + gemeente;
    return woonplaats;
}

// Lays out one address for a sheet of 16 labels in two columns, numbered from left to right.
// Position is expressed in blank lines above and blanks in front, so it fits only a fixed-width
// font.
Label addressLabel(int n, const db::Recordset& rs)
{
    auto col = [&](const char* name) {
        // Suppliers have no Adres2, which therefore gives an empty line.
        const int i = rs.fieldIndex(QString::fromLatin1(name));
        return i < 0 ? QString() : rs.value(i).toString();
    };
    Label l;
    // Whole division puts two labels on a row of seven lines: labels 1 and 2 get 2 lines above, 3
    // and 4 get 9. From 13 on one more line is added, so 13 gets 2 + 42 + 1 = 45.
    l.emptyLinesAbove = 2 + (n - 1) / 2 * 7 + (n > 12 ? 1 : 0);
    // Odd numbers stand in the left column, even ones in the right.
    const QString indent(n % 2 ? 4 : 90, QLatin1Char(' '));
    // Without a salutation the text would start with a blank and the name would be out of line
    // with the address below it.
    QString naam = col("Aanhef") + QLatin1Char(' ') + col("Naam");
    while (naam.startsWith(QLatin1Char(' ')))
        naam.remove(0, 1);
    // Five lines are returned even when some are empty, so a label has the same height for any
    // party.
    l.lines << indent + naam << indent + col("Naam2") << indent + col("Adres") << indent + col("Adres2")
            << indent + townLine(col("LandCode"), col("Postnr"), col("Gemeente"), col("Woonplaats"));
    return l;
}

std::optional<int> labelNumber(const QString& text)
{
    QString t = text;
    if (!core::Check_Double(t))
        return std::nullopt;
    const double v = core::ToNumber(db::Value(t));
    // Halves go to the even neighbour: 2.5 gives label 2, 3.5 gives 4, and 0.5 gives 0 and is
    // refused. The limits are tested on the double, so a huge number is refused before the cast to
    // int could overflow.
    const double n = core::RoundHalfEven(v, 0);
    if (n < 1 || n > 16)
        return std::nullopt;
    return int(n);
}

// ---- Number-plate text blocks ----------------------------------------------------------

QStringList plates(const QString& info)
{
    // Blanks at both ends are taken off so they give no empty plates. Two blanks in a row inside
    // the text still give an empty entry, and an empty text gives a list with one empty entry, not
    // an empty list.
    QString t = info;
    while (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t.split(QLatin1Char(' '));
}

QString chassisText(const QString& standard, const QString& chassisnr)
{
    QString u = standard.toUpper();
    for (const char* marker : {"CHASSISNR:", "CHASSISNUMMER:", "CHASSIS:"}) {
        const QString m = QString::fromLatin1(marker);
        // Puts the number behind each occurrence of the first marker that is present: "Chassisnr:"
        // with number 123 becomes "CHASSISNR: 123". The standard text comes out in capitals, the
        // number as it was typed.
        if (u.contains(m))
            return u.replace(m, m + QLatin1Char(' ') + chassisnr);
    }
    // Without a marker the block still gets the standard text, only without the number.
    return u;
}

std::optional<StandardBlock> standardBlock(db::Connection& c)
{
    // No block with this code is an ordinary outcome and gives an empty result; a block that
    // exists without text in language 1 is an error further down.
    const db::Value id = c.scalar(QStringLiteral("SELECT TekstblokkenID FROM Tekstblokken WHERE Code = 'CAR' ORDER BY Code"));
    if (id.isNullOrEmpty())
        return std::nullopt;
    db::Recordset rs = c.query(QStringLiteral("SELECT Omschrijving FROM TekstblokOmschrijvingen WHERE TekstblokkenID = ? AND TalenID = 1"),
                               {id});
    if (rs.eof())
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("De standaard tekstblok 'CAR' heeft geen tekst"));
    return StandardBlock{id.toLong(), rs.value(0).toString()};
}

// A plain look without a lock, so the answer may be out of date at once; createBlock asks again
// once it holds the rule.
bool blockExists(db::Connection& c, const QString& code)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Tekstblokken WHERE Code = ?"), {code}).toLong() > 0;
}

// An empty result means the code exists by now and nothing was written; otherwise the key of the
// new block is returned.
std::optional<qint64> createBlock(db::Connection& c, const QString& code, const QString& text)
{
    db::Transaction t(c);
    // The chassis number was asked between the first look and here: another workstation may
    // have made the block meanwhile.
    db::holdRule(c, QStringLiteral("Tekstblokken.Code"));
    if (blockExists(c, code))
        return std::nullopt;
    c.execute(QStringLiteral("INSERT INTO Tekstblokken (Code) VALUES (?)"), {code});
    // Must be read before the second insert, which could replace it with the key of the
    // description row.
    const qint64 id = c.lastInsertId();
    // In the same transaction as the block itself, so no block is left without its text if this
    // insert fails.
    c.execute(QStringLiteral("INSERT INTO TekstblokOmschrijvingen (TekstblokkenID, TalenID, Omschrijving) VALUES (?, 1, ?)"),
              {id, text});
    t.commit();
    return id;
}

} // namespace parties
