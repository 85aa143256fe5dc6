#pragma once
// A trigger that refuses rows, in the dialect of the dossier a connection is on: to make a
// write fail at a chosen row and see what a half-done change leaves behind.
#include "platform/db/Connection.h"

#include <QString>

namespace testsupport {

// Trigger (and on the server its function) `name` refuses every row of `event` ("INSERT ON
// BTWvoeten", "UPDATE OF RekeningGroepenID ON Rekeningen") for which `when` holds (empty: every
// row; NEW and OLD as both engines write them) with `message`.
inline void refuseRows(db::Connection& c, const QString& name, const QString& event, const QString& when = {},
                       const QString& message = QStringLiteral("geweigerd"))
{
    if (c.provider() == db::Provider::PostgreSQL) {
        c.execute(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION '%2'; END $$ LANGUAGE plpgsql")
                      .arg(name, message));
        c.execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 FOR EACH ROW %3 EXECUTE FUNCTION %1()")
                      .arg(name, event, when.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(when)));
    } else {
        c.execute(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 %3 BEGIN SELECT RAISE(ABORT, '%4'); END")
                      .arg(name, event, when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when, message));
    }
}

// Takes refusal `name` on `table` away again.
inline void allowRows(db::Connection& c, const QString& name, const QString& table)
{
    if (c.provider() == db::Provider::PostgreSQL) {
        c.execute(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table));
        c.execute(QStringLiteral("DROP FUNCTION %1()").arg(name));
    } else {
        c.execute(QStringLiteral("DROP TRIGGER %1").arg(name));
    }
}

} // namespace testsupport
