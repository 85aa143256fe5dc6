// The SEPA credit-transfer generator: "SEPA Credit Transfer" 0 <order> [<dossier sub-folder>].
// Finds the data folder through the setting Path, opens the dossier as the program does,
// writes "CreditTransfer" + description + ".xml" into the dossier's folder and exits 0; on
// any failure it writes nothing and exits non-zero with a Dutch message on standard error.
// A server password the program holds only in memory comes on standard input.
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/UserSettings.h"
#include "payments/sepa/Pain001.h"
#include "payments/sepa/Refusal.h"
#include "platform/db/Connection.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTextStream>
#include <cstdio>

namespace {

int fail(int code, const QString& message)
{
    QTextStream(stderr) << message << '\n';
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velora"));
    const QStringList args = app.arguments().mid(1);
    bool ok = false;
    const qint64 order = args.size() >= 2 ? args[1].toLongLong(&ok) : 0;
    if (args.size() < 2 || args.size() > 3 || args[0] != QLatin1String("0") || !ok || order <= 0)
        return fail(1, QStringLiteral("Gebruik: \"SEPA Credit Transfer\" 0 <opdrachtnummer> [<dossiermap>]"));
    const QString sub = args.size() == 3 ? args[2] : QString();
    if (sub.contains(QLatin1String("..")) || sub.contains(QLatin1Char('/')) || sub.contains(QLatin1Char('\\')))
        return fail(1, QStringLiteral("Dossiermap: geen pad toegelaten"));

    try {
        core::Globals& g = core::g;
        g.gstrPath = core::DataFolderFor(settings::getSetting(core::kSettingsSection, QStringLiteral("Path")));
        g.gblnSQL = g.gblnSQLMain =
            settings::getSetting(core::kSettingsSection, QStringLiteral("SQL"), QStringLiteral("0")).trimmed() != QLatin1String("0");
        g.gstrExtension2 = settings::getSetting(core::kSettingsSection, QStringLiteral("Extension2"), QStringLiteral("mdb"));
        if (g.gblnSQL) {
            g.gstrConnectionSQL = settings::getSetting(core::kSettingsSection, QStringLiteral("ConnectionSQL"), core::kDefaultSqlConnection);
            g.gstrConnectionSQLtemp = g.gstrConnectionSQL;
            if (core::GetConnectionPassword(g.gstrConnectionSQL).isEmpty() && !g.gblnIntegratedSecurity) {
                QTextStream in(stdin);
                g.gstrPaswoordSQL = in.readLine();
                if (!g.gstrPaswoordSQL.isEmpty())
                    core::SetConnectionPassword(g.gstrConnectionSQL);
            }
        }
        g.gstrDossierMap = sub.isEmpty() ? QString() : (g.gblnSQL ? sub : core::PathSep() + sub);
        core::SetConnectionStrings(false);
        db::Connection c = core::OpenConnection(g.gstrConnection);
        const QString folder = sub.isEmpty() ? g.gstrPath : QDir(g.gstrPath).filePath(sub);
        if (!QDir(folder).exists())
            return fail(3, QStringLiteral("De map %1 bestaat niet").arg(folder));
        QDateTime now = QDateTime::currentDateTime();
        // Tests fix the clock so the message can be compared byte for byte.
        const QString fixed = qEnvironmentVariable("VELORA_SEPA_CLOCK");
        if (!fixed.isEmpty())
            now = QDateTime::fromString(fixed, Qt::ISODate);
        now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
        sepa::WritePain001(c, order, folder, now);
        return 0;
    } catch (const sepa::Refused& e) {
        return fail(2, e.description());
    } catch (const db::Error& e) {
        return fail(4, QStringLiteral("Fout %1: %2").arg(e.number()).arg(e.description()));
    } catch (const std::exception& e) {
        return fail(4, QString::fromUtf8(e.what()));
    }
}
