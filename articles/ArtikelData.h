#pragma once
// What the article window reads besides its list: the translations of an article, the pick
// outputs of a list row, the source of a copy and the quantity still on order.
#include "platform/db/Value.h"

#include <QString>
#include <QVector>
#include <optional>

namespace db { class Connection; class Recordset; }

namespace articles {

struct Taal {
    qint32 talenID = 0;
    QString taal;
};
// The languages other than the base one, by id.
QVector<Taal> AndereTalen(db::Connection& c);

struct VertalingRij {
    QString taal;                           // empty for a language no longer in Talen
    db::Value artikelsOmschrijvingenID;     // Null for a language without a stored description
    qint32 talenID = 0;
    db::Value omschrijving;
};
// The stored translations by language, then an empty row for each other language without one.
QVector<VertalingRij> LoadVertalingen(db::Connection& c, qint32 artikelsID, const QVector<Taal>& talen);
// A translation cut to the description's maximum length (0: no maximum).
QString CutToLength(const QString& text, int maxLength);

// What the article pick hands back; ids Null when the article has none.
struct ArtikelKeuze {
    qint32 artikelsID = 0;
    QString artikelcode;
    QString omschrijving;
    db::Value rekeningenID;
    QString rekeningnr;
    double aankoopprijs = 0;
    std::optional<double> verkoopprijs;     // none when the article has no sales price
    db::Value btwcodesVerkoopID;
    QString btwcode;
    db::Value artikelsGroepenID;
    QString groep;
    db::Value artikelsGroepenRekeningenID;
    QString rekeningen1Rekeningnr;
    QString eenheid;
    double startkost = 0;
    qint32 linkedArtikelsID = 0;
    double cumul = 1;
    double recupel = 0;
};
// From the current row of the list; `described` is the row of the asked language (the same row
// for the base language).
ArtikelKeuze KeuzeFromRow(const db::Recordset& row, const db::Recordset& described);

// The article a copy starts from: the code typed exactly, else the lowest code beginning with it.
std::optional<qint32> CopySource(db::Connection& c, const QString& typed);

// Ordered minus delivered on the open purchase orders of the article; nullopt without open lines.
std::optional<double> BesteldLeverancier(db::Connection& c, qint32 artikelsID);

} // namespace articles
