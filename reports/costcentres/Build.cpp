/*
 * Turns a dialog's choice into a finished report: it takes a layout, fills it with the rows from
 * the queries, sets the heading texts and drops the sections that the choice makes superfluous.
 * The dossier name and account length come from the globals, which must be set beforehand.
 */
#include "reports/costcentres/Build.h"

#include "core/Globals.h"
#include "platform/report/Report.h"
#include "platform/ui/Format.h"
#include "reportdefs/crKostenplaatsen1.h"
#include "reportdefs/crNacalculatie.h"
#include "reports/costcentres/Queries.h"
#include "reports/ledger/MonthText.h"

namespace reports::costcentres {

std::shared_ptr<report::Report> BuildLijst(db::Connection& c, const LijstKeuze& k)
{
    auto r = std::make_shared<report::Report>(reportdefs::crKostenplaatsen1());
    r->setRows(LijstRows(c, k));
    r->SetText(QStringLiteral("lblVanDatum"), QStringLiteral("Van datum:"));
    r->SetText(QStringLiteral("TxtVanDatum"), ui::formatDate(k.vanDatum));
    r->SetText(QStringLiteral("TxtTotDatum"), ui::formatDate(k.totDatum));
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    // Here 0 stands for all cost centres; with a single one chosen, the footer over the whole list
    // is left out.
    if (k.kostenplaatsenID != 0)
        r->setSuppress(report::SectionKind::ReportFooter, true);
    return r;
}

std::shared_ptr<report::Report> BuildNacalculatie(db::Connection& c, const NacalculatieKeuze& k)
{
    auto r = std::make_shared<report::Report>(reportdefs::crNacalculatie());
    r->setData(NacalculatieRows(c, k, core::g.gintLengteRekeningnr));
    r->SetText(QStringLiteral("lblVanMaand"), QStringLiteral("Van maand:"));
    r->SetText(QStringLiteral("TxtVanMaand"), monthText(k.vanMaand));
    r->SetText(QStringLiteral("TxtTotMaand"), monthText(k.totMaand));
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    // Here all cost centres is -1 and not 0, hence the test on a positive id.
    if (k.kostenplaatsenID > 0)
        r->setSuppress(report::SectionKind::ReportFooter, true);
    // Totals alone run on without page breaks; with details, each first-level group starts a new
    // page.
    if (k.getotaliseerd)
        r->setSuppress(report::SectionKind::Details, true);
    else
        r->definition().groups.front().newPageBefore = true;
    return r;
}

} // namespace reports::costcentres
