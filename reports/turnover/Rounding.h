#pragma once
// A sum rounded to the dossier's decimals inside SQL, so that bounds compare with what is shown
// and both engines give the same figure (the server rounds numerics only).
#include <QString>

namespace db {
class Dialect;
}

namespace reports::turnover {

QString roundedSql(const db::Dialect& d, const QString& expr, int decimals);

} // namespace reports::turnover
