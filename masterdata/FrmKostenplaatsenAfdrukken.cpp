/*
 * Shows the printed list of cost centres: activation passes build to showBuilt, build fills the
 * report definition from the dossier database, and unloading releases the report.
 */
#include "masterdata/FrmKostenplaatsenAfdrukken.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "masterdata/Kostenplaatsen.h"
#include "platform/ui/Errors.h"
#include "reportdefs/crKostenplaatsenAfdrukken.h"

#include <QApplication>

namespace masterdata {

FrmKostenplaatsenAfdrukken::FrmKostenplaatsenAfdrukken(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmKostenplaatsenAfdrukken"));
    setWindowTitle(QString());
}

std::shared_ptr<report::Report> FrmKostenplaatsenAfdrukken::build()
{
    auto r = std::make_shared<report::Report>(reportdefs::crKostenplaatsenAfdrukken());
    db::Connection cn = core::OpenDossier();
    // The query takes no arguments, so the order and filters set in the cost-centre window do not
    // affect the print.
    db::Recordset rs = db::Recordset::open(cn, KostenplaatsenAfdrukkenSql());
    r->AddADOCommand(cn, rs);
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    r->SetUnboundFieldSource(QStringLiteral("Kostenplaatscode"), QStringLiteral("{ado.Kostenplaatscode}"));
    r->SetUnboundFieldSource(QStringLiteral("Omschrijving"), QStringLiteral("{ado.Omschrijving}"));
    // Closed only after the report has received the rows and field sources, and the recordset
    // before the connection it was opened on.
    rs.close();
    cn.close();
    return r;
}

void FrmKostenplaatsenAfdrukken::Form_Activate()
{
    showBuilt([this] { return build(); });
}

bool FrmKostenplaatsenAfdrukken::Form_Unload()
{
    releaseReport();
    return true;
}

} // namespace masterdata
