/*
 * Binds two menu names to commands, each of which opens a new window of its type when the command
 * is run.
 */
#include "reports/costcentres/Commands.h"

#include "platform/ui/Commands.h"
#include "reports/costcentres/Windows.h"

namespace reports::costcentres {

void registerCommands(ui::CommandTable& t)
{
    t.add(QStringLiteral("MnuRapportenKostenplaatsen"), ui::openNew<FrmKostenplaatsen0>());
    t.add(QStringLiteral("MnuRapportenNacalculatie"), ui::openNew<FrmNacalculatie>());
}

} // namespace reports::costcentres
