#pragma once
// Quantity lines of documents: the purchase document's lines as its window holds them and as
// its save rewrites them (inside the save's posting session), and the deletion of the lines of
// a range of invoice numbers of one year, sales (VerkoopAantallen, written by the invoicing
// module) or purchases.
#include "platform/db/Value.h"

#include <QString>
#include <optional>
#include <QVector>

namespace db {
class Connection;
}
namespace engine {
class PostingSession;
}

namespace registers {

struct AantalLijn {
    db::Value aantal = db::Value::null();
    db::Value gewicht = db::Value::null();
    db::Value aantallenCodesID = db::Value::null();
    QString code;                           // of the kind code, shown only
    bool operator==(const AantalLijn&) const = default;
};

namespace steps {
inline constexpr const char* InkoopAantallen = "InkoopAantallen";
inline constexpr const char* AantallenSchrappen = "AantallenSchrappen";
}

QVector<AantalLijn> LoadAantallen(db::Connection& c, qint32 inkoopboekMasterID);
// Replaces the stored lines of the document by `lines`, stored as they stand.
void WriteAantallen(engine::PostingSession& s, qint32 inkoopboekMasterID, const QVector<AantalLijn>& lines);

// The kind code typed in a cell: its key and stored text, or nothing when no code has it.
struct GevondenCode {
    qint32 aantallenCodesID = 0;
    QString code;
};
std::optional<GevondenCode> LookUpAantallenCode(db::Connection& c, const QString& code);

// The currency of a typed code in any case, as the currency table holds it; nothing when none.
std::optional<QString> FindMunt(db::Connection& c, const QString& typed);

enum class Boek { Verkoop, Inkoop };

struct SchrapResultaat {
    qint64 lijnen = 0;                      // quantity lines deleted
    qint64 documenten = 0;                  // documents of the range
};

// The documents of `boekjaar` numbered from `van` to `tot` (both included, every journal) lose
// their quantity lines, all in one transaction. The typed bounds must be whole numbers:
// nullopt with `melding` set otherwise, before anything is read.
struct SchrapVraag {
    Boek boek = Boek::Inkoop;
    int boekjaar = 0;
    QString vanFactuurnr, totFactuurnr;
};
// The refusal of the typed bounds ("" when they are fine), to show before the question.
QString SchrapWeigering(const SchrapVraag& v);
SchrapResultaat SchrapAantallen(const QString& connectionString, const SchrapVraag& v);
// What the run would delete, read before the question (bounds as SchrapWeigering accepts them).
SchrapResultaat TelSchrappen(db::Connection& c, const SchrapVraag& v);
// The question before the run: the book, year and range, and how many lines of how many documents go.
QString SchrapVraagTekst(const SchrapVraag& v, const SchrapResultaat& telling);

} // namespace registers
