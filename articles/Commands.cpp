/*
 * Ties the names of the article menu's commands to functions that open a window of the matching
 * form class.
 */
#include "articles/Commands.h"

#include "articles/FrmArtikels.h"
#include "articles/FrmArtikelsGroepen.h"
#include "articles/FrmKortingsGroepen.h"
#include "articles/FrmMagazijnen.h"
#include "articles/FrmQuantumkortingen.h"
#include "articles/FrmQuantumkortingenTabel.h"

namespace articles {

void registerCommands(ui::CommandTable& t)
{
    // The texts are the keys under which a command is found, so a changed name here has to change
    // where the command is called too.
    t.add(QStringLiteral("MnuArtikelsFormulier"), ui::openNew<FrmArtikels>());
    t.add(QStringLiteral("MnuArtikelsGroepen"), ui::openNew<FrmArtikelsGroepen>());
    t.add(QStringLiteral("MnuArtikelsMagazijnen"), ui::openNew<FrmMagazijnen>());
    t.add(QStringLiteral("MnuArtikelsQuantumkortingen"), ui::openNew<FrmQuantumkortingen>());
    t.add(QStringLiteral("MnuArtikelsQuantumkortingenTabel"), ui::openNew<FrmQuantumkortingenTabel>());
    t.add(QStringLiteral("MnuArtikelsKortingsGroepen"), ui::openNew<FrmKortingsGroepen>());
}

} // namespace articles
