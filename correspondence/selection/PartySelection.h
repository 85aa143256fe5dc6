#pragma once
// The one selection of customers or suppliers that the lists, labels, mailings and reminders
// share: a range by name, number or town, and the filters on country, groups, info, status,
// representative, discount group and contact keys. Every value the user chose is a bound
// parameter; the column expressions are the caller's own text, never typed text.
#include "masterdata/Rekeningen.h"

#include <QString>
#include <QVector>
#include <optional>

namespace db { class Connection; class Dialect; }

namespace correspondence {

using masterdata::ListCondition;

enum class Party { Klant, Leverancier };

QString partyTable(Party p);              // "Klanten" / "Leveranciers"
QString partyKey(Party p);                // "KlantenID" / "LeveranciersID"

// The fifty letters that widen an upper bound to every text beginning with it.
extern const QString kZ50;

struct PartySelection {
    Party party = Party::Klant;
    int sortering = 0;                     // 0 name, 1 number, 2 town, 3 no range (caller's own)
    QString vanNaam, totNaam;
    qint32 vanRefnr = 0, totRefnr = 0;
    QString vanWoonplaats, totWoonplaats;
    QString landCode;                      // "" all countries
    QString groep1, groep2;                // masks
    QString info;
    QString status;                        // "" none; else a whole number
    qint64 vertegenwoordigersID = 0;       // 0 none (see representativeKey)
    qint64 kortingsgroepenID = 0;          // 0 none
    qint64 partyID = 0;                    // not 0: that party alone, every other choice ignored
    // Customers: leave out the customer the daily receipts are booked on (ParametersBoekhouding.
    // KlantenID_Dagontvangsten), a bookkeeping device and no addressee of letters or labels.
    bool zonderDagontvangsten = false;
    QVector<qint64> contactAfdelingen;     // contacts list: department keys (empty: any)
    QVector<qint64> contactFuncties;       // contacts list: function keys (empty: any)
};

// The column expressions a query offers the selection; an empty one is not tested.
struct SelectionColumns {
    QString key;                           // the party's key column
    QString strippedNaam, refnr, town, landCode, groep1, groep2, info, status;
    QString vertegenwoordiger;             // KlantenAdministratie.VertegenwoordigersID
    QString korting1, korting2;            // the two discount-group columns
    QString contactAfdeling, contactFunctie;
};

// The town text of a party: for country "B" the postcode, two blanks and the municipality,
// else the country code, one blank and the free town text; trimmed on the left. One text for
// both engines. `landen`, `gemeenten` and `party` name the tables (or their aliases).
QString townText(const QString& party, const QString& landen = QStringLiteral("Landen"),
                 const QString& gemeenten = QStringLiteral("Gemeenten"));

// The columns of a query over the party table with Landen, Gemeenten, the two group tables and
// (customers) KlantenAdministratie joined under their own names.
SelectionColumns standardColumns(Party p);

// The whole condition, without WHERE. Throws db::Error for a status that is no whole number.
ListCondition selectionWhere(const PartySelection& s, const SelectionColumns& c, const db::Dialect& d);
// The order of the range: name, number, or town then name; "" for one party.
QString selectionOrder(const PartySelection& s, const SelectionColumns& c);

// A group mask on `column`: with "?" each other position of the code padded to 16, else LIKE
// (the file engine's "*" read as "%"). Empty for an empty mask or one of "?" only.
ListCondition groupMask(const QString& mask, const QString& column, const db::Dialect& d);

// The representative with this code (upper-cased); nullopt for an empty or unknown code.
std::optional<qint64> representativeKey(db::Connection& c, const QString& code);

// The party's status as a whole number; db::Error when the text is none.
qint64 statusNumber(const QString& text);

} // namespace correspondence
