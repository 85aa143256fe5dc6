// Velora.Intervat.Console.exe /a|/l|/i first last [user]: writes the unprocessed stored
// declarations of the key range (of that user) as one Intervat XML file in the data folder
// and leaves its name in the declarant row. Exit 0 on success; otherwise a Dutch message on
// the error output, a non-zero exit and nothing written.
#include "core/UserSettings.h"
#include "platform/db/Error.h"
#include "platform/settings/Settings.h"
#include "vat/filing/IntervatXml.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTextStream>

namespace {

int fail(const QString& text)
{
    QTextStream(stderr) << text << Qt::endl;
    return 1;
}

bool whole(const QString& t, qint32& out)
{
    bool ok = false;
    out = t.toInt(&ok);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    using vat::filing::Soort;
    Soort soort;
    if (a.size() < 3 || a.size() > 4)
        return fail(QStringLiteral("Gebruik: Velora.Intervat.Console.exe /a|/l|/i eerste laatste [gebruiker]"));
    const QString sw = a[0].toLower();
    if (sw == QLatin1String("/a"))
        soort = Soort::Aangifte;
    else if (sw == QLatin1String("/l"))
        soort = Soort::Listing;
    else if (sw == QLatin1String("/i"))
        soort = Soort::Intralisting;
    else
        return fail(QStringLiteral("Onbekende keuze %1: /a, /l of /i").arg(a[0]));
    qint32 first = 0, last = 0, user = 0;
    if (!whole(a[1], first) || !whole(a[2], last) || (a.size() == 4 && !whole(a[3], user)))
        return fail(QStringLiteral("Eerste en laatste nummer en gebruiker: gehele getallen"));
    const QString folder = core::DataFolderFor(settings::getSetting(QStringLiteral("Database"), QStringLiteral("Path")).trimmed());
    try {
        const QString path = vat::filing::MaakIntervatBestand(folder, soort, first, last, user, QDateTime::currentDateTime());
        QTextStream(stdout) << path << Qt::endl;
        return 0;
    } catch (const vat::filing::Weigering& w) {
        return fail(w.tekst);
    } catch (const db::Error& e) {
        return fail(QStringLiteral("%1: %2").arg(e.number()).arg(e.description()));
    }
}
