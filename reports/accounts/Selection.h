#pragma once
// The party selection of the account printouts: one party, or a range by stripped name,
// number or town, a payment term and the two group masks, written for either engine with
// every chosen value bound.
#include "platform/db/Value.h"

#include <QString>

namespace db {
class Dialect;
}

namespace reports::accounts {

struct SqlText {
    QString sql;
    db::Params params;
};

// The tables of one side: customers with their sales documents, or suppliers with their
// purchase documents. Fragments name them {M} (documents), {K} (document key), {P} (party),
// {PK} (party key) and {S} (payments query).
struct Side {
    QString master, key, party, partyKey, pay;
    static Side of(int klantOfLeverancier);   // 0 customers, else suppliers
    QString operator()(QString fragment) const;
};

struct PartyFilter {
    qint32 klantenID = 0;            // one party; 0: the range
    int sortering = 0;               // 0 name, 1 number, 2 town
    QString vanNaam, totNaam;
    qint32 vanRefnr = 0, totRefnr = 0;
    QString vanWoonplaats, totWoonplaats;
    qint32 betalingsvoorwaardenID = 0;
    QString groep1, groep2;
};

// The party's town line: a Belgian party's postcode, two blanks and municipality; any other's
// country code, a blank and free town text; blanks on the left removed.
QString TownLine(const Side& s, const db::Dialect& d);
// " WHERE ..." with the party or the range, the payment term and (for a range) the masks.
void AppendPartyFilter(SqlText& out, const PartyFilter& f, const Side& s, const db::Dialect& d);
// The open marker: a blank for an open document, "*" for a settled one.
QString OpenMarker(const Side& s, const db::Dialect& d);

} // namespace reports::accounts
