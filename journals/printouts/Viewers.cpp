/*
 * Turns the inputs set on a viewer into a report and puts it on screen. Form_Activate calls build,
 * which opens a connection and hands it to the derived class's buildOn; that passes the viewer's
 * members on to a Build function. The members must be filled before activation, since they are
 * read at that moment.
 */
#include "journals/printouts/Viewers.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/Errors.h"

#include <QApplication>

namespace printouts {

JournalViewer::JournalViewer(QWidget* parent) : report::ReportWindow(parent) { setWindowTitle(QString()); }

std::shared_ptr<report::Report> JournalViewer::build()
{
    // The connection ends with this call, so the finished report must not need it any more.
    db::Connection c(core::g.gstrConnection);
    return buildOn(c);
}

void JournalViewer::Form_Activate()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        std::shared_ptr<report::Report> r = build();
        QApplication::restoreOverrideCursor();
        // Assigned after a successful build, so that a throw above leaves the earlier Report in
        // place.
        Report = r;
        showReport(Report);
    } catch (const std::exception& e) {
        // The cursor goes back before the dialog, which would otherwise stand under the hourglass.
        QApplication::restoreOverrideCursor();
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

bool JournalViewer::Form_Unload()
{
    releaseReport();
    return true;
}

JournalInputs SalesPurchaseViewer::inputs() const
{
    return {mintVerkoopOfInkoopboek, mlngDagboekenID, mintSortering, mdteVanMaand, mdteTotMaand, mstrVanFactuurnr, mstrTotFactuurnr};
}

FrmVer_InkoopboekAfdrukken1::FrmVer_InkoopboekAfdrukken1(QWidget* parent) : SalesPurchaseViewer(parent)
{
    setObjectName(QStringLiteral("FrmVer_InkoopboekAfdrukken1"));
}

FrmVer_InkoopboekCentralisatie1::FrmVer_InkoopboekCentralisatie1(QWidget* parent) : SalesPurchaseViewer(parent)
{
    setObjectName(QStringLiteral("FrmVer_InkoopboekCentralisatie1"));
}

FrmFinancieelDagboekAfdrukken1::FrmFinancieelDagboekAfdrukken1(QWidget* parent) : JournalViewer(parent)
{
    setObjectName(QStringLiteral("FrmFinancieelDagboekAfdrukken1"));
}

std::shared_ptr<report::Report> FrmFinancieelDagboekAfdrukken1::buildOn(db::Connection& c)
{
    return BuildFinancialPrint(c, {mlngDagboekenID, mdteVanMaand, mdteTotMaand, mblnLiggend, false});
}

FrmFinancieelDagboekCentralisatie1::FrmFinancieelDagboekCentralisatie1(QWidget* parent) : JournalViewer(parent)
{
    setObjectName(QStringLiteral("FrmFinancieelDagboekCentralisatie1"));
}

std::shared_ptr<report::Report> FrmFinancieelDagboekCentralisatie1::buildOn(db::Connection& c)
{
    // The false takes the place of mblnLiggend. mblnNetto counts at -1 alone, so 1 leaves the net
    // amounts hidden.
    return BuildFinancialCentralisation(c, {mlngDagboekenID, mdteVanMaand, mdteTotMaand, false, mblnNetto == -1});
}

FrmDiversDagboekAfdrukken1::FrmDiversDagboekAfdrukken1(QWidget* parent) : MiscViewer(parent)
{
    setObjectName(QStringLiteral("FrmDiversDagboekAfdrukken1"));
}

FrmDiversDagboek_Centralisatie1::FrmDiversDagboek_Centralisatie1(QWidget* parent) : MiscViewer(parent)
{
    setObjectName(QStringLiteral("FrmDiversDagboek_Centralisatie1"));
}

} // namespace printouts
