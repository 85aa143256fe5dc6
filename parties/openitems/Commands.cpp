/*
 * Binds the two open-balance menu commands to their window types, one for customers and one for
 * suppliers, in the given command table.
 */
#include "parties/openitems/Commands.h"

#include "parties/openitems/FrmOpenSaldi.h"
#include "platform/ui/Commands.h"

namespace parties::openitems {

void registerCommands(ui::CommandTable& t)
{
    t.add(QStringLiteral("MnuOpenSaldi_Klanten"), ui::openNew<FrmOpenSaldi_Klanten>());
    t.add(QStringLiteral("MnuOpenSaldi_Leveranciers"), ui::openNew<FrmOpenSaldi_Leveranciers>());
}

} // namespace parties::openitems
