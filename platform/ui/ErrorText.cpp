#include "platform/ui/ErrorText.h"

#include "platform/db/Error.h"

namespace ui {

namespace {

constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;

// PostgreSQL's SQLSTATE in the layer's source ("PostgreSQL 40P01"), empty for another engine.
QString serverState(const db::Error& e)
{
    const QString source = e.source();
    return source.startsWith(QLatin1String("PostgreSQL ")) ? source.mid(11) : QString();
}

} // namespace

bool isConflictError(const db::Error& e)
{
    const QString state = serverState(e);
    return state == QLatin1String("40001") || state == QLatin1String("40P01");
}

bool isLockError(const db::Error& e)
{
    // The layer names the engine and its own code in the source: "SQLite 517", "PostgreSQL 55P03".
    const QString source = e.source();
    if (source.startsWith(QLatin1String("SQLite "))) {
        bool ok = false;
        const int code = source.mid(7).toInt(&ok);
        return ok && ((code & 0xff) == kSqliteBusy || (code & 0xff) == kSqliteLocked);
    }
    const QString state = serverState(e);
    return state == QLatin1String("55P03") || state == QLatin1String("55006");
}

QString userDescription(const db::Error& e)
{
    // The server took the whole transaction back; its own words name only process numbers.
    if (isConflictError(e))
        return QStringLiteral("Er werd niets opgeslagen: een andere gebruiker wijzigde op hetzelfde moment dezelfde gegevens. "
                              "Probeer het opnieuw.");
    if (!isLockError(e))
        return e.description();
    return QStringLiteral("De database is in gebruik door een andere gebruiker of een ander programma. (%1)")
        .arg(e.description());
}

} // namespace ui
