#pragma once
// Browsing the stored declarations of a kind and marking returns and intra-community
// listings as processed.
#include "vat/filing/Stores.h"

#include <QString>
#include <QVector>

namespace db {
class Connection;
}

namespace vat::filing {

// Whose rows: every user's, one user's (id 0 finds none, the stores leave it empty), or none.
struct Gebruikersfilter {
    enum class Soort { Alle, Gebruiker, Zonder } soort = Soort::Alle;
    qint32 id = 0;
};

struct Regel {
    qint32 key = 0;
    QString tekst;
    bool verwerkt = false;
};

// Returns and intra-community listings: month m and/or quarter q of year y (texts as typed,
// empty: not asked; both empty: every period). "BE0123456789 03/2024" or "BE0123456789 1-2024".
// A month, quarter or year that is not a whole number throws Weigering.
QVector<Regel> BrowsePerioden(db::Connection& side, Soort s, const Gebruikersfilter& f, const QString& m, const QString& q,
                              const QString& y);
// Customer listings of year y (empty: every year): "2024 - BE0123456789 - Naam".
QVector<Regel> BrowseListings(db::Connection& side, const Gebruikersfilter& f, const QString& y);

// Writes the ticks of the lines whose tick changed, in one transaction; returns how many.
int SaveTicks(db::Connection& side, Soort s, const QVector<Regel>& lines, const QVector<bool>& ticks);

} // namespace vat::filing
