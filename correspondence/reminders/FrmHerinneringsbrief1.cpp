/*
 * Builds the reminder letters once, shows them as a report, and on closing offers to raise the
 * counters of the documents in that run. built_ and documents_ carry the state from the build to
 * Form_Unload. The opener must set request before the window activates.
 */
#include "correspondence/reminders/FrmHerinneringsbrief1.h"

#include "core/Globals.h"
#include "correspondence/letters/Letters.h"
#include "core/posting/Context.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

#include <QApplication>
#include <QTimer>

namespace correspondence {

FrmHerinneringsbrief1::FrmHerinneringsbrief1(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmHerinneringsbrief1"));
    setWindowTitle(QStringLiteral("Herinneringsbrieven"));
}

void FrmHerinneringsbrief1::Form_Activate()
{
    // failed_ stops an activation that arrives between the error message and the queued close from
    // running the build again.
    if (built_ || failed_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db::Connection c(core::g.gstrConnection);
        ReminderRun run = buildReminders(c, request, core::g.gdteDatum);
        QApplication::restoreOverrideCursor();
        documents_ = run.documents;
        showReport(run.report);
        CRViewer1->setZoom(100);
        built_ = true;
    } catch (const db::Error& e) {
        // Restored before any message, or the box would appear under the wait cursor.
        QApplication::restoreOverrideCursor();
        // Said once: the run made no letter, so the window goes instead of staying empty.
        failed_ = true;
        if (e.description() == kNoLetterhead || e.description() == kNoReminderText)
            ui::msgBox(e.description(), ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Herinneringsbrieven"));
        else
            ui::showError(QStringLiteral("Form_Activate"), e);
        // Queued, so the window does not close inside its own activation handler.
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

bool FrmHerinneringsbrief1::Form_Unload()
{
    // Counters rise only for letters that were made.
    if (!built_ || documents_.isEmpty()) {
        built_ = false;
        return true;
    }
    // "No" is preselected, and any answer but "Yes" closes without touching the counters.
    if (ui::msgBox(QStringLiteral("Teller herinneringsbrief verhogen ?"), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral(" "),
                   ui::DefaultButton::Second)
        != ui::Answer::Yes)
        return true;
    try {
        raiseCounters(engine::DossierContext::fromProgramState(), documents_);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("Form_Unload"), e);
        return false;
    }
    // With the list empty, a further unload cannot raise the same counters twice.
    documents_.clear();
    built_ = false;
    return true;
}

} // namespace correspondence
