/*
 * Connects the VAT menu lines to their windows and runs the two commands that create side
 * databases. registerCommands fills the command table and installs the handler through which
 * FrmBTWaangifte2 hands a return to an Intervat window. The creation commands call sidedb, then
 * pass the outcome to report, which shows one line per file on success or the collected errors on
 * failure.
 */
#include "vat/Commands.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "schema/sidedb/SideDatabases.h"
#include "vat/forms/FilingWindows.h"
#include "vat/forms/FrmExportIdep.h"
#include "vat/forms/ListingWindows.h"
#include "vat/return/FrmBTWaangifte.h"
#include "vat/return/FrmBTWaangifte2.h"

#include <QDir>

namespace vat {

namespace {

// What the creation did to each file: made, brought up to date, already in order; "Niet
// uitgevoerd" with the files and their errors when one is not in its layout.
QString creatieTekst(const QString& folder, const QVector<const sidedb::FileModel*>& models, const sidedb::Outcome& o)
{
    QStringList lines;
    for (const sidedb::FileModel* m : models) {
        // The outcome lists are searched by whole path, so this must be spelled as sidedb spells
        // it; native separators are applied only to the text shown.
        const QString path = folder + core::PathSep() + m->fileName;
        // Created is tested first: a file that is in both lists reads "aangemaakt".
        const QString state = o.created.contains(path) ? QStringLiteral("aangemaakt")
            : o.migrated.contains(path)                ? QStringLiteral("bijgewerkt naar de huidige indeling, gegevens behouden")
                                                       : QStringLiteral("bestond al en is in orde");
        lines << m->fileName + QStringLiteral(": ") + state;
    }
    return QStringLiteral("Uitgevoerd in de map %1:\n").arg(QDir::toNativeSeparators(folder)) + lines.join(QLatin1Char('\n'));
}

void report(const QString& folder, const QVector<const sidedb::FileModel*>& models, const sidedb::Outcome& o, const QString& title)
{
    if (o.ok())
        ui::msgBox(creatieTekst(folder, models, o), ui::Buttons::OK, ui::Icon::None, title);
    else
        ui::msgBox(QStringLiteral("Niet uitgevoerd:\n") + o.message(), ui::Buttons::OK, ui::Icon::Critical, title);
}

} // namespace

void IntervatCreatie()
{
    // Creation must come before the update, whose problems replace those of the first pass, while
    // its migrated files are added to the list.
    sidedb::Outcome o = sidedb::CreateIntervat(core::g.gstrPath);
    const sidedb::Outcome u = sidedb::UpdateIntervat(core::g.gstrPath);
    o.problems = u.problems;               // the second pass names what is still wrong
    o.migrated << u.migrated;
    report(core::g.gstrPath, sidedb::intervatModels(), o, QStringLiteral("Creatie Intervat"));
}

void IntrastatCreatie()
{
    // Looked up once, so the folder in the message is the one the files were created in.
    const QString folder = sidedb::DossierFolder();
    report(folder, {&sidedb::intrastatModel()}, sidedb::CreateIntrastat(folder), QStringLiteral("Creatie Intrastat"));
}

void registerCommands(ui::CommandTable& t)
{
    t.add(QStringLiteral("MnuBTWaangifte"), ui::openNew<FrmBTWaangifte>());
    t.add(QStringLiteral("MnuIntervatCreatie"), [](QWidget&) { IntervatCreatie(); });
    t.add(QStringLiteral("MnuIntrastatCreatie"), [](QWidget&) { IntrastatCreatie(); });
    t.add(QStringLiteral("MnuBTWlisting"), ui::openNew<forms::FrmBTWlisting>());
    t.add(QStringLiteral("mnuIntracommunautaireListing"), ui::openNew<forms::FrmBTWintralisting>());
    t.add(QStringLiteral("MnuExportIdep"), ui::openNew<forms::FrmExportIdep>());
    // The handler captures nothing and makes a new window per handover; neem fills it before it is
    // shown.
    FrmBTWaangifte2::setIntervatHandler([](const IntervatOverdracht& o) {
        auto* w = new forms::FrmBTWaangifteIntervat;
        w->neem(o);
        ui::showNew(w);
    });
}

} // namespace vat
