#pragma once
// The article list: every article with its codes' texts, in one of three shapes (the whole
// list, a start-text range, one article), with structured filter conditions whose values are
// bound. One text serves both engines.
#include "platform/db/Value.h"

#include <QString>
#include <QVector>
#include <optional>

namespace db { class Connection; class Recordset; }

namespace articles {

// One condition of a filter; the conditions add up.
struct ArtikelFilter {
    enum class Kind { OmschrijvingContains, InfoContains, Aankoopprijs, Winst, Verkoopprijs };
    Kind kind = Kind::OmschrijvingContains;
    db::Value value;                         // upper-cased text, or the amount

    // From the typed text of a criterion field; nullopt for an amount that is no number.
    static std::optional<ArtikelFilter> fromText(Kind kind, const QString& typed);
};

struct ArtikelLijst {
    int sortering = 1;                       // 1 by code, any other by description
    QString partOfArtikelcode;               // start text of the code (order 1)
    QString partOfOmschrijving;              // start text of the description (other orders)
    QString partOfArtikelGroep;              // group-code prefix (order 1 without a code start text)
    QVector<ArtikelFilter> filters;

    struct Query {
        QString sql;
        db::Params params;
    };
    // The query for a language (1 = the base) and an article (0 = none). Whether a range
    // applies is decided on this list's own start texts; its bounds come from code and
    // omschrijving, which are stored back upper-cased or stripped, as are the start texts used.
    Query build(bool server, qint32 talenID, qint32 artikelsID, QString& code, QString& omschrijving);
    db::Recordset open(db::Connection& c, qint32 talenID, qint32 artikelsID, QString& code, QString& omschrijving);
    // The list of the window and the picker in the base language: the same rows and order as
    // build, with the columns the grid, its positioning and search read (ArtikelsID,
    // Artikelcode, StrippedArtikelcode, ArtikelsOmschrijvingenOmschrijving, StrippedOmschrijving,
    // TalenID). An article's other columns: open with its id.
    Query buildList(bool server, QString& code, QString& omschrijving);
    db::Recordset openList(db::Connection& c, QString& code, QString& omschrijving);
    // The window's reload of that list: the range, and the whole list when the range is empty.
    db::Recordset reload(db::Connection& c);
};

} // namespace articles
