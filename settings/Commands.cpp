/*
 * Ties the menu entry MnuOrdersFacturatie to a new settings window, which opens only when
 * gPaswoordFacturatie returns true.
 */
#include "settings/Commands.h"

#include "dossiers/Passwords.h"
#include "platform/ui/Commands.h"
#include "settings/FrmParametersOrders_en_Facturatie.h"

namespace orders {

void registerCommands(ui::CommandTable& t)
{
    t.add(QStringLiteral("MnuOrdersFacturatie"), [](QWidget&) {
        if (dossiers::gPaswoordFacturatie())
            ui::showNew(new FrmParametersOrders_en_Facturatie);
    });
}

} // namespace orders
