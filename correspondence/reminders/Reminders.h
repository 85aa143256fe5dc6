#pragma once
// Payment reminders, widget-free: the levels and their texts per language, the counters of the
// sales documents, the selection of a run with its letters, and the counter raise. Writes run
// in one transaction (the counter writes in a posting session) and throw db::Error.
#include "platform/db/Value.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

namespace db { class Connection; class Recordset; class Dialect; }
namespace engine { struct DossierContext; }
namespace report { class Report; }

namespace correspondence {

// ---- Levels and texts ------------------------------------------------------------------
// One row per level with a base-language text, by counter: HerinneringsbrievenID, Code,
// StatusHerinneringsbrief, TalenID, Tekst.
db::Recordset levelList(db::Connection& c);
// The counter field holds exactly "0", "1" or "2".
bool levelCounterValid(const QString& text);
// The checks of a save in order ("Vul documentcode in", "Vul status in"), each titled "Opslaan".
QStringList levelMessages(const QString& code, const QString& counter);
extern const QString kMaxLevels;         // "Maximum: 3 verschillende herinneringsbrieven"
// Writes the level (new when id is 0: a fourth is refused) with its code upper-cased and its
// base text; a counter another level holds is refused. Returns its key.
qint64 saveLevel(db::Connection& c, qint64 id, const QString& code, int counter, const QString& text);
// Removes the level with its texts in every language.
void deleteLevel(db::Connection& c, qint64 id);
// The question before that removal: which level and how many texts go with it.
QString deleteLevelQuestion(db::Connection& c, qint64 id);

// The translations of a language: every base level with the language's text (Null when none
// was stored yet). Reading stores nothing.
struct Translation { qint64 levelID = 0; QString code; db::Value tekst; };
QVector<Translation> translations(db::Connection& c, qint64 talenID);
// Stores the text of a level in a language: its row written at the first save.
void saveTranslation(db::Connection& c, qint64 levelID, qint64 talenID, const QString& text);

// ---- Counters --------------------------------------------------------------------------
// The open invoices and credit notes (no suspense items) with their counters; sort 1 by month
// and number, newest first, 2 by name.
db::Recordset counterList(db::Connection& c, int sort);
struct CounterChange {
    qint64 id = 0;
    db::Value read;                        // the counter as listed
    qint64 value = 0;                      // the counter typed
};
// Stores every change in one posting session; a counter changed meanwhile in the database
// writes nothing at all (db::Error kCounterConflict).
void saveCounters(const engine::DossierContext& ctx, const QVector<CounterChange>& changes);
// Every credit note's counter back to 0, in one posting session.
void resetCreditNotes(const engine::DossierContext& ctx);
constexpr int kCounterConflict = 3197;

// ---- A run -----------------------------------------------------------------------------
struct ReminderRequest {
    int mintSortering = 0;
    QString mstrVanNaam, mstrTotNaam;
    qint32 mlngVanRefnr = 0, mlngTotRefnr = 0;
    QString mstrVanPostnr, mstrTotPostnr;
    QString mstrGroep1, mstrGroep2;
    QString mstrDagenGroterDan, mstrDagenKleinerDan;
    qint32 mlngTalenID = 0;
    QString mstrVertegenwoordiger;
    int mintPlaatsNAW = 0;
    bool mblnBriefhoofding = false;
    bool mblnFaxnr = false;
    double mdblAdministratiekosten = 0;
    qint32 mlngTopmargin = 0;
};

struct QueryText {
    QString sql;
    db::Params params;
};
// The selection of the run: one row per open document whose counter is below 3 and which is
// due as the day bounds ask on `workDate`. Throws db::Error for a day bound that is no whole number.
QueryText reminderQuery(const ReminderRequest& r, const QDate& workDate, qint64 vertegenwoordigersID, const db::Dialect& d);

// A document of the run and its counter as read.
struct CounterRead { qint64 id = 0; qint64 counter = 0; };

struct ReminderRun {
    std::shared_ptr<report::Report> report;
    QVector<CounterRead> documents;
};
extern const QString kNoReminderText;    // "Vul eerst de begeleidende tekst in via menu Teksteditor"
// Builds the letters of the run: the letterhead (kNoLetterhead when asked and missing), the text
// of the level whose counter equals each document's (kNoReminderText when one is missing), the
// headings of the language, the costs once per letter.
ReminderRun buildReminders(db::Connection& c, const ReminderRequest& r, const QDate& workDate);
// What a run lacks before any letter can be made: kNoLetterhead (asked for and missing) or
// kNoReminderText (no level text in the run's language); nullopt when both are there.
std::optional<QString> missingReminderBasis(db::Connection& c, const ReminderRequest& r);

// The column heading of a code in a language, ":" removed; the Dutch default when unreadable.
QString documentHeading(db::Connection& c, const QString& code, qint64 talenID);

// Raises the counter of every document by one, in one posting session, each only where it still
// holds the value read; otherwise nothing is written (db::Error kCounterConflict).
void raiseCounters(const engine::DossierContext& ctx, const QVector<CounterRead>& documents);

} // namespace correspondence
