#include "correspondence/mailing/CsvWriter.h"

#include "platform/db/Error.h"

#include <QSaveFile>

namespace csv {

QByteArray line(const QStringList& fields, QChar separator)
{
    QStringList quoted;
    for (QString f : fields)
        quoted << QLatin1Char('"') + f.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return quoted.join(separator).toUtf8() + "\r\n";
}

QByteArray document(const QStringList& header, const QVector<QStringList>& rows, QChar separator)
{
    QByteArray out("\xEF\xBB\xBF");
    out += line(header, separator);
    for (const QStringList& r : rows)
        out += line(r, separator);
    return out;
}

void write(const QString& path, const QStringList& header, const QVector<QStringList>& rows, QChar separator)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(document(header, rows, separator)) < 0 || !f.commit())
        throw db::Error(75, QStringLiteral("Bestand kan niet geschreven worden: %1").arg(path));
}

} // namespace csv
