/*
 * Fills the command table with the menu entries that open the customer, supplier and
 * supplier-group windows, then lets the open-items module add its own. The customer and supplier
 * windows are given their sort order before they are shown.
 */
#include "parties/Commands.h"

#include "parties/customers/FrmKlanten.h"
#include "parties/openitems/Commands.h"
#include "parties/suppliers/FrmLeveranciers.h"
#include "parties/suppliers/FrmLeveranciersGroepen.h"

namespace parties {

void registerCommands(ui::CommandTable& t)
{
    // A new window each time, in name order, never a picker.
    t.add(QStringLiteral("MnuKlantenFormulier"), [](QWidget&) {
        auto* f = new FrmKlanten;
        f->gs_SortKlanten(kSortNaam);
        ui::showNew(f);
    });
    t.add(QStringLiteral("MnuLeveranciersFormulier"), [](QWidget&) {
        auto* f = new FrmLeveranciers;
        f->gs_SortLeveranciers(kSortNaam);
        ui::showNew(f);
    });
    t.add(QStringLiteral("MnuLeveranciersGroep1"), ui::openNew<FrmLeveranciersGroepen1>());
    t.add(QStringLiteral("MnuLeveranciersGroep2"), ui::openNew<FrmLeveranciersGroepen2>());
    openitems::registerCommands(t);
}

} // namespace parties
