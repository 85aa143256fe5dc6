#pragma once
// The article lines of a purchase document and their stock effect. The save first takes the
// stored lines' quantities off their articles and deletes the lines (UpdateHistoriek), then
// writes the window's lines and adds their quantities (AppendHistoriek); the deletion runs the
// first half only. Both run on the caller's posting session and throw db::Error.
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}
namespace engine {
class PostingSession;
}

namespace registers {

struct HistoriekLijn {
    db::Value inkoopboekHistoriekID = db::Value::null();
    db::Value artikelsID = db::Value::null();
    QString artikelcode;                    // of the line's article, shown only
    db::Value omschrijving = db::Value::null();
    db::Value aantal = db::Value::null();
    db::Value bedrag = db::Value::null();
    db::Value korting = db::Value::null();
    db::Value totaal = db::Value::null();
    bool operator==(const HistoriekLijn&) const = default;
};

inline constexpr int kOmschrijvingLengte = 50;

// (Aantal x Bedrag) x (100 - Korting) / 100, an empty value counting as 0, half to even.
double RegelTotaal(const db::Value& aantal, const db::Value& bedrag, const db::Value& korting, int decimals);

// A line with neither article code nor description is not stored.
bool LeegHistoriekLijn(const HistoriekLijn& l);

// The article of a typed code (exactly that code, with a base-language description).
struct GevondenArtikel {
    qint32 artikelsID = 0;
    QString artikelcode, omschrijving;
    db::Value aankoopprijs = db::Value::null();     // stays empty when the article has none
};
std::optional<GevondenArtikel> FindArtikel(db::Connection& c, const QString& code);

QVector<HistoriekLijn> LoadHistoriek(db::Connection& c, qint32 inkoopboekMasterID);

// Adds `q` to the article's stock, recomputes its stock value from its own purchase price
// (kept when it has none) and stamps `datum`. The row is locked first on the server, so two
// sessions changing one article never lose a change. An article that is gone is skipped.
void AddToStock(engine::PostingSession& s, qint32 artikelsID, double q, const QDate& datum);

namespace steps {
inline constexpr const char* UpdateHistoriek = "UpdateHistoriek";
inline constexpr const char* AppendHistoriek = "AppendHistoriek";
inline constexpr const char* Voorraad = "Voorraad";     // each stock change
}

// Reverses the stock effect of the stored lines of the document and deletes them.
void UpdateHistoriek(engine::PostingSession& s, qint32 inkoopboekMasterID, const QDate& datum);
// Writes `lines` (the empty ones dropped from it first) for the document and adds their stock.
void AppendHistoriek(engine::PostingSession& s, qint32 inkoopboekMasterID, QVector<HistoriekLijn>& lines,
                     const QDate& datum);

} // namespace registers
