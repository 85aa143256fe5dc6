#include "platform/ui/ErrorText.h"

#include "platform/db/Error.h"

namespace ui {

namespace {

constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;

} // namespace

bool isLockError(const db::Error& e)
{
    // The layer names the engine and its own code in the source: "SQLite 517", "PostgreSQL 55P03".
    const QString source = e.source();
    if (source.startsWith(QLatin1String("SQLite "))) {
        bool ok = false;
        const int code = source.mid(7).toInt(&ok);
        return ok && ((code & 0xff) == kSqliteBusy || (code & 0xff) == kSqliteLocked);
    }
    if (source.startsWith(QLatin1String("PostgreSQL "))) {
        const QString state = source.mid(11);
        return state == QLatin1String("55P03") || state == QLatin1String("40P01") || state == QLatin1String("55006");
    }
    return false;
}

QString userDescription(const db::Error& e)
{
    if (!isLockError(e))
        return e.description();
    return QStringLiteral("De database is in gebruik door een andere gebruiker of een ander programma. (%1)")
        .arg(e.description());
}

} // namespace ui
