#include "vat/filing/Handover.h"

#include "core/Connections.h"
#include "core/UserSettings.h"
#include "platform/db/Connection.h"

#include <QDir>

namespace vat::filing {

QString SwitchOf(Soort s)
{
    return s == Soort::Aangifte ? QStringLiteral("/a") : s == Soort::Listing ? QStringLiteral("/l") : QStringLiteral("/i");
}

QString TableOf(Soort s)
{
    return s == Soort::Aangifte ? QStringLiteral("BTWaangifte") : s == Soort::Listing ? QStringLiteral("BTWlisting")
                                                                                      : QStringLiteral("BTWintralisting");
}

QString ToolName() { return QStringLiteral("Velora.Intervat.Console.exe"); }

QString ToolPath() { return QDir(core::ProgramFolder()).filePath(ToolName()); }

QStringList ToolArguments(Soort s, qint32 first, qint32 last, qint32 gebruikersID)
{
    QStringList a{SwitchOf(s), QString::number(first), QString::number(last)};
    if (gebruikersID != 0)
        a << QString::number(gebruikersID);
    return a;
}

Bereik UnprocessedRange(db::Connection& side, Soort s)
{
    const QString key = TableOf(s) + QStringLiteral("ID");
    db::Recordset rs = side.query(QStringLiteral("SELECT MIN(%1), MAX(%1) FROM %2 WHERE COALESCE(Verwerkt, 0) = 0").arg(key, TableOf(s)));
    Bereik b;
    if (!rs.eof() && !rs.value(0).isNullOrEmpty()) {
        b.first = qint32(rs.value(0).toLong());
        b.last = qint32(rs.value(1).toLong());
    }
    return b;
}

QString RepresentativeWarning(const QString& sideConnection)
{
    db::Connection side = core::OpenConnection(sideConnection);
    const QString naam = side.scalar(QStringLiteral("SELECT Naam FROM Aangever ORDER BY AangeverID")).toString().trimmed();
    if (naam.compare(QLatin1String("Nieuw dossier"), Qt::CaseInsensitive) != 0)
        return {};
    return QStringLiteral("De boekhouder (mandataris) heet \"%1\", de naam van een nieuw dossier: zo komt hij in het bestand.\r\n"
                          "Vul zijn gegevens in via Hulpbestanden > Firmagegevens, kader \"Mandataris\", en stel de aangifte "
                          "opnieuw op. Het bestand toch aanmaken?")
        .arg(naam);
}

Overdracht Doorsturen(const QString& sideConnection, Soort s, qint32 first, qint32 last, qint32 gebruikersID, const ToolRunner& run)
{
    Overdracht o;
    {
        db::Connection side = core::OpenConnection(sideConnection);
        const QString key = TableOf(s) + QStringLiteral("ID");
        const db::Value n = side.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 >= ? AND %2 <= ?").arg(TableOf(s), key), {first, last});
        if (n.toLong() == 0) {
            o.geenBestand = true;
            return o;
        }
    }
    const ToolRun r = run(ToolPath(), ToolArguments(s, first, last, gebruikersID));
    if (r.started && r.exitCode == 2) {
        o.onvolledig = true;
        o.melding = r.errorOutput.trimmed();
    } else if (!r.started || r.exitCode != 0) {
        o.mislukt = true;
        o.melding = !r.started ? QStringLiteral("%1 kan niet gestart worden.").arg(ToolName())
            : r.errorOutput.trimmed().isEmpty() ? QStringLiteral("%1 is mislukt (code %2).").arg(ToolName()).arg(r.exitCode)
                                                : r.errorOutput.trimmed();
        return o;
    }
    db::Connection side = core::OpenConnection(sideConnection);
    o.bestand = side.scalar(QStringLiteral("SELECT LaatsteAangifteBestand FROM Aangever ORDER BY AangeverID")).toString();
    return o;
}

} // namespace vat::filing
