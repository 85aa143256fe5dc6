/*
 * Lists the journals a dialog can offer, describes each option dialog as a configuration and turns
 * the texts of its fields into a choice for the viewer. optionsFor() sets the filter, which is of
 * the kind ListJournals() takes, and the flags that steer ReadChoice(). ReadChoice() tests the
 * fields in a fixed order and stops at the first problem, so the flags decide what is refused and
 * with which message.
 */
#include "journals/printouts/Options.h"

#include "core/Amount.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Format.h"
#include "reports/ledger/MonthText.h"

namespace printouts {

// Sales and purchase journals are found by the first two letters of their code, financial ones by
// the number of their account. The inner join leaves out a journal without an account.
QVector<JournalItem> ListJournals(db::Connection& c, JournalFilter f)
{
    QString sql;
    db::Params p;
    switch (f) {
    case JournalFilter::Sales:
    case JournalFilter::Purchases:
        sql = QStringLiteral("SELECT DagboekenID, Code FROM Dagboeken WHERE substr(Code, 1, 2) = ?");
        p = {f == JournalFilter::Sales ? QStringLiteral("VD") : QStringLiteral("ID")};
        break;
    case JournalFilter::DailyReceipts:
        sql = QStringLiteral("SELECT DagboekenID, Code FROM Dagboeken WHERE Code = 'DDO'");
        break;
    case JournalFilter::Misc:
        // DDO also begins with DD, so it is shut out here; a journal is then never listed both as
        // misc and as daily receipts.
        sql = QStringLiteral("SELECT DagboekenID, Code FROM Dagboeken WHERE substr(Code, 1, 2) = 'DD' AND Code <> 'DDO'");
        break;
    case JournalFilter::Financial:
        sql = QStringLiteral("SELECT Dagboeken.DagboekenID, Dagboeken.Code FROM Dagboeken INNER JOIN Rekeningen ON "
                             "Dagboeken.RekeningenID = Rekeningen.RekeningenID WHERE substr(Rekeningen.Rekeningnr, 1, 2) IN "
                             "('53', '54', '55', '56', '57')");
        break;
    }
    sql += QStringLiteral(" ORDER BY 1");
    db::Recordset rs = c.query(sql, p);
    QVector<JournalItem> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back({qint32(rs.value(0).toLong()), rs.value(1).toString()});
    return out;
}

namespace {

// A month field's text: the first day of its month, or nothing for an empty or partial mask.
std::optional<QDate> monthIn(const QString& text)
{
    // The exception becomes an empty value, so that ReadChoice() can choose between a refusal and
    // a failure.
    try {
        return reports::monthOf(text);
    } catch (const db::Error&) {
        return std::nullopt;
    }
}

std::optional<QDate> dayIn(const QString& text)
{
    const QDate d = ui::parseDate(text);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Nothing typed: empty, or the mask's own characters only.
bool unfilled(const QString& text)
{
    // A bare mask such as __/____ has no digit and counts as not filled in; 1_/____ has one,
    // passes this test and is left to the date reading.
    for (QChar ch : text)
        if (ch.isDigit())
            return false;
    return true;
}

Failure mismatch() { return {13, QStringLiteral("Typen komen niet overeen")}; }

} // namespace

// The tests run in this order: journal, complete list, empty range fields, journal again, dates,
// numbers. Moving one changes which message the user sees when several fields are wrong.
std::variant<Choice, Refusal, Failure> ReadChoice(const OptionsConfig& cfg, const Entered& e)
{
    const Refusal missing{cfg.missingText, cfg.refusalTitle, cfg.refusalIcon};
    const std::optional<qint32> journal = core::ReadWholeNumber(e.dagboekenID);
    // Key 0 counts as no journal. Where the flag is off, an unreadable journal gets past here and
    // ends in mismatch() further down, or as key 0 with the complete list.
    if (cfg.refuseMissingJournal && (!journal || *journal == 0))
        return Refusal{QStringLiteral("Geef eerst een dagboek op"), cfg.refusalTitle, cfg.refusalIcon};
    Choice c;
    c.soortLijst = cfg.listItems.isEmpty() ? 0 : e.listIndex;
    // An index of -1, nothing picked, gives the complete list just as item 0 does. Returning here
    // means that whatever stands in the range fields is neither tested nor passed on.
    if (!cfg.periodItems.isEmpty() && e.periodIndex <= 0) {
        c.volledig = true;
        c.dagboekenID = journal.value_or(0);
        return c;
    }
    // Without a choice of range (days, the daily receipts) the range is always the months or days.
    c.sortering = cfg.dates || cfg.sortItems.isEmpty() ? 0 : (e.sortIndex == 0 ? 0 : 1);
    c.check = e.check;
    // Index 0 of the range kinds means months; any other index, -1 included, has become 1.
    const bool months = c.sortering == 0;
    // With monthsTestedAlways a range by number is refused too while a month field is blank,
    // though the months themselves are not read in that case.
    if ((months || cfg.monthsTestedAlways) && (unfilled(e.van) || unfilled(e.tot)))
        return missing;
    if (!journal)
        return mismatch();
    c.dagboekenID = *journal;
    if (months) {
        const std::optional<QDate> van = cfg.dates ? dayIn(e.van) : monthIn(e.van);
        const std::optional<QDate> tot = cfg.dates ? dayIn(e.tot) : monthIn(e.tot);
        if (!van || !tot) {
            if (cfg.refuseBadDates)
                return missing;
            return mismatch();
        }
        c.van = *van;
        c.tot = *tot;
        return c;
    }
    // The typed texts go along with every number range; where neither flag below is set, vanNr and
    // totNr stay empty and the texts are all that the choice holds.
    c.vanText = e.vanNr;
    c.totText = e.totNr;
    // Blank and 250 are read as 0 and 250, where 0 stands for no bound. A text that gives no
    // number is refused.
    if (cfg.emptyNumberIsZero) {
        auto read = [](const QString& t) {
            return t.trimmed().isEmpty() ? std::optional<qint32>(0) : core::ReadWholeNumber(t);
        };
        c.vanNr = read(e.vanNr);
        c.totNr = read(e.totNr);
        if (!c.vanNr || !c.totNr)
            return Refusal{QStringLiteral("Vul selectie op factuurnr in"), cfg.refusalTitle, cfg.refusalIcon};
    } else if (cfg.wholeNumbers) {
        c.vanNr = core::ReadWholeNumber(e.vanNr);
        c.totNr = core::ReadWholeNumber(e.totNr);
        if (!c.vanNr || !c.totNr)
            return Refusal{QStringLiteral("Vul selectie op volgnr in"), cfg.refusalTitle, cfg.refusalIcon};
    }
    return c;
}

// Dialogs of one family share a lambda that fills c by reference; a case adds what sets its dialog
// apart. A field left alone keeps the default of OptionsConfig.
OptionsConfig optionsFor(Dialog d)
{
    OptionsConfig c;
    const QStringList salesSort{QStringLiteral("Maand (periode)"), QStringLiteral("Factuurnummer")};
    // refuseMissingJournal and refuseBadDates stay off for this family, so a missing journal or an
    // unreadable month comes back as a Failure and not as a Refusal.
    auto salesLike = [&](const char* caption, JournalFilter f) {
        c.caption = QString::fromUtf8(caption);
        c.filter = f;
        c.sortItems = salesSort;
        c.monthFrame = QStringLiteral(" Rangschikking op maand (periode)");
        c.numberFrame = QStringLiteral(" Rangschikking op factuurnr");
        c.refusalTitle = QStringLiteral("Afdrukken verkoopboek");
        c.missingText = QStringLiteral("Vul selectie op maand in");
    };
    auto financial = [&](const char* caption) {
        c.caption = QString::fromUtf8(caption);
        c.filter = JournalFilter::Financial;
        c.dates = true;
        c.refusalTitle = QStringLiteral("Afdrukken financieel dagboek");
        c.missingText = QStringLiteral("Vul selectie op datum in");
        c.refuseMissingJournal = true;
        c.refuseBadDates = true;
    };
    auto misc = [&](const char* caption) {
        c.caption = QString::fromUtf8(caption);
        c.filter = JournalFilter::Misc;
        c.sortItems = {QStringLiteral("Op periode"), QStringLiteral("Op volgnr")};
        c.monthFrame = QStringLiteral("Selectie op periode: ");
        c.numberFrame = QStringLiteral(" Selectie op volgnr: ");
        c.refusalTitle = QStringLiteral("Afdrukken divers dagboek");
        c.missingText = QStringLiteral("Vul selectie op datum in");
        c.monthsTestedAlways = true;
        c.refuseMissingJournal = true;
        c.refuseBadDates = true;
        c.wholeNumbers = true;
    };
    // There are no sortItems, so ReadChoice() takes the range as months whatever sortIndex holds.
    auto dailyReceipts = [&](const char* caption) {
        c.caption = QString::fromUtf8(caption);
        c.filter = JournalFilter::DailyReceipts;
        c.journalHidden = true;
        c.refusalTitle = c.caption;
        c.missingText = QStringLiteral("Vul selectie op maand in");
    };
    auto payments = [&](const char* caption, JournalFilter f) {
        c.caption = QString::fromUtf8(caption);
        c.filter = f;
        c.sortItems = {QStringLiteral("Periode (maand)"), QStringLiteral("Factuurummer")};
        c.periodItems = {QStringLiteral("Volledige lijst"), QStringLiteral("Selectie van een aantal facturen")};
        c.listItems = {QStringLiteral("Enkel de openstaande facturen"), QStringLiteral("Alle facturen")};
        c.namedFields = true;
        c.refusalTitle = c.caption;
        c.missingText = QStringLiteral("Vul selectie op maand in");
        c.refuseMissingJournal = true;
        c.refuseBadDates = true;
        c.emptyNumberIsZero = true;
    };
    switch (d) {
    case Dialog::VerkoopboekBetalingen: payments("Verkoopboek - Betalingen", JournalFilter::Sales); break;
    case Dialog::InkoopboekBetalingen: payments("Inkoopboek - Betalingen", JournalFilter::Purchases); break;
    case Dialog::VerkoopboekAfdrukken: salesLike("Afdrukken verkoopboek", JournalFilter::Sales); break;
    case Dialog::VerkoopboekCentralisatie: salesLike("Centralisatie verkoopboek", JournalFilter::Sales); break;
    case Dialog::VerkoopboekBTWcentralisatie: salesLike("BTW-centralisatie verkoopboek", JournalFilter::Sales); break;
    case Dialog::DagontvangstenBTWcentralisatie: salesLike("BTW-centralisatie verkoopboek", JournalFilter::DailyReceipts); break;
    case Dialog::InkoopboekAfdrukken: salesLike("Afdrukken inkoopboek", JournalFilter::Purchases); break;
    case Dialog::InkoopboekCentralisatie: salesLike("Centralisatie inkoopboek", JournalFilter::Purchases); break;
    case Dialog::FinancieelAfdrukken:
        financial("Afdrukken financieel dagboek");
        c.checkCaption = QStringLiteral("Liggend afdrukken:");
        c.refusalIcon = ui::Icon::Information;
        break;
    case Dialog::FinancieelCentralisatie:
        financial("Centralisatie financieel dagboek");
        c.checkCaption = QStringLiteral("Nettobedragen van rekening klanten:");
        break;
    case Dialog::DiversAfdrukken: misc("Divers dagboek afdrukken"); break;
    case Dialog::DiversCentralisatie: misc("Centralisatie divers dagboek"); break;
    case Dialog::DagontvangstenAfdrukken: dailyReceipts("Afdrukken dagontvangsten"); break;
    case Dialog::DagontvangstenCentralisatie: dailyReceipts("Centralisatie dagontvangsten"); break;
    }
    // open is still empty; calling it before it is set throws std::bad_function_call.
    return c;
}

} // namespace printouts
