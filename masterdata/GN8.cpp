#include "masterdata/GN8.h"

#include "core/Connections.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace masterdata {

void EnsureGN8Database(const QString& connectionString)
{
    const QString file = core::FileOfConnection(connectionString);
    // Made by its opening, which follows no link at its name.
    if (!file.isEmpty() && !QFileInfo::exists(file))
        QDir().mkpath(QFileInfo(file).absolutePath());
    db::Connection c(connectionString);
    // Code identifies a row: it is the key, so a second row with one code is refused.
    c.executeScript(QStringLiteral("CREATE TABLE IF NOT EXISTS GN8 ("
                                   "Code TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY, "
                                   "Omschrijving TEXT COLLATE NOCASE, "
                                   "Eenheid TEXT(30) COLLATE NOCASE)"));
}

QString ListSqlGN8()
{
    return QStringLiteral("SELECT Code, Omschrijving, Eenheid From GN8 ORDER BY Code");
}

} // namespace masterdata
