#pragma once
// The columns that name a row of another table without a relation of the layout to hold them,
// each with why and with the two-workstation case that shows its writers hold the row instead
// (db::requireReferenced). Every other such column is an enforced relation of the model.
#include "schema/Model.h"

#include <QString>
#include <QVector>

namespace schema {

struct HeldReference {
    QString table;
    QString column;
    QString names;          // the table of the row it names ("" when no table holds them)
    QString reason;
    QString raceCase;       // the case of tests/races that holds it; "" when the program never writes it, or writes
                            // it only beside a related column of its row that holds what it names (the reason says)
};
const QVector<HeldReference>& heldReferences();

// A column that names a row of another table: by the layout's naming (the table's key, with a
// number behind it for a second one) or one of the columns named otherwise.
struct NamingColumn {
    QString table;
    QString column;
    QString names;
};
QVector<NamingColumn> namingColumns(const Model& m);

} // namespace schema
