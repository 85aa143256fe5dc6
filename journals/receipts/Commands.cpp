/*
 * Registers the daily-receipts windows in the caller's command table, one opener per menu key.
 * Nothing is opened here: the table receives the openers, each tied to one form type.
 */
#include "journals/receipts/Commands.h"

#include "journals/receipts/FrmAfpuntenDagontvangsten.h"
#include "journals/receipts/FrmDagontvangsten.h"
#include "journals/receipts/FrmTemplate_Dagontvangsten.h"
#include "platform/ui/Commands.h"

namespace receipts {

void registerCommands(ui::CommandTable& t)
{
    t.add(QStringLiteral("PdMnuDagontvangsten"), ui::openNew<FrmDagontvangsten>());
    t.add(QStringLiteral("MnuDefinitieDagontvangsten"), ui::openNew<FrmTemplate_Dagontvangsten>());
    t.add(QStringLiteral("MnuFinancieelAfpuntenDagontvangsten"), ui::openNew<FrmAfpuntenDagontvangsten>());
}

} // namespace receipts
