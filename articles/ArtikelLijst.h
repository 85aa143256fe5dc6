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
    // The window's reload: the range, and the whole list when the range is empty.
    db::Recordset reload(db::Connection& c);
};

} // namespace articles
