/*
 * Builds one stored letter as a report and shows it, using the id and print options that its
 * opener sets in the public members before activation.
 */
#include "correspondence/letters/FrmBrieven.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QApplication>

namespace correspondence {

FrmBrieven::FrmBrieven(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmBrieven"));
    setWindowTitle(QStringLiteral("Brief"));
}

void FrmBrieven::Form_Activate()
{
    if (built_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db::Connection c(core::g.gstrConnection);
        auto r = buildStoredLetter(c, mlngBrievenID, {mintPlaatsNAW, mblnBriefhoofding, mblnFaxnr});
        // Override cursors stack, so the wait cursor is taken off before the report appears; when
        // building throws, the catch does it.
        QApplication::restoreOverrideCursor();
        showReport(r);
        CRViewer1->setZoom(100);
        built_ = true;
    } catch (const db::Error& e) {
        QApplication::restoreOverrideCursor();
        // A missing letterhead is recognised by the text of the error, so whoever raises it must
        // use kNoLetterhead itself.
        if (e.description() == kNoLetterhead)
            ui::msgBox(kNoLetterhead, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Herinneringsbrieven"));
        else
            ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

} // namespace correspondence
