#pragma once
// The account statement of a selection of customers or suppliers: one query of the documents
// with their payments (and, per document, what was paid before the cut-off), walked row by row
// by the statement's rules. The rows feed the in-memory statement and the scratch-table one.
#include "reports/accounts/Selection.h"

#include <QDate>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class Connection;
class RowView;
}
namespace report {
class Rows;
}

namespace reports::accounts {

struct StatementRequest {
    int klantOfLeverancier = 0;        // 0 customers, else suppliers
    PartyFilter filter;
    bool volledig = false;             // every document and payment, whatever its month
    QDate totMaand;                    // the last month M (its first day); unset in full
    QDate eersteVolledigeMaand;        // documents booked before it show only while open
    bool openstaandVolledig = false;   // only documents open now (open items without cut-off)
    int decimals = 2;
};

// The first day after the statement: the month after M (January 1900 when M is unset).
QDate Cutoff(const StatementRequest& r);

// The source query: one row per payment of each selected document, or one row for a document
// without payments; per document TotaalBetaald, the sum of its payments dated before the
// cut-off. Ordered so that the rows of one document follow each other.
SqlText StatementQuery(const StatementRequest& r, const db::Dialect& d);

// One statement row; the fields in the statement's order.
struct StatementRow {
    enum Field {
        Soort, Factuurnr, Datum, Vervaldag, Info, Bedrag, Openst, BedragBetaald, DatumBetaald, Code, Volgnr, InfoBetaald,
        Saldo, Naam, Refnr, Telefoonnr, Banknr, DagboekenID, BoekmaandenID, Boekmaand, DocumentTypesID, MasterID, Count
    };
    std::array<db::Value, Count> v;
    db::Value& operator[](Field f) { return v[f]; }
    const db::Value& operator[](Field f) const { return v[f]; }
};
QStringList StatementFieldNames();

// The row rules: what of a source row is listed, and the document columns only on the row
// that starts a document. Documents compare on their four keys, a missing key included.
class StatementRules {
public:
    // `earlierSettled`: leave out a document booked before the first complete month that was
    // paid in full before the cut-off.
    StatementRules(const StatementRequest& r, bool earlierSettled);
    // The row for a source row, or nullopt when it lists nothing.
    std::optional<StatementRow> apply(const db::RowView& src);

private:
    StatementRequest r_;
    bool earlierSettled_;
    QDate cutoff_;
    std::optional<std::array<db::Value, 4>> last_;
};

// The statement of the request row by row, as the source rows are read.
void ForEachStatementRow(db::Connection& c, const StatementRequest& r, bool earlierSettled,
                         const std::function<void(const StatementRow&)>& row);
// The whole statement of the request, its rows kept in memory.
QVector<StatementRow> BuildStatement(db::Connection& c, const StatementRequest& r, bool earlierSettled = true);
// The printed statement's rows (StatementFieldNames), kept compactly.
std::shared_ptr<const report::Rows> StatementPrintRows(db::Connection& c, const StatementRequest& r);

// The documents settled at the cut-off (their listed amount equal to their listed payments at
// the currency's decimals), by MasterID, for the open-items statement at a month.
QVector<qint64> SettledDocuments(const QVector<StatementRow>& rows, int decimals);

} // namespace reports::accounts
