/*
 * Turns the activation of a result window into a freshly built report, with a connection opened
 * for that one build. The turnover window leaves showing to showBuilt; the invoices window handles
 * cursor, errors and an empty result itself.
 */
#include "reports/turnover/Viewers.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Errors.h"

#include <QApplication>

namespace reports::turnover {

frmOmzetlijst1::frmOmzetlijst1(QWidget* parent) : report::ReportWindow(parent) { setWindowTitle(QString()); }

void frmOmzetlijst1::Form_Activate()
{
    // The window is its own input object through its base class, so the lambda reads the fields
    // callers have set on it.
    const OmzetlijstInputs& in = *this;
    setWindowTitle(in.mintKlantOfLeverancier == 0 ? QStringLiteral("Klanten - Omzetlijst") : QStringLiteral("Leveranciers - Omzetlijst"));
    showBuilt([&in] {
        db::Connection c(core::g.gstrConnection);
        return buildTurnoverList(c, in);
    });
}

bool frmOmzetlijst1::Form_Unload()
{
    releaseReport();
    return true;
}

FrmAfdrukkenFacturen1::FrmAfdrukkenFacturen1(QWidget* parent) : report::ReportWindow(parent) { setWindowTitle(QString()); }

void FrmAfdrukkenFacturen1::Form_Activate()
{
    // Qt stacks override cursors, so this one needs a restore on the normal path and in the
    // handler.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        std::shared_ptr<report::Report> r;
        {
            // The inner block closes the connection before the report is shown.
            db::Connection c(core::g.gstrConnection);
            r = buildInvoicesReport(c, *this);
        }
        QApplication::restoreOverrideCursor();
        if (r) {
            Report = r;
            showReport(Report);
        } else {
            releaseReport();                // nothing selected now: no report, no message
        }
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

bool FrmAfdrukkenFacturen1::Form_Unload()
{
    releaseReport();
    return true;
}

} // namespace reports::turnover
