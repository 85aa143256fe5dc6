#pragma once
// A day's takings as one sales document of the daily-receipts journal: the net revenue lines
// of the template accounts at the day's rates, and a VAT line for the rest of the total. The
// save and the delete are each one posting session (named steps for the fault hook) that
// also keeps the customer's balance and the open flags of the lines that pay the day.
#include "core/posting/Context.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

namespace receipts {

// Net amount of an amount including VAT at `rate` percent, and back, rounded half to even.
double NetAmount(double inclusief, double rate, int decimals);
double InclusiveAmount(double net, double rate, int decimals);

// The day number of a date: days since 30 December 1899 (1 January 2024 is 45292).
qint32 DayNumber(const QDate& d);

struct DayLine {
    qint32 rekeningenID = 0;
    QString rekeningnr, omschrijving;
    qint32 btwcodes_VerkoopID = 0;          // the template's code (0: unknown, a stored line)
    QString btwcode;
    std::optional<qint32> rateRowID;        // the dated rate row; none: no rate on the day
    double rate = 0;
    std::optional<double> inclusief;        // as typed
    std::optional<double> bedrag;           // the net amount
};

// The template lines for a day: accounts and codes of Template_Dagontvangsten with the rate
// row of each code valid on `datum` (none when the code has no rate that day).
QVector<DayLine> TemplateLines(db::Connection& c, const QDate& datum);
// A stored day's lines without its VAT line, with the amounts including VAT rebuilt.
QVector<DayLine> StoredLines(db::Connection& c, qint32 verkoopboekMasterID, int lengteRekeningnr, int decimals);
// A changed date: each line's code looked up again for the new day and its net amount
// recomputed. A line whose code is not known (a stored line) keeps its code through its
// rate row's code. A line left without a rate keeps no net amount.
void Redate(db::Connection& c, QVector<DayLine>& lines, const QDate& datum, int decimals);

// The fixed identities the posting needs.
struct Journal {
    qint32 dagboekenID = 0;                 // "DDO"
    qint32 klantenID = 0;                   // KlantenID_Dagontvangsten
    qint32 documentTypesID_F = 0;
};
// Throws db::Error with the window's messages when the journal or the customer is missing.
Journal FindJournal(db::Connection& c);

struct Day {
    qint32 verkoopboekMasterID = 0;         // 0: a new day
    QDate datum;
    QString bedrag;                         // the total including VAT, as typed
    QDate boekmaand;                        // first day of the booking month
    QVector<DayLine> lines;
};

struct Message {
    QString text, title;
    int icon = 0;                           // ui::Icon as int: the window shows it
    bool operator==(const Message&) const = default;
};

struct SaveResult {
    bool saved = false;
    QVector<Message> messages;
    qint32 verkoopboekMasterID = 0;
    // The field a refusal is about: the window puts the focus there.
    enum class Field { None, Date, Lines } field = Field::None;
};

// Checks and posts the day. Refusals come back as messages with nothing written; a failure
// of the posting throws db::Error with everything rolled back.
SaveResult SaveDay(const engine::DossierContext& ctx, const Journal& j, const Day& day);
// A day that payments name is not deleted.
inline const QString kBetaald = QStringLiteral("Er zijn reeds betalingen op deze dagontvangst: ze kan niet verwijderd worden");
// The question before a delete: which day, its total and how many lines go.
QString DeleteQuestion(db::Connection& c, qint32 verkoopboekMasterID, int decimals);
// Deletes a day with its lines and lowers the customer's balance by its stored amount.
void DeleteDay(const engine::DossierContext& ctx, const Journal& j, qint32 verkoopboekMasterID);

// Step names of the posting.
namespace steps {
inline constexpr const char* Master = "VerkoopboekMaster";
inline constexpr const char* Lines = "VerkoopboekDetail";
inline constexpr const char* VatLine = "BTW-lijn";
inline constexpr const char* Payments = "FinancieelDetail";
inline constexpr const char* Delete = "Verwijderen";
}

} // namespace receipts
