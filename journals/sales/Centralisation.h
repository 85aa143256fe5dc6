#pragma once
// The VAT centralisation of a sales or daily-receipts journal: its counter-booking lines per
// VAT code, split into an invoice and a credit-note column, for a range of booking months or
// of invoice numbers of the current year. The query is built as text with bound parameters,
// for the dialect of the connection it will run on.
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace db {
class Connection;
class Dialect;
}

namespace sales {

struct CentralisatieSelectie {
    qint32 dagboekenID = 0;
    QString dagboekCode;                    // "VD..." or "DDO"
    bool perMaand = true;                   // false: by invoice number in the current year
    QDate vanMaand, totMaand;               // first days of the first and last month, both whole
    std::optional<qint32> vanFactuurnr, totFactuurnr;   // no bound when empty
    int boekjaar = 0;                       // the current year, for a number selection
};

struct Query {
    QString sql;
    db::Params params;
};

// Columns BTWcode, FACTUUR, CREDITNOTA, DagboekenID, Boekmaand, Factuurnr, Boekjaar; one row per
// line that has a VAT rate row, ordered by BTWcode.
Query CentralisationQuery(const db::Dialect& dialect, const CentralisatieSelectie& sel);

// The report's title: "Dagontvangsten BTW-centralisatie" for the daily receipts, "Verkoopboek
// BTW-centralisatie" for every sales journal.
QString CentralisationTitle(const QString& dagboekCode);
// The range label and its two ends as the report shows them.
struct RangeTexts {
    QString label, van, tot;
};
RangeTexts CentralisationRange(const CentralisatieSelectie& sel);

struct CodeTotaal {
    QString btwcode;                        // "" for the overall total
    double factuur = 0, creditnota = 0;
    bool operator==(const CodeTotaal&) const = default;
};

// The query's rows summed per code (in the rows' order) with the overall total last, each
// sum rounded half to even to `decimals`.
QVector<CodeTotaal> CentralisationTotals(db::Connection& c, const CentralisatieSelectie& sel, int decimals);

} // namespace sales
