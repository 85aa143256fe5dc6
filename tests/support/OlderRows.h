#pragma once
// Rows an older dossier without enforced references may hold (a line naming a document or a
// cost centre that is gone), written past the relations of the layout: for the tests of what
// the program reads from such a dossier. Every other test writes what the relations allow.
#include "platform/db/Connection.h"

#include <functional>

namespace testsupport {

inline void withoutRelations(db::Connection& c, const std::function<void()>& write)
{
    const bool server = c.provider() == db::Provider::PostgreSQL;
    c.execute(server ? QStringLiteral("SET session_replication_role = replica") : QStringLiteral("PRAGMA foreign_keys = OFF"));
    write();
    c.execute(server ? QStringLiteral("SET session_replication_role = DEFAULT") : QStringLiteral("PRAGMA foreign_keys = ON"));
}

} // namespace testsupport
