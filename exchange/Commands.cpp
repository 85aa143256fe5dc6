/*
 * Ties the two menu names of the invoicing link to their export and import forms, in the command
 * table the caller passes in.
 */
#include "exchange/Commands.h"

#include "exchange/FrmExportVerkoopfacturenToOrvex.h"
#include "exchange/FrmImportVerkoopfacturenFromOrvex.h"
#include "platform/ui/Commands.h"

namespace exchange {

void registerCommands(ui::CommandTable& t)
{
    t.add(QStringLiteral("MnuKoppelingenExport"), ui::openNew<FrmExportVerkoopfacturenToOrvex>());
    t.add(QStringLiteral("MnuKoppelingenImport"), ui::openNew<FrmImportVerkoopfacturenFromOrvex>());
}

} // namespace exchange
