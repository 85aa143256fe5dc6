#include "shell/MaintenanceCommands.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/PrintOut.h"
#include "shell/Maintenance.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QProcess>

namespace shell {

namespace {

// False when nothing could be printed (no printer, a file that cannot be written).
bool printLines(const QStringList& lines)
{
    QPrinter& printer = ui::printer();
    ui::PrintOut out(printer);
    QPainter p;
    if (!out.begin(p))
        return false;
    QFont f = p.font();
    f.setPointSize(12);
    p.setFont(f);
    const int lineHeight = p.fontMetrics().height();
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    int y = lineHeight;
    for (const QString& line : lines) {
        if (y + lineHeight > pageHeight) {
            printer.newPage();
            y = lineHeight;
        }
        p.drawText(0, y, line);
        y += lineHeight;
    }
    return out.end(p);
}

// Where the program's printer prints now, as a message names it.
QString printTarget()
{
    const QPrinter& printer = ui::printer();
    if (!printer.outputFileName().isEmpty())
        return QStringLiteral("het bestand ") + QDir::toNativeSeparators(printer.outputFileName());
    const QString name = ui::currentPrinterName();
    return name.isEmpty() ? QStringLiteral("de printer (er is geen printer ingesteld)") : QStringLiteral("de printer ") + name;
}

LinePrinter& relatiesPrinter()
{
    static LinePrinter p;
    return p;
}

CommandStarter& commandStarter()
{
    static CommandStarter s;
    return s;
}

bool startCommand(const QString& commandLine)
{
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        return false;
    const QString program = parts.takeFirst();
    return QProcess::startDetached(program, parts);
}

} // namespace

bool AfrondingsfoutenCorrigeren()
{
    if (ui::msgBox(QStringLiteral("Uitvoeren ?"), ui::Buttons::YesNo, ui::Icon::Information,
                   QStringLiteral("Afrondingsfouten corrigeren"))
        != ui::Answer::Yes)
        return false;
    try {
        db::Connection c = core::OpenDossier();
        RoundJournalAmounts(c, core::g.gintDecimalen);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("AfrondingsfoutenCorrigeren"), e);
        return false;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("AfrondingsfoutenCorrigeren"), e);
        return false;
    }
    ui::msgBox(QStringLiteral("Uitgevoerd!"));
    return true;
}

void SetRelatiesPrinter(LinePrinter p)
{
    relatiesPrinter() = std::move(p);
}

void TestRelaties()
{
    const QString title = QStringLiteral("Test relaties");
    if (ui::msgBox(QStringLiteral("Dit resultaat gaat naar de printer. Verdergaan? "), ui::Buttons::YesNo,
                   ui::Icon::None, title)
        != ui::Answer::Yes)
        return;
    // The printer object keeps the last print's choice, a file among them: the user sees and
    // confirms where this list goes, and an existing file is not replaced without a question.
    if (!ui::printDialog({title, false}))
        return;
    QStringList lines{QString(), QString()};
    try {
        // The dossier's own file, as the schema interface reads it; a server dossier has none.
        const QString file = core::DossierDatabasePath();
        db::Connection c = core::OpenConnection(core::FileConnectionString(file));
        lines << UncoveredLinkFields(c);
    } catch (...) {
        // The test ends at its first error without a message; what was found is printed.
    }
    const bool printed = relatiesPrinter() ? relatiesPrinter()(lines) : printLines(lines);
    if (!printed)
        ui::msgBox(QStringLiteral("De lijst kon niet afgedrukt worden op %1.").arg(printTarget()), ui::Buttons::OK,
                   ui::Icon::Critical, title);
}

void SetCommandStarter(CommandStarter s)
{
    commandStarter() = std::move(s);
}

void ShellCommando()
{
    const std::optional<QString> answer = ui::inputBox(QStringLiteral("Commando:"), QStringLiteral("Shell"), QString());
    if (!answer || answer->isEmpty())
        return;
    const bool started = commandStarter() ? commandStarter()(*answer) : startCommand(*answer);
    if (!started)
        ui::msgBox(QStringLiteral("Het commando kon niet gestart worden: ") + *answer, ui::Buttons::OK,
                   ui::Icon::Critical, QStringLiteral("Shell"));
}

bool RunDatabaseCommand(const std::function<bool()>& routine, const QString& title)
{
    bool ok = false;
    try {
        ok = routine();
    } catch (const db::Error& e) {
        ui::showError(title, e);
        return false;
    } catch (const std::exception& e) {
        ui::showError(title, e);
        return false;
    }
    if (ok)
        ui::msgBox(QStringLiteral("Uitgevoerd"), ui::Buttons::OK, ui::Icon::None, title);
    return ok;
}

} // namespace shell
