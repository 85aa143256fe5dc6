/*
 * Shows the chart of accounts as a report in a window that shared() hands out. Activation passes
 * build() to showBuilt; build() opens the dossier, runs listSql(), attaches the recordset to a new
 * report and binds the report's fields to columns of the query. The flag built_ links the two
 * window events: activation sets it and unloading clears it, so a later opening reads the accounts
 * again.
 */
#include "masterdata/FrmRekeningenAfdrukken.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/ui/Errors.h"
#include "reportdefs/RekeningenAfdrukken.h"

#include <QApplication>
#include <QPointer>

namespace masterdata {

FrmRekeningenAfdrukken::FrmRekeningenAfdrukken(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmRekeningenAfdrukken"));
}

FrmRekeningenAfdrukken& FrmRekeningenAfdrukken::shared()
{
    // A QPointer turns null by itself when its object is deleted, so after the window is destroyed
    // the next call makes a new one instead of returning a dangling reference.
    static QPointer<FrmRekeningenAfdrukken> instance;
    if (!instance)
        instance = new FrmRekeningenAfdrukken();
    return *instance;
}

// The left joins keep an account that has no class, group or VAT code; its joined columns are then
// null. The aliases separate columns that share a name across tables, such as Omschrijving and
// BTWcode, and build() binds by those aliases.
QString FrmRekeningenAfdrukken::listSql()
{
    return QStringLiteral(
        "SELECT Rekeningen.RekeningenID, Rekeningen.Rekeningnr, Rekeningen.Omschrijving, "
        "Rekeningen.RekeningKlassenID, RekeningKlassen.Klasse, Rekeningen.RekeningGroepenID, RekeningGroepen.Groep, "
        "Rekeningen.RekeningSubgroepenID, RekeningSubgroepen.Subgroep, Rekeningen.Domein, "
        "Rekeningen.BTWcodes_VerkoopID, BTWcodes_Verkoop.BTWcode AS BTWcodes_VerkoopBTWcode, "
        "Rekeningen.BTWsysteem_InkoopID, BTWsysteem_Inkoop.BTWsysteemCode, "
        "Rekeningen.BTWcodes_InkoopID, BTWcodes_Inkoop.BTWcode AS BTWcodes_InkoopBTWcode, "
        "Rekeningen.Percent_Aftrekbaar, Rekeningen.Rooster_Factuur, Rekeningen.Rooster_Creditnota, "
        "RekeningKlassen.Omschrijving AS RekeningKlassenOmschrijving, "
        "RekeningGroepen.Omschrijving AS RekeningGroepenOmschrijving, "
        "RekeningSubgroepen.Omschrijving AS RekeningSubgroepenOmschrijving "
        "FROM (((((Rekeningen "
        "LEFT JOIN BTWcodes_Verkoop ON Rekeningen.BTWcodes_VerkoopID = BTWcodes_Verkoop.BTWcodes_VerkoopID) "
        "LEFT JOIN BTWsysteem_Inkoop ON Rekeningen.BTWsysteem_InkoopID = BTWsysteem_Inkoop.BTWsysteem_InkoopID) "
        "LEFT JOIN BTWcodes_Inkoop ON Rekeningen.BTWcodes_InkoopID = BTWcodes_Inkoop.BTWcodes_InkoopID) "
        "LEFT JOIN RekeningKlassen ON Rekeningen.RekeningKlassenID = RekeningKlassen.RekeningKlassenID) "
        "LEFT JOIN RekeningGroepen ON Rekeningen.RekeningGroepenID = RekeningGroepen.RekeningGroepenID) "
        "LEFT JOIN RekeningSubgroepen ON Rekeningen.RekeningSubgroepenID = RekeningSubgroepen.RekeningSubgroepenID "
        " ORDER BY Rekeningnr ");
}

std::shared_ptr<report::Report> FrmRekeningenAfdrukken::build()
{
    auto r = std::make_shared<report::Report>(reportdefs::crRekeningenAfdrukken());
    db::Connection cn = core::OpenDossier();
    db::Recordset rs = db::Recordset::open(cn, listSql());
    r->AddADOCommand(cn, rs);
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    // One name serves as both report field and query column: "Klasse" gets the source
    // "{ado.Klasse}". A column renamed in listSql() must be renamed here too.
    for (const char* column :
         {"Rekeningnr", "Omschrijving", "Domein", "Klasse", "RekeningKlassenOmschrijving", "RekeningGroepenOmschrijving",
          "RekeningSubgroepenOmschrijving", "Groep", "Subgroep", "BTWcodes_VerkoopBTWcode", "BTWsysteemCode",
          "BTWcodes_InkoopBTWcode", "Percent_Aftrekbaar", "Rooster_Factuur", "Rooster_Creditnota"})
        r->SetUnboundFieldSource(QString::fromLatin1(column), QStringLiteral("{ado.%1}").arg(QString::fromLatin1(column)));
    rs.close();
    cn.close();
    return r;
}

// A modal window: it is built once per opening, not again when a dialog in front of it closes.
void FrmRekeningenAfdrukken::Form_Activate()
{
    if (built_)
        return;
    // Set before the build starts, so an activation that arrives during showBuilt does not begin a
    // second one. A build that fails is not tried again until the window has been unloaded.
    built_ = true;
    showBuilt([this] { return build(); });
}

bool FrmRekeningenAfdrukken::Form_Unload()
{
    built_ = false;
    releaseReport();
    return true;
}

} // namespace masterdata
