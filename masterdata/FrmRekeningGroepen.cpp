/*
 * Configures RekeningCodeTable for the two-digit level: table RekeningGroepen, number column
 * Groep. TxtGroep is a second pointer to the base class's TxtNummer, not a field of its own.
 */
#include "masterdata/FrmRekeningGroepen.h"

namespace masterdata {

FrmRekeningGroepen::FrmRekeningGroepen(QWidget* parent)
    : RekeningCodeTable({QStringLiteral("Rekeninggroepen"), QStringLiteral("RekeningGroepen"), QStringLiteral("Groep"),
                         QStringLiteral("Groep:"), QStringLiteral("Groep: numerisch en niet leeg"),
                         QStringLiteral("groep"), 2},
                        parent)
{
    setObjectName(QStringLiteral("FrmRekeningGroepen"));
    TxtGroep = TxtNummer;
}

} // namespace masterdata
