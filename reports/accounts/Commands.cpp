/*
 * Connects the customer and supplier menus to the account printouts. Both menus share the same
 * window classes, and a number tells the window which side it serves: 0 for customers, 1 for
 * suppliers. It also installs the print handler of the open-items windows, so that these can start
 * a printout defined here.
 */
#include "reports/accounts/Commands.h"

#include "parties/openitems/FrmOpenSaldi.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListEditWindow.h"
#include "reports/accounts/Dialogs.h"
#include "reports/accounts/Viewers.h"

namespace reports::accounts {

namespace {

// Registers a command that creates a new W at each call. The kind and caption are captured by
// value, as the command runs long after this function has returned. An empty caption keeps the
// title W gave itself.
template <class W>
void open(ui::CommandTable& t, const char* name, int kind, const QString& caption = {})
{
    t.add(QString::fromLatin1(name), [kind, caption](QWidget&) {
        auto* w = new W;
        if (!caption.isEmpty())
            w->setWindowTitle(caption);
        w->mintKlantOfLeverancier = kind;
        ui::showNew(w);
    });
}

} // namespace

void registerCommands(ui::CommandTable& t)
{
    open<FrmAfdrukkenRekeningen0>(t, "MnuKlantenAfdrukkenRekeningen", 0, QStringLiteral("Klanten - Afdrukken rekeningen"));
    open<FrmAfdrukkenRekeningen0>(t, "MnuLeveranciersAfdrukkenRekeningen", 1, QStringLiteral("Leveranciers - Afdrukken rekeningen"));
    open<FrmVervaldagenbalans>(t, "MnuKlantenVervaldagen", 0);
    open<FrmVervaldagenbalans>(t, "MnuLeveranciersVervaldagen", 1);
    open<FrmAfdrukkenRekeningen5>(t, "MnuKlantenAfdrukkenRekeningen5", 0);
    open<FrmAfdrukkenRekeningen5>(t, "MnuLeveranciersAfdrukkenRekeningen5", 1);
    open<FrmAfdrukkenWachtrekeningen>(t, "MnuKlantenAfdrukkenWachtrekeningen", 0);
    open<FrmAfdrukkenWachtrekeningen>(t, "MnuLeveranciersAfdrukkenWachtrekeningen", 1);
    open<FrmAfdrukkenRekeningenOpstaandPerKostenPlaats0>(t, "MnuLeveranciersAfdrukkenRekeningenOpstaandPerKostenPlaats", 1);

    parties::openitems::FrmOpenSaldi::printHandler() = [](int kind) {
        // The form is shared between calls, so the kind is set each time; otherwise it would keep
        // that of the previous printout.
        auto& f = ui::sharedForm<FrmOpenSaldiAfdrukken>();
        f.mintKlantOfLeverancier = kind;
        ui::showModal(&f);
    };
}

} // namespace reports::accounts
