#pragma once
// The cost centres: the list with its two orders and its description filters.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace masterdata {

struct KostenplaatsenLijst {
    int order = 1;                          // 1 by code, 2 by description
    QStringList filters;                    // each: the description holds this text (upper case)

    QString sql() const;                    // with one placeholder per filter
    db::Params params() const;
};

// Journal lines, customers, suppliers and accounts that name the cost centre.
qint64 KostenplaatsenInGebruik(db::Connection& c, const db::Value& kostenplaatsenID);

// The printout's query: every cost centre in code order.
QString KostenplaatsenAfdrukkenSql();

} // namespace masterdata
