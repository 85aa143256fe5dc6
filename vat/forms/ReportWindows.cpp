/*
 * Builds and shows the two reports of customers who lack a country code or VAT number. Each window
 * builds its report at activation and keeps it in Report, so a later activation returns at once
 * while one is held; unloading releases it. The customer listing's window queries the dossier for
 * mlngJaar, the intra-community one turns the rows in RsFilter into a recordset, so the caller
 * must fill these fields before activation.
 */
#include "vat/forms/ReportWindows.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Errors.h"
#include "reportdefs/crBTWlistingOntbrekendeBTWnummers.h"

#include <QApplication>

namespace vat::forms {

FrmBTWlistingOntbrekendeBTWnummers::FrmBTWlistingOntbrekendeBTWnummers(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmBTWlistingOntbrekendeBTWnummers"));
    setWindowTitle(QString());
}

void FrmBTWlistingOntbrekendeBTWnummers::Form_Activate()
{
    if (Report)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        auto r = std::make_shared<report::Report>(reportdefs::crBTWlistingOntbrekendeBTWnummers());
        db::Connection cn = core::OpenDossier();
        db::Recordset rs = listings::OntbrekendeNummers(cn, mlngJaar);
        r->AddADOCommand(cn, rs);
        r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
        // Binds each report field to the recordset column of the same name: Naam becomes
        // {ado.Naam}. A renamed column has to change here too.
        for (const char* f : {"Naam", "Refnr", "Telefoonnr", "ISOcode", "BTWnr"})
            r->SetUnboundFieldSource(QLatin1String(f), QStringLiteral("{ado.%1}").arg(QLatin1String(f)));
        // The cursor is restored before the report is shown, so the report does not open under the
        // wait cursor.
        QApplication::restoreOverrideCursor();
        // Set only once the report is filled: after an earlier failure Report stays empty and the
        // next activation tries again.
        Report = r;
        showReport(r);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

bool FrmBTWlistingOntbrekendeBTWnummers::Form_Unload()
{
    releaseReport();
    return true;
}

frmBTWintralisting_Ontbrekende_BTWnrs::frmBTWintralisting_Ontbrekende_BTWnrs(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("frmBTWintralisting_Ontbrekende_BTWnrs"));
    setWindowTitle(QString());
}

void frmBTWintralisting_Ontbrekende_BTWnrs::Form_Activate()
{
    if (Report)
        return;
    try {
        // The column order counts: the setValue calls below address the columns by index, 0 for
        // Naam up to 3 for BTWnr.
        db::Recordset rs({{QStringLiteral("Naam"), db::FieldType::Text}, {QStringLiteral("Telefoonnr"), db::FieldType::Text},
                          {QStringLiteral("ISOcode"), db::FieldType::Text}, {QStringLiteral("BTWnr"), db::FieldType::Text}});
        for (const listings::IntraRij& x : RsFilter) {
            rs.addNew();
            rs.setValue(0, x.naam);
            rs.setValue(1, x.telefoon);
            rs.setValue(2, x.iso);
            rs.setValue(3, x.btwnr);
            rs.update();
        }
        auto r = std::make_shared<report::Report>(reportdefs::crKwartaallisting_Ontbrekende_BTWnrs());
        r->SetDataSource(rs);
        for (const char* f : {"Naam", "Telefoonnr", "ISOcode", "BTWnr"})
            r->SetUnboundFieldSource(QLatin1String(f), QStringLiteral("{ado.%1}").arg(QLatin1String(f)));
        Report = r;
        showReport(r);
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

bool frmBTWintralisting_Ontbrekende_BTWnrs::Form_Unload()
{
    releaseReport();
    return true;
}

} // namespace vat::forms
