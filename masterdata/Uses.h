#pragma once
// What names a row, as the refusal of the row's delete says it: "3 verkooplijnen, 1 dagboek".
// The delete counts under the row's lock (db::deleteUnlessInUse); the layout's relations are the
// backstop, whose message cannot say how much uses the row.
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace masterdata {

// The rows of `table` that name the row in any of `columns` (a row naming it twice counts once).
struct Naming {
    QString table;
    QStringList columns;
    QString one, many;                      // "verkooplijn", "verkooplijnen"; many empty: said without a count
    QString ownKey = {};                    // the key of `table` when it is the row's own table: the row itself does not count
};

// The users in their order, each "<n> <noun>", joined by ", "; empty when nothing names `key`.
QString namedBy(db::Connection& c, const QVector<Naming>& users, const db::Value& key);

// "Rekening 700000 is in gebruik: 3 verkooplijnen, 1 dagboek. Ze kan niet verwijderd worden."
// `het`: the row is a "het" word ("Het kan ...").
QString inUseRefusal(const QString& what, const QString& uses, bool het = false);

// Who names an account, a VAT code, a purchase VAT system or a dated rate row.
const QVector<Naming>& accountUsers();
const QVector<Naming>& salesVatCodeUsers();
const QVector<Naming>& purchaseVatCodeUsers();
const QVector<Naming>& purchaseVatSystemUsers();
const QVector<Naming>& salesRateRowUsers();
const QVector<Naming>& purchaseRateRowUsers();

} // namespace masterdata
