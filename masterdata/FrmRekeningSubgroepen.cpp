/*
 * Configures RekeningCodeTable for the three-digit level: table RekeningSubgroepen, number column
 * Subgroep. TxtSubgroep is a second pointer to the base class's TxtNummer, not a field of its own.
 */
#include "masterdata/FrmRekeningSubgroepen.h"

namespace masterdata {

FrmRekeningSubgroepen::FrmRekeningSubgroepen(QWidget* parent)
    : RekeningCodeTable({QStringLiteral("Rekeningsubgroepen"), QStringLiteral("RekeningSubgroepen"),
                         QStringLiteral("Subgroep"), QStringLiteral("Subroep:"),
                         QStringLiteral("Subgroep: numerisch en niet leeg"), QStringLiteral("subgroep"), 3},
                        parent)
{
    setObjectName(QStringLiteral("FrmRekeningSubgroepen"));
    TxtSubgroep = TxtNummer;
}

} // namespace masterdata
