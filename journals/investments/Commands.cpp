/*
 * Connects the investment windows to the program: one call registers the investment tab and ties
 * two menu names to window-opening commands.
 */
#include "journals/investments/Commands.h"

#include "journals/investments/Windows.h"
#include "platform/ui/Commands.h"

namespace investments {

void registerCommands(ui::CommandTable& t)
{
    RegisterInvestmentTab();
    t.add(QStringLiteral("MnuAfschrijvingen_LopendeInvesteringen"), ui::openNew<FrmLopendeInvesteringen>());
    t.add(QStringLiteral("MnuAfschrijvingen_Afdrukken"), ui::openNew<FrmAfschrijvingen0>());
}

} // namespace investments
