#pragma once
// The declarant of the filing side databases: the installation's accountant, from the main
// dossier's row of the main database, kept as the one `Aangever` row of each side database.
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace vat::filing {

// A refusal the user must see: a text and the title of its box, nothing written.
struct Weigering {
    QString tekst;
    QString titel;
};

struct Woonplaats {
    QString postnr, gemeente;
};
// "9000 Gent" -> 9000 / Gent: the first four digits wherever they stand form the postcode,
// the municipality is what follows the fourth (the last, with fewer) digit; without digits the
// whole text is the municipality. Nothing for a text of blanks.
std::optional<Woonplaats> SplitWoonplaats(const QString& text);

// Refreshes the declarant on the side connection (the caller's transaction) from the main
// database and clears `LaatsteAangifteBestand`; returns its AangeverID. With incomplete
// accountant data an existing row keeps its data; an empty table then refuses the store
// with a Weigering naming the first missing field.
qint32 UpdateAangever(db::Connection& side, db::Connection& main);

} // namespace vat::filing
