#include "vat/Commands.h"

#include "core/Globals.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "schema/sidedb/SideDatabases.h"
#include "vat/forms/FilingWindows.h"
#include "vat/forms/FrmExportIdep.h"
#include "vat/forms/ListingWindows.h"
#include "vat/return/FrmBTWaangifte.h"
#include "vat/return/FrmBTWaangifte2.h"

namespace vat {

namespace {

// "Uitgevoerd" only when every file is in its layout; otherwise the files and their errors.
void report(const sidedb::Outcome& o, const QString& title)
{
    if (o.ok())
        ui::msgBox(QStringLiteral("Uitgevoerd"), ui::Buttons::OK, ui::Icon::None, title);
    else
        ui::msgBox(QStringLiteral("Niet uitgevoerd:\n") + o.message(), ui::Buttons::OK, ui::Icon::Critical, title);
}

} // namespace

void IntervatCreatie()
{
    sidedb::Outcome o = sidedb::CreateIntervat(core::g.gstrPath);
    const sidedb::Outcome u = sidedb::UpdateIntervat(core::g.gstrPath);
    o.problems = u.problems;               // the second pass names what is still wrong
    report(o, QStringLiteral("Creatie Intervat"));
}

void IntrastatCreatie()
{
    report(sidedb::CreateIntrastat(sidedb::DossierFolder()), QStringLiteral("Creatie Intrastat"));
}

void registerCommands(ui::CommandTable& t)
{
    t.add(QStringLiteral("MnuBTWaangifte"), ui::openNew<FrmBTWaangifte>());
    t.add(QStringLiteral("MnuIntervatCreatie"), [](QWidget&) { IntervatCreatie(); });
    t.add(QStringLiteral("MnuIntrastatCreatie"), [](QWidget&) { IntrastatCreatie(); });
    t.add(QStringLiteral("MnuBTWlisting"), ui::openNew<forms::FrmBTWlisting>());
    t.add(QStringLiteral("mnuIntracommunautaireListing"), ui::openNew<forms::FrmBTWintralisting>());
    t.add(QStringLiteral("MnuExportIdep"), ui::openNew<forms::FrmExportIdep>());
    FrmBTWaangifte2::setIntervatHandler([](const IntervatOverdracht& o) {
        auto* w = new forms::FrmBTWaangifteIntervat;
        w->neem(o);
        ui::showNew(w);
    });
}

} // namespace vat
