/*
 * Keeps the reminder levels with their texts per language, keeps the reminder counter on each
 * sales document, and turns the overdue documents into printable letters. The counter ties these
 * together: a document at 0, 1 or 2 gets the text of the level with that same counter, and at 3 it
 * drops out of the selection. A run goes through reminderQuery and buildReminders, which returns
 * the report plus the documents with their counters as read. Building changes no counter; the
 * caller hands that document list to raiseCounters, which refuses if a counter has moved since.
 * Level and text writes use a plain transaction, counter writes a posting session.
 */
#include "correspondence/reminders/Reminders.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "core/Money.h"
#include "correspondence/letters/Letters.h"
#include "correspondence/selection/PartySelection.h"
#include "core/posting/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/References.h"
#include "platform/db/RowLock.h"
#include "platform/db/RowWriter.h"
#include "platform/db/RuleLock.h"
#include "platform/report/Format.h"
#include "platform/report/Report.h"
#include "reportdefs/crCorrespondentie.h"

#include <QDate>
#include <algorithm>

namespace correspondence {

const QString kMaxLevels = QStringLiteral("Maximum: 3 verschillende herinneringsbrieven");
const QString kNoReminderText = QStringLiteral("Vul eerst de begeleidende tekst in via menu Teksteditor");

namespace {

// Strips white space at the end only; leading blanks stay. levelMessages uses it so that a code
// made of nothing but blanks counts as not filled in.
QString trimRight(QString t)
{
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

// Half-even rounding by way of Money: 0.125 at two decimals gives 0.12, while 0.375 gives 0.38.
// The amounts of a run go through here, so that sums and printed figures agree on the same
// decimals.
double rounded(double x, int decimals)
{
    return core::Money::fromDouble(x, decimals, core::RoundPolicy::HalfEven).toDouble();
}

// Reads one day bound of the request. Blank text means no bound and gives nullopt, which each
// caller treats in its own way; text that is no whole number throws error 13, so a typing mistake
// cannot pass for an absent bound.
std::optional<qint32> dayBound(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const auto n = core::ReadWholeNumber(text.trimmed());
    if (!n)
        throw db::Error(13, QStringLiteral("Overschrijding vervaldag: geen geheel getal (%1)").arg(text));
    return n;
}

} // namespace

// ---- Levels ----------------------------------------------------------------------------

db::Recordset levelList(db::Connection& c)
{
    // The WHERE on TalenID undoes the LEFT JOIN for levels without a base-language text: their
    // TalenID is Null and fails the test, so such a level is not listed.
    return c.query(QStringLiteral(
        "SELECT Herinneringsbrieven.HerinneringsbrievenID, Herinneringsbrieven.Code, Herinneringsbrieven.StatusHerinneringsbrief, "
        "HerinneringsbrievenTeksten.TalenID, HerinneringsbrievenTeksten.Tekst FROM Herinneringsbrieven LEFT JOIN "
        "HerinneringsbrievenTeksten ON Herinneringsbrieven.HerinneringsbrievenID = HerinneringsbrievenTeksten.HerinneringsbrievenID "
        "WHERE HerinneringsbrievenTeksten.TalenID = 1 ORDER BY Herinneringsbrieven.StatusHerinneringsbrief, "
        "Herinneringsbrieven.HerinneringsbrievenID"));
}

bool levelCounterValid(const QString& text)
{
    // Compares the literal text, so "01", " 1" and "3" are all refused. The three values match the
    // maximum of three levels and the "< 3" test in reminderQuery.
    return text == QLatin1String("0") || text == QLatin1String("1") || text == QLatin1String("2");
}

// Returns the complaints in the order they are to be shown; an empty list means both fields are
// filled. The counter is tested for emptiness only, since its value is the business of
// levelCounterValid.
QStringList levelMessages(const QString& code, const QString& counter)
{
    QStringList out;
    if (trimRight(code).isEmpty())
        out << QStringLiteral("Vul documentcode in");
    if (counter.isEmpty())
        out << QStringLiteral("Vul status in");
    return out;
}

qint64 saveLevel(db::Connection& c, qint64 id, const QString& code, int counter, const QString& text)
{
    // Checks and writes share this transaction. Every refusal below throws before the commit, so a
    // level is not stored without its base text.
    db::Transaction t(c);
    // The count and the counters span every level: their saves take turns on the dossier's
    // settings row.
    db::lockRow(c, QStringLiteral("ParametersBoekhouding"), QStringLiteral("ParametersBoekhoudingID"), 1);
    // The maximum is tested for a new level only: with three stored, id 0 is refused, while an
    // edit of one of the three passes because it adds no row.
    if (id == 0 && c.scalar(QStringLiteral("SELECT COUNT(*) FROM Herinneringsbrieven")).toLong() >= 3)
        throw db::Error(0, kMaxLevels);
    const QString taken = QStringLiteral("Teller %1 heeft al een herinneringsbrief").arg(counter);
    // The level's own row is left out of the count, so saving it again with an unchanged counter
    // is accepted. For a new level id is still 0 here and the test covers the rows already stored.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Herinneringsbrieven WHERE StatusHerinneringsbrief = ? AND "
                                "HerinneringsbrievenID <> ?"),
                 {qint64(counter), id})
            .toLong()
        > 0)
        throw db::Error(0, taken);
    // Only the code is converted, to upper case; the text is stored as typed.
    const db::RowValues level{{"Code", code.toUpper()}, {"StatusHerinneringsbrief", qint64(counter)}};
    // The counter's key: a level written past the lock holds the counter.
    auto write = [&](auto&& fn) { return db::refusedOnUniqueKey(fn, db::Error(0, taken)); };
    // id takes the key of the inserted row, because the text row needs it as its parent and the
    // caller gets it back as the result.
    if (id == 0) {
        id = write([&] { return db::insertRow(c, QStringLiteral("Herinneringsbrieven"), level).toLong(); });
        db::insertRow(c, QStringLiteral("HerinneringsbrievenTeksten"),
                      {{"HerinneringsbrievenID", id}, {"TalenID", 1}, {"Tekst", text}});
    } else {
        write([&] { db::updateRow(c, QStringLiteral("Herinneringsbrieven"), id, level); });
        // A level may exist without a base text, as the LEFT JOIN in levelList allows for. The
        // update then touches no row and the text is inserted instead.
        const qint64 n = c.execute(QStringLiteral("UPDATE HerinneringsbrievenTeksten SET Tekst = ? WHERE HerinneringsbrievenID = ? "
                                                  "AND TalenID = 1"),
                                   {text, id});
        if (n == 0)
            db::insertRow(c, QStringLiteral("HerinneringsbrievenTeksten"),
                          {{"HerinneringsbrievenID", id}, {"TalenID", 1}, {"Tekst", text}});
    }
    t.commit();
    return id;
}

namespace {

// The level's row, taken first by every writer of its texts: a save of a translation and the
// level's removal come one after the other.
bool lockLevel(db::Connection& c, qint64 id, db::RowLock how)
{
    // Gives false when the level's row is not there, which saveTranslation reports as deleted
    // meanwhile.
    return db::lockRow(c, QStringLiteral("Herinneringsbrieven"), QStringLiteral("HerinneringsbrievenID"), id, how);
}

} // namespace

void deleteLevel(db::Connection& c, qint64 id)
{
    db::Transaction t(c);
    // Must come before the deletes: a translation being saved at the same moment then either
    // finishes first and is removed below, or waits and finds the level gone. The result is not
    // examined, so removing a level that has already disappeared is not reported.
    lockLevel(c, id, db::RowLock::Delete);
    // The texts go before the level they refer to; the other way round they would for a moment
    // point to a missing row.
    c.execute(QStringLiteral("DELETE FROM HerinneringsbrievenTeksten WHERE HerinneringsbrievenID = ?"), {id});
    c.execute(QStringLiteral("DELETE FROM Herinneringsbrieven WHERE HerinneringsbrievenID = ?"), {id});
    t.commit();
}

QString deleteLevelQuestion(db::Connection& c, qint64 id)
{
    // The question is built from the stored level and not from what is on screen, so unsaved edits
    // do not show up in it.
    db::Recordset rs = c.query(QStringLiteral("SELECT Code, StatusHerinneringsbrief FROM Herinneringsbrieven WHERE HerinneringsbrievenID = ?"),
                               {id});
    const qint64 texts = c.scalar(QStringLiteral("SELECT COUNT(*) FROM HerinneringsbrievenTeksten WHERE HerinneringsbrievenID = ?"), {id})
                             .toLong();
    // A level that no longer exists yields a blank code and counter, and the question can still be
    // put together.
    const QString code = rs.eof() ? QString() : rs.value(0).toString();
    const QString counter = rs.eof() ? QString() : rs.value(1).toString();
    // The three-argument form of arg fills the places in one pass, so a code that itself contains
    // "%2" is not filled in again. One text gives the singular wording; 0 or 3 texts give "zijn
    // teksten in 0 talen" or "zijn teksten in 3 talen".
    return QStringLiteral("De herinneringsbrief %1 (teller %2) wordt verwijderd, met %3.\r\nDoorgaan (Uitvoeren)")
        .arg(code, counter,
             texts == 1 ? QStringLiteral("zijn tekst in 1 taal") : QStringLiteral("zijn teksten in %1 talen").arg(texts));
}

QVector<Translation> translations(db::Connection& c, qint64 talenID)
{
    // B restricts the list to levels with a base text. The language of T is tested in the ON
    // clause on purpose: in the WHERE it would drop the levels that have no translation yet, and
    // those are the ones still to be filled in.
    db::Recordset rs = c.query(
        QStringLiteral("SELECT H.HerinneringsbrievenID, H.Code, T.Tekst FROM (Herinneringsbrieven AS H INNER JOIN "
                       "HerinneringsbrievenTeksten AS B ON B.HerinneringsbrievenID = H.HerinneringsbrievenID AND B.TalenID = 1) "
                       "LEFT JOIN HerinneringsbrievenTeksten AS T ON T.HerinneringsbrievenID = H.HerinneringsbrievenID AND "
                       "T.TalenID = ? ORDER BY H.StatusHerinneringsbrief, H.HerinneringsbrievenID"),
        {talenID});
    QVector<Translation> out;
    // The text is kept as a db::Value, so that a translation not yet stored (Null) remains
    // distinct from one stored as empty text.
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.value(0).toLong(), rs.value(1).toString(), rs.value(2)});
    return out;
}

void saveTranslation(db::Connection& c, qint64 levelID, qint64 talenID, const QString& text)
{
    // The level is locked before its text is written, which keeps a translation from being added
    // to a level that deleteLevel is removing.
    db::Transaction t(c);
    // Two first saves of one translation: the later one finds the row the first wrote and
    // stores its text over it.
    if (!lockLevel(c, levelID, db::RowLock::Write))
        throw db::deletedMeanwhile(db::definiteRowName(QStringLiteral("Herinneringsbrieven")));
    // Zero rows touched means this is the first save for the language, and the row is inserted.
    // The level's lock, held until the commit, is what keeps two callers from both reaching that
    // insert.
    const qint64 n = c.execute(QStringLiteral("UPDATE HerinneringsbrievenTeksten SET Tekst = ? WHERE HerinneringsbrievenID = ? AND TalenID = ?"),
                               {text, levelID, talenID});
    if (n == 0)
        db::insertRow(c, QStringLiteral("HerinneringsbrievenTeksten"),
                      {{"HerinneringsbrievenID", levelID}, {"TalenID", talenID}, {"Tekst", text}});
    t.commit();
}

// ---- Counters --------------------------------------------------------------------------

db::Recordset counterList(db::Connection& c, int sort)
{
    // Any sort other than 2 falls back to newest month and highest number first.
    const QString order = sort == 2 ? QStringLiteral(" ORDER BY Klanten.StrippedNaam ASC, VerkoopboekMaster.Factuurnr ASC")
                                    : QStringLiteral(" ORDER BY Boekmaanden.Boekmaand DESC, VerkoopboekMaster.Factuurnr DESC");
    // The test on the open flag comes from the dialect, as databases write a boolean differently.
    // "<> 3" also leaves out a document whose type is Null, since SQL does not count that
    // comparison as true. The LEFT JOINs keep documents without a customer or month in the list.
    return c.query(QStringLiteral("SELECT VerkoopboekMaster.VerkoopboekMasterID, VerkoopboekMaster.Factuurnr, Klanten.Refnr, Klanten.Naam, "
                                  "VerkoopboekMaster.Bedrag, VerkoopboekMaster.Datum, VerkoopboekMaster.Vervaldag, "
                                  "VerkoopboekMaster.StatusHerinneringsbrief, VerkoopboekMaster.Soort, Klanten.StrippedNaam "
                                  "FROM (VerkoopboekMaster LEFT JOIN Klanten ON Klanten.KlantenID = VerkoopboekMaster.KlantenID) "
                                  "LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = VerkoopboekMaster.BoekmaandenID "
                                  "WHERE %1 AND VerkoopboekMaster.DocumentTypesID <> 3")
                       .arg(c.dialect().isTrue(QStringLiteral("VerkoopboekMaster.Openstaand")))
                   + order);
}

namespace {

// Writes a counter only if it still holds the value the caller read. Say it was read as 1 and
// should become 2: if someone else has made it 2 meanwhile, no row matches and the error leaves
// the session before its commit, so earlier writes of the same batch are not kept either.
void writeCounter(engine::PostingSession& s, qint64 id, const db::Value& read, qint64 value)
{
    // A Null counter needs its own statement, because "= NULL" matches no row in SQL.
    const qint64 n = read.isNull()
        ? s.connection().execute(QStringLiteral("UPDATE VerkoopboekMaster SET StatusHerinneringsbrief = ? WHERE VerkoopboekMasterID = ? "
                                                "AND StatusHerinneringsbrief IS NULL"),
                                 {value, id})
        : s.connection().execute(QStringLiteral("UPDATE VerkoopboekMaster SET StatusHerinneringsbrief = ? WHERE VerkoopboekMasterID = ? "
                                                "AND StatusHerinneringsbrief = ?"),
                                 {value, id, read.toLong()});
    // No row touched means that the counter changed or that the document is gone; both are
    // reported as the same conflict.
    if (n != 1)
        throw db::Error(kCounterConflict, QStringLiteral("De teller van een document werd intussen gewijzigd; er werd niets opgeslagen. "
                                                         "Lees de lijst opnieuw in."));
    s.step("StatusHerinneringsbrief");
}

} // namespace

void saveCounters(const engine::DossierContext& ctx, const QVector<CounterChange>& changes)
{
    // Without changes no posting session is opened at all.
    if (changes.isEmpty())
        return;
    engine::PostingSession s(ctx);
    // A document may occur once in the list. A second change with the same value read would no
    // longer find that value after the first write, and the whole batch would be refused.
    for (const CounterChange& ch : changes)
        writeCounter(s, ch.id, ch.read, ch.value);
    s.commit();
}

void resetCreditNotes(const engine::DossierContext& ctx)
{
    engine::PostingSession s(ctx);
    // Unlike writeCounter this compares with no earlier value: it overwrites whatever the credit
    // notes hold, including Null, and takes in the settled ones as well as the open ones.
    s.connection().execute(QStringLiteral("UPDATE VerkoopboekMaster SET StatusHerinneringsbrief = 0 WHERE Soort = 'C'"));
    s.step("StatusHerinneringsbrief");
    s.commit();
}

// Meant for the documents that buildReminders returned, so the counters compared are those the
// letters were made with. A document read at 2 becomes 3 and is no longer selected by
// reminderQuery.
void raiseCounters(const engine::DossierContext& ctx, const QVector<CounterRead>& documents)
{
    if (documents.isEmpty())
        return;
    engine::PostingSession s(ctx);
    // The counter is wrapped as a value that is not Null, so writeCounter takes its equality
    // branch. The "< 3" test in reminderQuery has already dropped documents with a Null counter.
    for (const CounterRead& d : documents)
        writeCounter(s, d.id, db::Value(d.counter), d.counter + 1);
    s.commit();
}

// ---- A run -----------------------------------------------------------------------------

QueryText reminderQuery(const ReminderRequest& r, const QDate& workDate, qint64 vertegenwoordigersID, const db::Dialect& d)
{
    // The same town expression serves as the STAD column and as the sort key of sorting 2, so the
    // printed towns and the order of the letters agree.
    const QString town = townText(QStringLiteral("Klanten"));
    // Betaald is summed per document in a subquery, since joining the payments would repeat a
    // document for each payment. COALESCE turns "no payments" into 0, which the balance
    // calculation needs.
    QString sql = QStringLiteral(
        "SELECT Boekmaanden.Boekmaand, VerkoopboekMaster.Soort, VerkoopboekMaster.Factuurnr, VerkoopboekMaster.Datum, "
        "VerkoopboekMaster.Vervaldag, VerkoopboekMaster.KlantenID, Klanten.Refnr, "
        "ltrim(COALESCE(Klanten.Aanhef, '') || '  ' || COALESCE(Klanten.Naam, '')) AS Naam, VerkoopboekMaster.Bedrag, "
        "VerkoopboekMaster.VerkoopboekMasterID, ' ' AS Open, VerkoopboekMaster.Info, VerkoopboekMaster.Openstaand, "
        "Klanten.StrippedNaam, KlantenGroepen1.Groep1, KlantenGroepen2.Groep2, Klanten.Naam2, Klanten.Adres, Klanten.Adres2, "
        "Landen.LandCode, Gemeenten.Postnr, Gemeenten.Gemeente, Klanten.Woonplaats, Klanten.Faxnr, %1 AS STAD, "
        "COALESCE((SELECT SUM(P.Bedrag) FROM sp_KlantenRekening_Credit AS P WHERE P.VerkoopboekMasterID = "
        "VerkoopboekMaster.VerkoopboekMasterID), 0) AS Betaald, VerkoopboekMaster.StatusHerinneringsbrief "
        "FROM VerkoopboekMaster LEFT JOIN Boekmaanden ON Boekmaanden.BoekmaandenID = VerkoopboekMaster.BoekmaandenID "
        "LEFT JOIN Dagboeken ON Dagboeken.DagboekenID = VerkoopboekMaster.DagboekenID "
        "LEFT JOIN Klanten ON Klanten.KlantenID = VerkoopboekMaster.KlantenID "
        "LEFT JOIN Gemeenten ON Gemeenten.GemeentenID = Klanten.GemeentenID "
        "LEFT JOIN KlantenGroepen1 ON KlantenGroepen1.KlantenGroepen1ID = Klanten.KlantenGroepen1ID "
        "LEFT JOIN KlantenGroepen2 ON KlantenGroepen2.KlantenGroepen2ID = Klanten.KlantenGroepen2ID "
        "LEFT JOIN Landen ON Landen.LandenID = Klanten.LandenID "
        "LEFT JOIN KlantenAdministratie ON KlantenAdministratie.KlantenID = Klanten.KlantenID")
                      .arg(town);
    // Carries the customer choices of the request over to the selection shared with other
    // correspondence; the postcode bounds of the request go into its town range.
    PartySelection s;
    s.sortering = r.mintSortering;
    s.vanNaam = r.mstrVanNaam;
    s.totNaam = r.mstrTotNaam;
    s.vanRefnr = r.mlngVanRefnr;
    s.totRefnr = r.mlngTotRefnr;
    s.vanWoonplaats = r.mstrVanPostnr;
    s.totWoonplaats = r.mstrTotPostnr;
    s.groep1 = r.mstrGroep1;
    s.groep2 = r.mstrGroep2;
    s.vertegenwoordigersID = vertegenwoordigersID;
    SelectionColumns cols = standardColumns(Party::Klant);
    // The request offers no choice on info, status or country, so these columns are emptied before
    // the condition is built.
    cols.info.clear();
    cols.status.clear();
    cols.landCode.clear();
    ListCondition w = selectionWhere(s, cols, d);
    // Each condition brings its own parameters. The order of these calls therefore fixes the order
    // of the question marks and of w.params together.
    w.andAlso({d.isTrue(QStringLiteral("VerkoopboekMaster.Openstaand")), {}});
    w.andAlso({QStringLiteral("VerkoopboekMaster.StatusHerinneringsbrief < 3"), {}});
    // Without a lower bound 0 is used, so a document due on the work date itself is included. With
    // "10" and a work date of 31 March the due date must be 21 March or earlier. Documents of type
    // 3 pass whatever their due date.
    const qint32 low = dayBound(r.mstrDagenGroterDan).value_or(0);
    w.andAlso({QStringLiteral("(VerkoopboekMaster.Vervaldag <= ? OR VerkoopboekMaster.DocumentTypesID = 3)"), {workDate.addDays(-low)}});
    // The upper bound is exclusive and is left out when blank. With "30" and 31 March the due date
    // must lie after 1 March, so at most 29 days have passed; a following run from 30 days on does
    // not take the same documents again.
    if (const auto high = dayBound(r.mstrDagenKleinerDan))
        w.andAlso({QStringLiteral("(VerkoopboekMaster.Vervaldag > ? OR VerkoopboekMaster.DocumentTypesID = 3)"), {workDate.addDays(-*high)}});
    // One run covers one language, which is why buildReminders can load the level texts and
    // headings once.
    w.andAlso({QStringLiteral("Klanten.TalenID = ?"), {qint64(r.mlngTalenID)}});
    sql += QStringLiteral(" WHERE ") + w.sql;
    // The customer key leads the tail so that two customers with the same name or number do not
    // get their documents mixed.
    const QString tail = QStringLiteral("Klanten.KlantenID, Boekmaanden.Boekmaand, VerkoopboekMaster.Soort, VerkoopboekMaster.Factuurnr");
    switch (r.mintSortering) {
    case 1:
        sql += QStringLiteral(" ORDER BY Klanten.Refnr, ") + tail;
        break;
    case 2:
        sql += QStringLiteral(" ORDER BY %1, Klanten.StrippedNaam, ").arg(town) + tail;
        break;
    default:
        sql += QStringLiteral(" ORDER BY Klanten.StrippedNaam, ") + tail;
        break;
    }
    return {sql, w.params};
}

QString documentHeading(db::Connection& c, const QString& code, qint64 talenID)
{
    static const QMap<QString, QString> defaults{{"FACNR", "Factuurnr"}, {"DATUM", "Datum"}, {"VERVALDAG", "Vervaldag"},
                                                 {"BEDRAG", "Bedrag"}, {"TOTBETAALD", "Totaal betaald"}, {"SALDO", "Saldo"},
                                                 {"ADMINKOSTEN", "Administratiekosten:"}};
    // If the headings cannot be read the letter is still made, with the Dutch word from the table
    // above; a code that is not in the table then gives an empty heading.
    try {
        const db::Value v = c.scalar(QStringLiteral("SELECT DocumentHoofdingenOmschrijvingen.Omschrijving FROM DocumentHoofdingen "
                                                    "LEFT JOIN DocumentHoofdingenOmschrijvingen ON DocumentHoofdingen.DocumentHoofdingenID = "
                                                    "DocumentHoofdingenOmschrijvingen.DocumentHoofdingenID WHERE DocumentHoofdingen.Code = ? "
                                                    "AND DocumentHoofdingenOmschrijvingen.TalenID = ?"),
                                     {code, talenID});
        return v.toString().remove(QLatin1Char(':'));
    } catch (const db::Error&) {
        return defaults.value(code);
    }
}

namespace {

// The level texts of a language by counter, the first stored text of each.
QMap<qint64, QString> levelTexts(db::Connection& c, qint64 talenID)
{
    QMap<qint64, QString> texts;
    db::Recordset t = c.query(QStringLiteral("SELECT Herinneringsbrieven.StatusHerinneringsbrief, HerinneringsbrievenTeksten.Tekst "
                                             "FROM Herinneringsbrieven INNER JOIN HerinneringsbrievenTeksten ON "
                                             "Herinneringsbrieven.HerinneringsbrievenID = HerinneringsbrievenTeksten.HerinneringsbrievenID "
                                             "WHERE HerinneringsbrievenTeksten.TalenID = ? ORDER BY "
                                             "Herinneringsbrieven.StatusHerinneringsbrief, Herinneringsbrieven.HerinneringsbrievenID"),
                              {talenID});
    // The first text met for a counter is kept, and the ORDER BY makes that the level with the
    // lowest key. A Null text is skipped and leaves room for a later one; an empty text does count
    // as stored.
    for (; !t.eof(); t.moveNext())
        if (!t.value(1).isNull() && !t.value(0).isNull() && !texts.contains(t.value(0).toLong()))
            texts[t.value(0).toLong()] = t.value(1).toString();
    return texts;
}

} // namespace

// Lets a caller find out beforehand what buildReminders would refuse at its start, with the same
// checks in the same order. It asks for at least one level text; whether each counter in the run
// has its own text shows only while the rows are read.
std::optional<QString> missingReminderBasis(db::Connection& c, const ReminderRequest& r)
{
    if (r.mblnBriefhoofding && !firstLetterhead(c, r.mlngTalenID))
        return kNoLetterhead;
    if (levelTexts(c, r.mlngTalenID).isEmpty())
        return kNoReminderText;
    return std::nullopt;
}

ReminderRun buildReminders(db::Connection& c, const ReminderRequest& r, const QDate& workDate)
{
    ReminderRun run;
    // No parameter row, a Null and 0 all mean that the amounts are shown.
    const bool hide = [&] {
        db::Recordset p = c.query(QStringLiteral("SELECT MarkAsPaid FROM ParametersOrders_en_Facturatie"));
        return !p.eof() && !p.value(0).isNull() && p.value(0).toLong() != 0;
    }();
    std::optional<Letterhead> head;
    if (r.mblnBriefhoofding) {
        head = firstLetterhead(c, r.mlngTalenID);
        if (!head)
            throw db::Error(0, kNoLetterhead);
    }
    const QMap<qint64, QString> texts = levelTexts(c, r.mlngTalenID);
    if (texts.isEmpty())
        throw db::Error(0, kNoReminderText);
    // A representative without a key is passed on as 0.
    const qint64 rep = representativeKey(c, r.mstrVertegenwoordiger).value_or(0);
    const QueryText q = reminderQuery(r, workDate, rep, c.dialect());
    // The rows once, compactly, as they come: a run over the whole customer base keeps no
    // record set beside the printout's rows.
    auto data = std::make_shared<report::CompactRows>();
    // Taken once, so that the costs, the balances and the total to pay are rounded alike.
    const int decimals = core::g.gintDecimalen;
    const double costs = rounded(r.mdblAdministratiekosten, decimals);
    int statusCol = -1, bedragCol = -1, betaaldCol = -1, keyCol = -1;
    // Doubles as the sign that no row has come yet: it is empty until the first row sets its size,
    // and it is then reused for each following row.
    std::vector<db::Value> row;
    c.forEachRow(q.sql, q.params, [&](const db::RowView& v) {
        if (row.empty()) {
            QStringList names;
            for (int i = 0; i < v.fieldCount(); ++i)
                names << v.fieldName(i);
            // The two calculated columns follow those of the query, at positions n and n + 1,
            // where each row is filled below.
            names << QStringLiteral("Saldo") << QStringLiteral("Administratiekosten");
            data->setColumns(names);
            statusCol = v.fieldIndex(QStringLiteral("StatusHerinneringsbrief"));
            bedragCol = v.fieldIndex(QStringLiteral("Bedrag"));
            betaaldCol = v.fieldIndex(QStringLiteral("Betaald"));
            keyCol = v.fieldIndex(QStringLiteral("VerkoopboekMasterID"));
            row.resize(size_t(names.size()));
        }
        const qint64 counter = v.value(statusCol).toLong();
        // Stops the whole run, not just this letter. With texts for counters 0 and 1, a single
        // selected document at 2 is enough, and no report or document list is returned.
        if (!texts.contains(counter))
            throw db::Error(0, kNoReminderText);
        const int n = v.fieldCount();
        for (int i = 0; i < n; ++i)
            row[size_t(i)] = v.value(i);
        // Both amounts are rounded before the subtraction and the difference once more after it,
        // which clears the binary remainder: 0.3 - 0.1 is stored as 0.19999999999999998 and
        // becomes 0.2.
        const double bedrag = rounded(v.value(bedragCol).toDouble(), decimals);
        const double betaald = rounded(v.value(betaaldCol).toDouble(), decimals);
        row[size_t(n)] = db::Value(rounded(bedrag - betaald, decimals));
        row[size_t(n) + 1] = db::Value(costs);
        data->append(row.data());
        // Records the counter the letter is based on, for raiseCounters to compare with later.
        run.documents.push_back({v.value(keyCol).toLong(), counter});
    });
    // The callback did not run, so the column names are still missing and the query is run again
    // for them alone. statusCol stays -1 in this case; the row check in the group header returns
    // before it is used.
    if (row.empty()) {
        // No letter: the columns still named for the printout's fields.
        const db::Recordset none = c.query(q.sql, q.params);
        QStringList names;
        for (int i = 0; i < none.fieldCount(); ++i)
            names << none.fieldName(i);
        data->setColumns(names << QStringLiteral("Saldo") << QStringLiteral("Administratiekosten"));
    }

    // 0 chooses the first layout, any other value the variant with "rechts" in its name. The
    // object names used below have to exist in both.
    auto rep_ = std::make_shared<report::Report>(r.mintPlaatsNAW == 0 ? reportdefs::crHerinneringsbrief2()
                                                                       : reportdefs::crHerinneringsbrief_rechts2());
    report::Report& out = *rep_;
    out.setRows(data);
    out.SetUnboundFieldSource(QStringLiteral("Woonplaats"), QStringLiteral("{ado.STAD}"));
    if (r.mblnFaxnr)
        out.SetUnboundFieldSource(QStringLiteral("Faxnr"), QStringLiteral("{ado.Faxnr}"));
    // The letter carries today's date; the work date only decides which documents are due.
    out.SetText(QStringLiteral("Text1"), QDate::currentDate().toString(core::g.gstrDatumFormaat.isEmpty() ? QStringLiteral("dd-MM-yyyy")
                                                                                                           : core::g.gstrDatumFormaat));
    out.SetText(QStringLiteral("Text7"), core::g.gstrMunt);
    const QPair<const char*, const char*> headings[] = {{"Text8", "FACNR"}, {"Text10", "DATUM"}, {"Text11", "VERVALDAG"},
                                                        {"Text9", "BEDRAG"}, {"Text12", "TOTBETAALD"}, {"Text13", "SALDO"}};
    for (const auto& [obj, code] : headings)
        out.SetText(QString::fromLatin1(obj), documentHeading(c, QString::fromLatin1(code), r.mlngTalenID));
    // The caption is set only when costs are charged.
    if (costs != 0)
        out.SetText(QStringLiteral("TxtTekstAdministratiekosten"), documentHeading(c, QStringLiteral("ADMINKOSTEN"), r.mlngTalenID));
    if (head) {
        const QPair<const char*, const char*> objs[] = {
            {"TxtDossiernaam", "Dossiernaam"}, {"TxtAdres", "Adres"}, {"TxtWoonplaats", "Woonplaats"}, {"TxtBTWnr", "BTWnr"},
            {"TxtTelefoonnr", "Telefoonnr"}, {"TxtFaxnr", "Faxnr"}, {"TxtHandelsregisternr", "Handelsregisternr"},
            {"TxteMail", "eMail"}, {"txtURL", "URL"}, {"TxtBanknr1", "Banknr1"}, {"txtBanknr2", "Banknr2"},
            {"txtIBAN", "IBAN"}, {"txtBIC", "BIC"}};
        for (const auto& [obj, col] : objs) {
            const db::Value v = head->value(QString::fromLatin1(col));
            // A Null in the letterhead leaves the object as the layout defines it.
            if (!v.isNull())
                out.SetText(QString::fromLatin1(obj), v.toString());
        }
    }
    // Blanks the invoiced and paid amounts with their totals, while the balance stays. An object
    // that carries a field becomes an empty label; one that the layout lacks is skipped.
    if (hide) {
        for (const char* name : {"Bedrag", "Betaald", "TotaalBedrag", "TotaalBetaald"}) {
            if (report::Item* it = out.definition().find(QString::fromLatin1(name))) {
                it->kind = report::ItemKind::Label;
                it->text.clear();
            }
        }
        // Has to follow the loop over the headings, which would otherwise put these two column
        // titles back.
        out.SetText(QStringLiteral("Text9"), QString());
        out.SetText(QStringLiteral("Text12"), QString());
    }
    // Comes on top of the margin of the layout: 567 twips add 10 mm.
    out.definition().page.marginTop += r.mlngTopmargin / 56.7;   // twips to millimetres
    report::Group& g = out.definition().groups.front();
    // Formatting may happen after this function has returned, so the texts are captured by value
    // and the rows through a shared pointer. The introduction follows the counter of the row at
    // which the header is formatted.
    g.header.onFormat = [texts, rows = std::shared_ptr<const report::Rows>(data), statusCol](report::FormatContext& fc) {
        if (fc.row < 0 || fc.row >= rows->rowCount())
            return;
        fc.setText(QStringLiteral("Inleiding"), texts.value(rows->value(fc.row, statusCol).toLong()));
    };
    // The costs stand in every row, but are added here once to the total of the group: a balance
    // of 71.00 with 12.50 costs gives 83.50 to pay.
    g.footer.onFormat = [costs, decimals](report::FormatContext& fc) {
        const double saldo = fc.objectValue(QStringLiteral("TotaalSaldo")).toDouble();
        fc.setText(QStringLiteral("TeBetalen"), report::formatAmount(rounded(saldo + costs, decimals), decimals));
    };
    run.report = rep_;
    return run;
}

} // namespace correspondence
