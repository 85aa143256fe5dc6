#pragma once
// Letterheads, free letters and their printout, widget-free: every function takes the caller's
// connection, binds every value and throws db::Error.
#include "platform/db/Value.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

namespace db { class Connection; class Recordset; }
namespace report { class Report; struct Table; }

namespace correspondence {

// ---- Letterheads -----------------------------------------------------------------------
// The fourteen columns the letterhead window edits, in the order of its save.
const QStringList& letterheadColumns();
using Letterhead = QMap<QString, db::Value>;      // column -> value (Null for empty)

struct Choice { qint64 id = 0; QString text; };
QVector<Choice> languages(db::Connection& c, bool withBase = true);   // Talen in stored order
QVector<Choice> salesJournals(db::Connection& c);                     // Dagboeken "VD..."

// The pair's row; nullopt when the pair has none.
std::optional<Letterhead> loadLetterhead(db::Connection& c, qint64 talenID, qint64 dagboekenID);
// Stores the texts (empty -> Null) for the pair, the row selected afresh, in one transaction.
void saveLetterhead(db::Connection& c, qint64 talenID, qint64 dagboekenID, const QMap<QString, QString>& texts);
// The first row of a language, whatever its journal; nullopt when none.
std::optional<Letterhead> firstLetterhead(db::Connection& c, qint64 talenID);
// What a pair without a letterhead starts from: the company data of the dossier (name,
// address, town, VAT number with its country code, phone, e-mail), the other columns empty.
Letterhead proposedLetterhead(db::Connection& c);

extern const QString kNoLetterhead;      // "Vul eerst de briefhoofding in via Hulpbestanden , Briefhoofding"

// ---- Merge fields ----------------------------------------------------------------------
// Every "<<Name>>" of the text whose name is a key of `fields` (case-insensitive) replaced by
// its value; other text stays as written.
QString mergeFields(const QString& text, const QMap<QString, QString>& fields);

// ---- Print options ---------------------------------------------------------------------
struct LetterOptions {
    int plaatsNAW = 1;                   // 0 left, else right
    bool briefhoofding = true;
    bool faxnr = true;
};

// The letters of `rows` (one per addressee: columns Naam, Naam2, Adres, Adres2, Woonplaats,
// Faxnr, TalenID and the merge fields), each on its own page with `text` merged from its row.
// With the letterhead option, a row whose language has no letterhead raises kNoLetterhead.
std::shared_ptr<report::Report> buildLetters(db::Connection& c, const report::Table& rows, const QString& text,
                                             const LetterOptions& o);

// ---- Free letters ----------------------------------------------------------------------
enum class Addressee { Klant = 0, Leverancier = 1 };

// The list of the letter window, by code.
db::Recordset letterList(db::Connection& c);
// The checks of a save in order: "Code: niet leeg", "Leverancier: niet leeg", "Klant: niet leeg".
QStringList letterMessages(const QString& code, Addressee kind, qint64 partyID);
// Writes the letter (a new one when id is 0) with one addressee: the other kind's link is
// cleared. Returns its key.
qint64 saveLetter(db::Connection& c, qint64 id, const QString& code, Addressee kind, qint64 partyID, const QString& text);
void deleteLetter(db::Connection& c, qint64 id);
// The party with this number: key, name and number; nullopt when none (or no whole number).
struct PartyRef { qint64 id = 0; QString naam; qint64 refnr = 0; };
std::optional<PartyRef> partyByNumber(db::Connection& c, Addressee kind, const QString& typed);

// The stored letter printed on its addressee (one page); throws kNoLetterhead as above.
std::shared_ptr<report::Report> buildStoredLetter(db::Connection& c, qint64 brievenID, const LetterOptions& o);

} // namespace correspondence
