/*
 * Takes stored declarations to the filing tool, reports each outcome in message boxes, and reads
 * and prints the control list of a listing file. A window stores its rows through `opslaan` and
 * then passes their keys to `Doorsturen`; `DoorsturenMulti` looks the range up in the side
 * database and ends in the same call. Failures in storing and handing over stop here in a box,
 * whereas the control list functions throw and leave the box to their caller. Those are used in
 * turn: LeesRecords gives the lines, ControleLijstPaginas the pages, DrukControleLijst the print.
 */
#include "vat/forms/Common.h"

#include "core/Encoding.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/PrintOut.h"
#include "platform/ui/Programs.h"
#include "vat/filing/Handover.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>

namespace vat::forms {

void toonMeldingen(const filing::Opgeslagen& o)
{
    for (const filing::Melding& m : o.meldingen)
        ui::msgBox(m.tekst, ui::Buttons::OK, m.kritiek ? ui::Icon::Critical : ui::Icon::None, m.titel.isEmpty() ? QStringLiteral(" ") : m.titel);
}

// `out` is assigned only once the store has returned, so after a refusal or failure the caller
// still holds its old value.
bool opslaan(const QString& procedure, const std::function<filing::Opgeslagen()>& store, filing::Opgeslagen& out)
{
    try {
        out = store();
        toonMeldingen(out);
        return true;
    } catch (const filing::Weigering& w) {
        ui::msgBox(w.tekst, ui::Buttons::OK, ui::Icon::Critical, w.titel);
    } catch (const std::exception& e) {
        ui::showError(procedure, e);
    }
    return false;
}

namespace {

// User 0 will do, as nothing but the connection string is taken from the result.
QString sideOf(filing::Soort s) { return filing::Omgeving::huidig(s, 0).side; }

// Handed to filing::Doorsturen as the way to start a program, translating the result of the ui
// layer into the type that filing knows.
filing::ToolRun runTool(const QString& program, const QStringList& args)
{
    const ui::ProgramResult r = ui::runProgram(program, args);
    return filing::ToolRun{r.started, r.exitCode, r.errorText};
}

} // namespace

void Doorsturen(filing::Soort s, qint32 first, qint32 last, qint32 gebruikersID)
{
    try {
        // Any answer but Yes stops before the tool is started, so no file is made.
        if (const QString warning = filing::RepresentativeWarning(sideOf(s)); !warning.isEmpty()
            && ui::msgBox(warning, ui::Buttons::YesNo, ui::Icon::Exclamation, filing::ToolName()) != ui::Answer::Yes)
            return;
        const filing::Overdracht o = filing::Doorsturen(sideOf(s), s, first, last, gebruikersID, runTool);
        if (o.geenBestand) {
            ui::msgBox(QStringLiteral("Er dient geen bestand opgesteld te worden"), ui::Buttons::OK, ui::Icon::Information);
            return;
        }
        if (o.mislukt) {
            ui::msgBox(o.melding, ui::Buttons::OK, ui::Icon::Critical, filing::ToolName());
            return;
        }
        // No return here: the file exists and holds the other declarations, so its name must still
        // be shown.
        if (o.onvolledig)
            ui::msgBox(o.melding + QStringLiteral("\r\nDe andere aangiften staan in het bestand; verbeter deze en maak er een nieuw bestand voor."),
                       ui::Buttons::OK, ui::Icon::Critical, filing::ToolName());
        // The sentence that introduces the file is too long for a title bar: it opens the text.
        ui::msgBox(QStringLiteral("Dit is het bestand dat elektronisch moet ondertekend worden en doorgestuurd via de site van het "
                                  "Ministerie van Financiën :\r\n")
                       + o.bestand + QStringLiteral("\r\nNoteer dit!  U zal het nodig hebben om het te kunnen doorsturen !"),
                   ui::Buttons::OK, ui::Icon::None, QStringLiteral("Intervat"));
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Doorsturen"), e);
    }
}

void DoorsturenMulti(filing::Soort s, qint32 gebruikersID)
{
    filing::Bereik b;
    try {
        db::Connection c(sideOf(s));
        b = filing::UnprocessedRange(c, s);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("DoorsturenMulti"), e);
        return;
    }
    // The range keeps `last` 0 when nothing is unprocessed. It is looked up without the user, so
    // it can span rows of others; `gebruikersID` goes along to narrow it down.
    if (b.last != 0)
        Doorsturen(s, b.first, b.last, gebruikersID);
}

QVector<QStringList> ControleLijstPaginas(const QStringList& lines, int copies)
{
    QVector<QStringList> pages;
    // Two copies of a three-line file give two pages of four lines; zero copies give no pages.
    for (int i = 0; i < copies; ++i)
        pages << (QStringList{QString()} + lines);
    return pages;
}

void DrukControleLijst(QPrinter& printer, const QVector<QStringList>& pages)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system's fixed font stays in use when no family name contains "courier" in whatever
    // case.
    for (const QString& family : QFontDatabase::families())
        if (family.toUpper().contains(QStringLiteral("COURIER"))) {
            font = QFont(family);
            break;
        }
    font.setPointSize(7);
    ui::PrintOut out(printer);
    QPainter p;
    if (!out.begin(p))
        throw db::Error(db::err::Generic, out.error().isEmpty() ? QStringLiteral("De printer kan niet gestart worden") : out.error());
    p.setFont(font);
    const int h = p.fontMetrics().lineSpacing();
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            out.newPage();
        // drawText takes the baseline, so starting at 0 would put the first line above the page.
        int y = h;
        for (const QString& line : pages[i]) {
            p.drawText(0, y, line);
            y += h;
        }
    }
    if (!out.end(p))
        throw db::Error(db::err::Generic, out.error());
}

QStringList LeesRecords(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(db::err::Generic, QStringLiteral("Het bestand %1 kan niet gelezen worden").arg(path));
    QString text = core::FromWindows1252(f.readAll());
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // A file that ends in CR LF leaves an empty piece after the last split: "a", "b", "" becomes
    // two lines. An empty file gives no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace vat::forms
