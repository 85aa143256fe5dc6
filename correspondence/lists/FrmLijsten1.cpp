/*
 * Turns the window's public variables into a finished report each time the window is activated.
 * Kind 2 goes to the print dialog and the window then unloads itself; other kinds are built and
 * shown in the viewer. Both paths pack the variables with selection() and use a connection that
 * lives for that one call, so the variables must be filled before activation.
 */
#include "correspondence/lists/FrmLijsten1.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/report/Report.h"
#include "platform/ui/Errors.h"

#include <QApplication>
#include <QTimer>

namespace correspondence {

FrmLijsten1::FrmLijsten1(QWidget* parent) : report::ReportWindow(parent)
{
    setObjectName(QStringLiteral("FrmLijsten1"));
}

PartySelection FrmLijsten1::selection() const
{
    PartySelection s;
    // Any value other than 0 selects the suppliers.
    s.party = mintKlantOfLeverancier == 0 ? Party::Klant : Party::Leverancier;
    s.sortering = mintSortering;
    s.vanNaam = mstrVanNaam;
    s.totNaam = mstrTotNaam;
    s.vanRefnr = mlngVanRefnr;
    s.totRefnr = mlngTotRefnr;
    s.vanWoonplaats = mstrVanWoonplaats;
    s.totWoonplaats = mstrTotWoonplaats;
    s.groep1 = mstrGroep1;
    s.groep2 = mstrGroep2;
    s.info = mstrInfo;
    s.partyID = mlngKlantenID;
    s.landCode = mstrLandCode;
    s.status = mstrStatus;
    s.kortingsgroepenID = mlngKortingsGroepenID;
    s.contactAfdelingen = mlngContactAfdelingen;
    s.contactFuncties = mlngContactFuncties;
    return s;
}

void FrmLijsten1::MnuEtiketten()
{
    try {
        db::Connection c(core::g.gstrConnection);
        auto r = buildLabels(c, selection());
        r->PrintOut(true);
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("MnuEtiketten"), e);
    }
}

void FrmLijsten1::Form_Activate()
{
    if (mintSoortLijst == 2) {
        MnuEtiketten();
        // Posted to the event loop so that the window is not torn down while its own activation
        // handler is still running.
        QTimer::singleShot(0, this, [this] { unload(); });
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db::Connection c(core::g.gstrConnection);
        // The representative's code goes separately because buildList looks up its key.
        auto r = buildList(c, ListKind(mintSoortLijst), selection(), mstrVertegenwoordiger);
        QApplication::restoreOverrideCursor();
        showReport(r);
        CRViewer1->setZoom(100);
    } catch (const db::Error& e) {
        QApplication::restoreOverrideCursor();
        ui::showError(QStringLiteral("Form_Activate"), e);
    }
}

} // namespace correspondence
