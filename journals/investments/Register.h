#pragma once
// The stored investments and their schedules: reading the years and the documents a schedule
// needs, the running-investments list, the checks of a store, and the store and deletion of
// an investment with its schedule in one posting session. No window.
#include "journals/investments/Schedule.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
class Dialect;
class Recordset;
}
namespace engine {
class PostingSession;
}

namespace investments {

namespace steps {
inline constexpr const char* Investering = "Investering";
inline constexpr const char* Afschrijvingen = "Afschrijvingen";
}

// The bookkeeping years ascending, each with its months.
QVector<FiscalYear> ReadFiscalYears(db::Connection& c);

// The purchase document an investment comes from: the fiscal year of its booking month and
// its date; nullopt when the document or its month is gone.
struct DocumentYear {
    FiscalYear year;
    QDate datum;
};
std::optional<DocumentYear> ReadDocumentYear(db::Connection& c, qint32 inkoopboekMasterID);

// What a schedule is computed from, as the tab's fields hold it.
struct Coordinates {
    QString rekeningnr;
    QString aanschafwaarde;       // typed text
    QString aanschafboekjaar;
    int methode = 0;
    int berekeningsmethode = 0;   // 0 years, 1 percentage
    QString aantalJaar;
    QString percentage;
    bool proRata = false;
    db::Value inkoopboekMasterID; // null: an investment on its own
};

// The basis of the coordinates; nullopt when the years do not read as a whole number.
std::optional<Basis> ReadBasis(const Coordinates& k);
// True when the computation ends without a word and leaves the schedule as it is: no basis
// (a zero divisor) or an account outside class 2.
bool EndsSilently(const Coordinates& k);
bool IsFixedAssetAccount(const QString& rekeningnr);

// The schedule of the coordinates. `proRata` is the dialog's answer for an investment on its
// own; an investment with a document takes its start year and pro rata from the document's
// fiscal year (the year is reported back in `startjaar`). Throws db::Error for a number that
// does not read.
Schedule ComputeFor(db::Connection& c, const Coordinates& k, int decimals, const std::optional<ProRata>& proRata,
                    int* startjaar = nullptr);

// The messages of a store's field checks, in their order ("" none).
QStringList CheckStoreFields(const Coordinates& k, const QString& omschrijving);

struct Investment {
    qint32 investeringenID = 0;   // 0: a new one
    db::Value inkoopboekMasterID, inkoopboekDetailID;
    db::Value rekeningenID;
    QString omschrijving;
    double aanschafwaarde = 0;
    qint32 aanschafboekjaar = 0;
    int methode = 0;
    db::Value aantalJaar;         // null with a percentage basis
    db::Value percentage;         // null with a years basis
    bool proRata = false;
};

// The investment from the tab's fields (checked first with CheckStoreFields).
Investment FromCoordinates(const Coordinates& k, const QString& omschrijving, const db::Value& rekeningenID, int decimals);

// The stored schedule of an investment in year order (empty for 0).
Schedule LoadSchedule(db::Connection& c, qint32 investeringenID, int decimals);
// Writes the investment (value rounded to the session's decimals) and its schedule: row k of
// the schedule overwrites stored row k in year order, surplus rows are added or deleted.
// Returns the investment's key. Nothing is committed here.
qint32 StoreInvestment(engine::PostingSession& s, const Investment& inv, const Schedule& rows);
// The question before DeleteInvestment: the investment, its account and value, and how many
// schedule rows go with it.
QString DeleteInvestmentQuestion(db::Connection& c, qint32 investeringenID, int decimals);
// The investment and its schedule rows.
void DeleteInvestment(engine::PostingSession& s, qint32 investeringenID);
// Investments and schedules of a purchase document (its deletion).
void DeleteDocumentInvestments(engine::PostingSession& s, qint32 inkoopboekMasterID);
// Schedule rows of the document's investments that lost their line (the invoice save).
void DeleteOrphanSchedules(engine::PostingSession& s);

// The investments of a purchase document whose schedule no longer starts from their value
// (the line amount changed after the schedule was made), named by their description or, without
// one, their account, in key order.
QStringList StaleSchedules(db::Connection& c, qint32 inkoopboekMasterID, int decimals);

// Every investment with its account and the date of its document, by account, year and key.
db::Recordset LoadInvestments(db::Connection& c);

} // namespace investments

namespace investments {
// The lines of a stored purchase document with their investments, in line order.
db::Recordset LoadInvoiceLines(db::Connection& c, qint32 inkoopboekMasterID);
}
