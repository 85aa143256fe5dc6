/*
 * Ties three menu command names to the forms they open. It only fills the table passed in, which
 * the caller keeps.
 */
#include "dossiers/Commands.h"

#include "dossiers/FrmDossiergegevens.h"
#include "dossiers/FrmGebruikers.h"
#include "dossiers/FrmPaswoorden.h"

namespace dossiers {

void registerCommands(ui::CommandTable& t)
{
    t.add(QStringLiteral("MnuFirmagegevens"), ui::openNew<FrmDossiergegevens>());
    t.add(QStringLiteral("MnuGebruikers"), ui::openNew<FrmGebruikers>());
    t.add(QStringLiteral("MnuPaswoorden"), ui::openNew<FrmPaswoorden>());
}

} // namespace dossiers
