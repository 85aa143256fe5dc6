// Velora.Intervat.Console.exe /a|/l|/i first last [user]: writes the unprocessed stored
// declarations of the key range (of that user) as one Intervat v0_9 XML file (UTF-8) in the
// data folder and leaves its name in the declarant row. Exit 0 when every declaration is in
// the file; 2 when some were left out (the file holds the others, the messages name the ones
// left out on the error output); 1 when nothing was written, with the message on the error
// output.
#include "core/Globals.h"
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
        return fail(QStringLiteral("Gebruik: Velora.Intervat.Console.exe /a|/l|/i eerste laatste [gebruiker]\n"
                                   "Schrijft de niet verwerkte aangiften van de reeks als \u00e9\u00e9n Intervat-bestand, versie %1 "
                                   "(UTF-8): /a BTW-aangiften (NewTVA-in_%1), /l klantenlistings (NewLK-in_%1), "
                                   "/i intracommunautaire listings (NewICO-in_%1).")
                        .arg(vat::filing::IntervatVersie()));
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
    // The file goes into the data folder: its databases are the ones no link may lead the file onto.
    core::g.gstrPath = folder;
    try {
        const vat::filing::IntervatBestand b = vat::filing::MaakIntervatBestand(folder, soort, first, last, user, QDateTime::currentDateTime());
        QTextStream(stdout) << b.pad << Qt::endl;
        if (b.geweigerd.isEmpty())
            return 0;
        QTextStream(stderr) << QStringLiteral("Niet opgenomen in het bestand:\n") << b.geweigerd.join(QLatin1Char('\n')) << Qt::endl;
        return 2;
    } catch (const vat::filing::Weigering& w) {
        return fail(w.tekst);
    } catch (const db::Error& e) {
        return fail(QStringLiteral("%1: %2").arg(e.number()).arg(e.description()));
    }
}
