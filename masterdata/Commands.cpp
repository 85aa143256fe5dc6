/*
 * Ties menu command names to the master data windows they open, by adding an entry for each to the
 * command table. Most entries use the plain openNew form; the one for FrmGemeenten has its own
 * function, because that window is prepared before it is shown.
 */
#include "masterdata/Commands.h"

#include "masterdata/FrmBTWcodes_Inkoop.h"
#include "masterdata/FrmBTWcodes_Verkoop.h"
#include "masterdata/FrmBetalingsvoorwaarden.h"
#include "masterdata/FrmGN8.h"
#include "masterdata/FrmGemeenten.h"
#include "masterdata/FrmKlantenGroepen.h"
#include "masterdata/FrmKostenplaatsen.h"
#include "masterdata/FrmLanden.h"
#include "masterdata/FrmMunten.h"
#include "masterdata/FrmRekeningen.h"

namespace masterdata {

void registerCommands(ui::CommandTable& t)
{
    t.add(QStringLiteral("MnuGemeenten"), [](QWidget&) {
        auto* w = new FrmGemeenten;
        // Both search parts are emptied and the sort is set before showNew, so the window doesn't
        // appear in an unprepared state. A new window is made on each call.
        w->mstrDeel_van_Postnr.clear();
        w->mstrDeel_van_Gemeente.clear();
        w->pl_SortGemeenten(1);
        ui::showNew(w);
    });
    t.add(QStringLiteral("MnuLanden"), ui::openNew<FrmLanden>());
    t.add(QStringLiteral("MnuMunten"), ui::openNew<FrmMunten>());
    t.add(QStringLiteral("MnuBetalingsvoorwaarden"), ui::openNew<FrmBetalingsvoorwaarden>());
    t.add(QStringLiteral("MnuKostenplaatsen"), ui::openNew<FrmKostenplaatsen>());
    t.add(QStringLiteral("MnuBTWverkoop"), ui::openNew<FrmBTWcodes_Verkoop>());
    t.add(QStringLiteral("MnuBTWinkoop"), ui::openNew<FrmBTWcodes_Inkoop>());
    t.add(QStringLiteral("MnuHulpbestandenGN8"), ui::openNew<FrmGN8>());
    t.add(QStringLiteral("MnuRekeningstelsel"), ui::openNew<FrmRekeningen>());
    t.add(QStringLiteral("MnuKlantenGroep1"), ui::openNew<FrmKlantenGroepen1>());
    t.add(QStringLiteral("MnuKlantenGroep2"), ui::openNew<FrmKlantenGroepen2>());
}

} // namespace masterdata
