#pragma once
// The Intrastat export for the IDEP software: the arrivals (purchase lines) and dispatches
// (sales lines) of a range of booking months, grouped by their declaration data and summed,
// replace the rows of "Intrastat.mdb" in the dossier's folder. A group whose invoice value
// sums below zero goes to the other flow with its sums negated. Emptying and refilling are
// one transaction: a failure keeps the previous export's rows.
#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace vat::listings {

struct IntrastatResultaat {
    int aankomsten = 0, verzendingen = 0;  // rows written to each table
};

// `intrastatPath`: the file; created through sidedb::CreateIntrastat when missing.
// `van` and `tot`: first days of the first and last booking month.
IntrastatResultaat ExportIdep(db::Connection& dossier, const QString& intrastatPath, const QDate& van, const QDate& tot);

} // namespace vat::listings
