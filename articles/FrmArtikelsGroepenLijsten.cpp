/*
 * Builds the printed list of article groups from a fresh query and shows it whenever the window is
 * activated. Form_Activate calls build, keeps the result in Report and hands it to the viewer;
 * Form_Unload releases it again.
 */
#include "articles/FrmArtikelsGroepenLijsten.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "reportdefs/crArtikelsGroepenlijst.h"

#include <QApplication>

namespace articles {

FrmArtikelsGroepenLijsten::FrmArtikelsGroepenLijsten(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmArtikelsGroepenLijsten"));
    setWindowTitle(QStringLiteral("Artikelsgroepen - Lijsten"));
}

std::shared_ptr<report::Report> FrmArtikelsGroepenLijsten::build()
{
    auto r = std::make_shared<report::Report>(reportdefs::crArtikelsGroepenlijst());
    db::Connection cn(core::g.gstrConnection);
    db::Recordset rs = cn.query(QStringLiteral("SELECT * FROM ArtikelsGroepen ORDER BY Groep"));
    r->AddADOCommand(cn, rs);
    // Both sources name columns of the recordset added above, so the query must keep returning
    // Omschrijving and Groep.
    r->SetUnboundFieldSource(QStringLiteral("Omschrijving"), QStringLiteral("{ado.Omschrijving}"));
    r->SetUnboundFieldSource(QStringLiteral("Groep"), QStringLiteral("{ado.Groep}"));
    r->SetText(report::Definition::DossierText, core::g.gstrDossiernaam);
    return r;
}

void FrmArtikelsGroepenLijsten::Form_Activate()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // If build throws, the assignment does not happen and Report keeps its earlier value.
        Report = build();
        QApplication::restoreOverrideCursor();
        showReport(Report);
    } catch (const std::exception& e) {
        // The wait cursor is taken off before the message box opens, so the user does not answer
        // it under an hourglass.
        QApplication::restoreOverrideCursor();
        int number = 0;
        QString description = QString::fromUtf8(e.what());
        // Only a db::Error carries a number; other exceptions show 0, as in "text(0)".
        if (const auto* d = dynamic_cast<const db::Error*>(&e)) {
            number = d->number();
            description = d->description();
        }
        ui::msgBox(description + QStringLiteral("(") + QString::number(number) + QStringLiteral(")"), ui::Buttons::OK,
                   ui::Icon::Critical, QStringLiteral("Form_Activate"));
    }
}

bool FrmArtikelsGroepenLijsten::Form_Unload()
{
    releaseReport();
    return true;
}

} // namespace articles
