#pragma once
// The maintenance work of the "Databasebeheer" menu, without windows: deletion of data by
// area, rounding repair, renumbering, orphan clean-up of the bank and cash records, the
// invoice check-up and the relation test. Each routine that changes data works in one
// transaction on the caller's connection and throws db::Error, leaving nothing half done.
#include "core/PartyBalances.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace shell {

using core::RecomputePartyBalances;

// Rewrites the running balances of the statements whose operations changed, and of every later
// statement of the same journal and year. `deltas`: FinancieelMasterID -> change of the sum of
// its operations. The first statement of a year (the opening balance) keeps its own balance
// plus its change; the others follow from their predecessor as the journal computes them.
void RecomputeStatements(db::Connection& c, const QMap<qint64, double>& deltas);

// One kind of row of a data area with how many there are: statements, entries, documents,
// investments, queue rows. Their lines go with them and are not counted.
struct AreaRows {
    QString area;                           // "Boekhouding", "Queue print service"
    QString one, many;                      // "verkoopdocument", "verkoopdocumenten"
    qint64 rows = 0;
};
// What deleting the ticked areas would take, kind by kind, in the order of the deletion.
QVector<AreaRows> CountDataByArea(db::Connection& c, bool boekhouding, bool printService);
// "Boekhouding: 3 bank- en kasuittreksels, 1 diverse boeking en ...", one line per area.
QString DescribeAreaRows(const QVector<AreaRows>& rows);

// Bookkeeping area: every statement, miscellaneous entry, sales and purchase document and
// investment with their lines; the party balances are recomputed from what remains.
// Print-service area: the invoicing module's report queues. Returns what it deleted, counted
// as CountDataByArea counts.
QVector<AreaRows> DeleteDataByArea(db::Connection& c, bool boekhouding, bool printService);

// Rounds the amounts of the journal tables to `decimals` (half to even) and carries every change
// into the statement and party balances it moves. Returns the number of amounts changed.
int RoundJournalAmounts(db::Connection& c, int decimals);

// What adding `base` to every customer's (supplier's) number does: how many parties get a new
// number, the lowest and highest number before, or the refusal to show when a number would
// become 0 or less, leave 32 bits, or equal another's.
struct RenumberPlan {
    qint64 count = 0;
    qint64 lowest = 0, highest = 0;
    std::optional<QString> refusal;
};
RenumberPlan PlanRenumbering(db::Connection& c, bool suppliers, qint64 base);

// Adds `base` to the number of every customer (suppliers: every supplier), in one transaction.
// Refused as PlanRenumbering refuses.
std::optional<QString> RenumberParties(db::Connection& c, bool suppliers, qint64 base);

struct OrphanResult {
    int operations = 0;                     // operations without a counter-booking line
    int lines = 0;                          // counter-booking lines without an operation
};
// What CleanUpOrphans would delete now.
OrphanResult CountOrphans(db::Connection& c);
// "2 verrichtingen zonder tegenboekingslijn en 1 tegenboekingslijn zonder verrichting".
QString DescribeOrphans(const OrphanResult& r);
// Deletes both kinds of orphan and recomputes the balances of the statements that lost operations.
OrphanResult CleanUpOrphans(db::Connection& c);

// Settled documents whose payments differ from their amount: sales (0) or purchases (other).
db::Recordset CheckupFacturen(db::Connection& c, int klantOfLeverancier);

// The link fields of the database that no relation covers, one printed line each:
// "      Tabel : <table> ;   Veld : <field>".
QStringList UncoveredLinkFields(db::Connection& c);

} // namespace shell
