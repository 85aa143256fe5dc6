#pragma once
// The customer and supplier lists: short, full, contacts and delivery addresses (customers),
// and the address labels, each one query over the shared selection with its values bound.
#include "correspondence/selection/PartySelection.h"
#include "platform/report/Definition.h"

#include <memory>

namespace db { class Connection; class Recordset; }
namespace report { class Report; }

namespace correspondence {

enum class ListKind { Kort = 0, Volledig = 1, Etiketten = 2, Contacten = 3, Leveringsadressen = 4 };

struct ListQuery {
    QString sql;
    db::Params params;
};

// The statement of a list kind for the selection (kinds 3 and 4 are customer lists).
// Throws db::Error for a status that is no whole number or a supplier contacts list.
ListQuery listQuery(ListKind kind, const PartySelection& s, const db::Dialect& d);

// The list as the window shows it: the layout of the kind with its title, dossier name and
// field sources set, filled from the query. `representative` is the typed code (customers).
std::shared_ptr<report::Report> buildList(db::Connection& c, ListKind kind, PartySelection s,
                                          const QString& representative);

// The address labels on a sheet: the label query of the party over the selection (the one-party
// key and the representative play no part; the daily-receipts customer gets no label).
std::shared_ptr<report::Report> buildLabels(db::Connection& c, PartySelection s);

} // namespace correspondence
