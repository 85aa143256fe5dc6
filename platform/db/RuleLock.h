#pragma once
// The lock of a rule that spans rows (a number, a code or a period once): every writer of the
// rule takes it inside its write transaction, before it judges the rule there. On the server
// it is a lock of the transaction named by the rule, so a second writer waits until the first
// committed and then sees its rows; a file dossier's write transaction (BEGIN IMMEDIATE)
// already lets one writer in at a time.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

namespace db {

inline void holdRule(Connection& c, const QString& rule)
{
    if (!c.inTransaction())
        throw Error(err::Generic, QStringLiteral("Het slot van %1 hoort bij een schrijftransactie").arg(rule));
    if (c.dialect().isServer())
        c.scalar(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {QStringLiteral("velora ") + rule});
}

// A write refused by a rule it judged inside its own transaction: the description is the
// rule's message, shown as it stands; nothing was written.
inline constexpr int kRuleRefused = 3902;
class Refused : public Error {
public:
    explicit Refused(const QString& message, const QString& title = QStringLiteral("Opslaan"))
        : Error(kRuleRefused, message, title) {}
    const QString& title() const { return source(); }
};

// A write a unique index refused: the rule's key was taken meanwhile.
inline bool isUniqueViolation(const Error& e)
{
    return e.source() == QLatin1String("PostgreSQL 23505") || e.source() == QLatin1String("SQLite 2067")
        || e.source() == QLatin1String("SQLite 1555");
}

// `write`, with a unique index's refusal told as the rule's own: `refusal` is thrown instead.
template <class Write, class Refusal>
auto refusedOnUniqueKey(Write&& write, const Refusal& refusal) -> decltype(write())
{
    try {
        return write();
    } catch (const Error& e) {
        if (isUniqueViolation(e))
            throw refusal;
        throw;
    }
}

} // namespace db
