/*
 * Turns the choices stored in the window's members into an account printout. On the first
 * activation the members are copied into a CutoffRequest, two SQL texts are built from it, and a
 * report is filled from them: one united query when totalled, or a main report with a payments
 * subreport when detailed. Unloading releases the report. The members must be set before that
 * first activation, because they are read while the report is built.
 */
#include "parties/openitems/FrmAfdrukkenRekeningen3.h"

#include "core/Globals.h"
#include "parties/openitems/Cutoff.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/Errors.h"
#include "reportdefs/crAfdrukkenRekeningen.h"

#include <QApplication>

namespace parties::openitems {

QString AccountsTitle(int k, bool openstaand)
{
    return (k == 0 ? QStringLiteral("Klanten - ") : QStringLiteral("Leveranciers - ")) +
           (openstaand ? QStringLiteral("Openstaande rekeningen") : QStringLiteral("Rekeningen"));
}

FrmAfdrukkenRekeningen3::FrmAfdrukkenRekeningen3(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmAfdrukkenRekeningen3"));
}

std::shared_ptr<report::Report> FrmAfdrukkenRekeningen3::build()
{
    db::Connection c(core::g.gstrConnection);
    CutoffRequest q;
    q.dteTotMaand = mdteTotMaand;
    q.intKlantOfLeverancier = mintKlantOfLeverancier;
    q.intAfdruk = mintAfdruk;
    q.blnOpenstaand = mblnOpenstaand;
    q.blnVolledig = mblnVolledig;
    q.lngKlantenID = mlngKlantenID;
    q.intSortering = mintSortering;
    q.strVanNaam = mstrVanNaam;
    q.strTotNaam = mstrTotNaam;
    q.lngVanRefnr = mlngVanRefnr;
    q.lngTotRefnr = mlngTotRefnr;
    q.strVanWoonplaats = mstrVanWoonplaats;
    q.strTotWoonplaats = mstrTotWoonplaats;
    q.lngBetalingsvoorwaardenID = mlngBetalingsvoorwaardenID;
    q.strGroep1 = mstrGroep1;
    q.strGroep2 = mstrGroep2;
    q.blnVolledigNietbetaald = mblnVolledigNietbetaald;
    AfdrukkenRekeningen3_Recordsource(q, c.dialect(), core::g.gintDecimalen);
    // The next call of AfdrukkenRekeningen3_Recordsource replaces both globals, so the texts are
    // copied before anything else runs.
    const BoundSql documents = gstrRecordsource, payments = gstrRecordsourceBetalingen;

    std::shared_ptr<report::Report> r;
    if (mintAfdruk != 0) {
        r = std::make_shared<report::Report>(reportdefs::crAfdrukkenRekeningenGetotaliseerd3());
        // This layout opens no subreport: documents and payments are read as one set of rows,
        // whose Bedrag and Betaald columns feed SomBedrag and SomBetaald below.
        const BoundSql all = TotalledUnion(documents, payments);
        r->setQuery(c, all.sql, all.params);
        for (const char* f : {"StrippedNaam", "Naam", "Refnr"})
            r->SetUnboundFieldSource(QString::fromLatin1(f), QStringLiteral("{ado.%1}").arg(QString::fromLatin1(f)));
        r->SetUnboundFieldSource(QStringLiteral("SomBedrag"), QStringLiteral("{ado.Bedrag}"));
        r->SetUnboundFieldSource(QStringLiteral("SomBetaald"), QStringLiteral("{ado.Betaald}"));
    } else {
        r = std::make_shared<report::Report>(reportdefs::crAfdrukkenRekeningen3(mblnOpenstaand));
        // The subreport is reached through a reference obtained from r and gets its own query.
        // MasterID is the one field bound in both the subreport and the main report.
        report::Report& sub = r->OpenSubreport(QStringLiteral("crAfdrukkenRekeningen4"));
        sub.setQuery(c, payments.sql, payments.params);
        for (const char* f : {"Betaald", "Code", "Volgnr", "InfoBetaald", "MasterID", "Vervallen"})
            sub.SetUnboundFieldSource(QString::fromLatin1(f), QStringLiteral("{ado.%1}").arg(QString::fromLatin1(f)));
        sub.SetUnboundFieldSource(QStringLiteral("DatumBetaald"), QStringLiteral("{ado.DatumBetaald_detail}"));
        r->setQuery(c, documents.sql, documents.params);
        reportdefs::AfdrukkenRekeningen3Totals(*r, sub);
        for (const char* f : {"StrippedNaam", "Naam", "Refnr", "Telefoonnr", "IBAN", "BIC", "Boekmaand", "Soort", "Factuurnr",
                              "Datum", "Vervaldag", "Bedrag", "Info", "MasterID"})
            r->SetUnboundFieldSource(QString::fromLatin1(f), QStringLiteral("{ado.%1}").arg(QString::fromLatin1(f)));
    }
    r->SetText(report::Definition::TitleText, AccountsTitle(mintKlantOfLeverancier, mblnOpenstaand));
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    r->SetText(reportdefs::PeriodeLabelText, QStringLiteral("Tot maand:"));
    r->SetText(reportdefs::PeriodeText, mblnVolledig ? QStringLiteral("VOLLEDIG") : mdteTotMaand.toString(core::g.gstrMaandFormaat));
    return r;
}

void FrmAfdrukkenRekeningen3::RefreshRekening()
{
    showBuilt([this] { return build(); }, QStringLiteral("RefreshRekening"));
}

void FrmAfdrukkenRekeningen3::Form_Activate()
{
    if (built_)
        return;
    // The flag goes up before the build, so an activation that arrives while it runs, for instance
    // after a message box closes, starts no second one. A failed build is not repeated by the next
    // activation either.
    built_ = true;
    RefreshRekening();
}

bool FrmAfdrukkenRekeningen3::Form_Unload()
{
    // With the flag down, showing the same window again builds a new printout from the members.
    built_ = false;
    releaseReport();
    return true;
}

} // namespace parties::openitems
