/*
 * Supplies the purchase side's values to the shared journal maintenance: code prefix, protected
 * journal, collective account, table and refusal texts.
 */
#include "journals/purchase/JournalChoice.h"

namespace purchase {

sales::JournalKind PurchaseJournals()
{
    return {QStringLiteral("ID"), 2, QStringLiteral("44000000"), QStringLiteral("InkoopboekMaster"),
            QStringLiteral("Het eerste Inkoopdagboek kan niet gewijzigd worden"),
            QStringLiteral("Het eerste Inkoopdagboek kan niet verwijderd worden")};
}

} // namespace purchase
