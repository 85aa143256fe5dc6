#pragma once
// The line set of a miscellaneous entry: an in-memory record set of twenty fields in a fixed
// order (a grid column's index is its field's position), filled from one query over the stored
// lines, and the routines that total, clean and check it. Amounts in the set are kept rounded
// to the dossier's decimals by whoever puts them there; totals read the set, never a grid.
#include "core/Money.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVector>

namespace db {
class Connection;
class Dialect;
}

namespace misc {

// Field positions of the line set.
namespace f {
enum : int {
    Datum, Categorie, ID, Nr, Naam, Naam2, Adres, Woonplaats, Soort, Factuurnr, Debet, Credit, Info,
    VerkoopboekMasterID, InkoopboekMasterID, Openstaand, DiversDagboekDetailID, FactuurBedrag, KostenplaatsenID,
    KostenplaatsCode, Count
};
}

enum class Icon { Information, Critical, Question, None };

struct Melding {
    QString text;
    QString title;
    Icon icon = Icon::Information;
    bool operator==(const Melding&) const = default;
};

// A new, empty line set with the twenty fields.
db::Recordset NewLineSet();

// The line query of entry `masterID` in the connection's dialect (the key bound as '?').
QString LineQuery(const db::Dialect& d);
// The stored lines of the entry as a new line set, in stored order, left on its last line
// (masterID 0: no lines). Reads on the caller's connection, inside its transaction if any.
db::Recordset Rs(db::Connection& c, qint32 masterID);

// A field counted as an amount: empty, null or not a number count 0.
double amountOf(const db::Value& v);
bool emptyOrNull(const db::Value& v);

// Debit and credit totals of every line, each rounded amount as it stands.
struct Totals {
    core::Money debet;
    core::Money credit;
    core::Money verschil() const { return debet - credit; }
};
Totals TotalDetail(const db::Recordset& lines, int decimals);

// Drops every line whose ID, Debet and Credit are all empty or null.
void DeleteNullRecords(db::Recordset& lines);

// One of debit and credit per line, none negative; the messages of the first line that fails
// (empty when every line passes).
QVector<Melding> CheckDebetCredit(const db::Recordset& lines);

// The open flag of every customer and supplier line in the set from the payments stored on its
// document (the line's own stored row left out of the miscellaneous payments only) and this line.
void SetOpenstaand(db::Connection& c, db::Recordset& lines, int decimals);

// F3: an empty line before the line at `position` (1-based); the moved lines keep every field.
// A position past the last line inserts nothing. Leaves the set on the new empty line.
void InsertDetail(db::Recordset& lines, int position);

// Writes a typed amount into a line's field rounded half to even; "" or null clears to 0.
db::Value roundedAmount(double x, int decimals);

} // namespace misc
