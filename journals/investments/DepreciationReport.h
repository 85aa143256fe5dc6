#pragma once
// The query behind the depreciation report of one fiscal year: the year's schedule rows, the
// investments finished or ended with a residue before it, and those without a basis. One
// text for both engines; the year is a bound value.
#include "platform/db/Value.h"

#include <QString>

namespace investments {

struct ReportQuery {
    QString sql;
    db::Params params;
};

ReportQuery DepreciationQuery(qint32 boekjaar);

} // namespace investments
