#include "shell/Commands.h"

#include "dossiers/FrmDossierSelectie.h"
#include "dossiers/FrmDossiergegevens.h"
#include "dossiers/FrmGebruikers.h"
#include "dossiers/FrmPaswoorden.h"
#include "masterdata/FrmBTWcodes_Inkoop.h"
#include "masterdata/FrmBetalingsvoorwaarden.h"
#include "masterdata/FrmGemeenten.h"
#include "masterdata/FrmKlantenGroepen.h"
#include "masterdata/FrmKostenplaatsen.h"
#include "masterdata/FrmLanden.h"
#include "masterdata/FrmMunten.h"
#include "masterdata/FrmBTWcodes_Verkoop.h"
#include "masterdata/FrmGN8.h"
#include "masterdata/FrmRekeningen.h"
#include "shell/FrmMain.h"
#include "shell/FrmParameters.h"
#include "shell/MaintenanceCommands.h"
#include "shell/MaintenanceWindows.h"
#include "years/FrmBoekjaren.h"
#include "years/FrmBoekmaandenBlokkeren.h"
#include "years/FrmDatumInstellen.h"
#include "years/FrmHuidigBoekjaar.h"

#include <QComboBox>
#include <QMap>

namespace shell {

namespace {

// A new window of its own, shown without waiting; it goes when it is closed.
template <class W>
W* showNew(W* w)
{
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

template <class W>
Command open()
{
    return [](FrmMain&) { showNew(new W); };
}

const QMap<QString, Command>& table()
{
    static const QMap<QString, Command> t = {
        // Menu bar
        {QStringLiteral("MnuAfsluiten"), [](FrmMain& m) { m.close(); }},
        {QStringLiteral("MnuGemeenten"),
         [](FrmMain&) {
             auto* w = new masterdata::FrmGemeenten;
             w->mstrDeel_van_Postnr.clear();
             w->mstrDeel_van_Gemeente.clear();
             w->pl_SortGemeenten(1);
             showNew(w);
         }},
        {QStringLiteral("MnuLanden"), open<masterdata::FrmLanden>()},
        {QStringLiteral("MnuMunten"), open<masterdata::FrmMunten>()},
        {QStringLiteral("MnuBetalingsvoorwaarden"), open<masterdata::FrmBetalingsvoorwaarden>()},
        {QStringLiteral("MnuKostenplaatsen"), open<masterdata::FrmKostenplaatsen>()},
        {QStringLiteral("MnuBTWverkoop"), open<masterdata::FrmBTWcodes_Verkoop>()},
        {QStringLiteral("MnuBTWinkoop"), open<masterdata::FrmBTWcodes_Inkoop>()},
        {QStringLiteral("MnuFirmagegevens"), open<dossiers::FrmDossiergegevens>()},
        {QStringLiteral("MnuHulpbestandenGN8"), open<masterdata::FrmGN8>()},
        {QStringLiteral("MnuGebruikers"), open<dossiers::FrmGebruikers>()},
        {QStringLiteral("MnuRekeningstelsel"), open<masterdata::FrmRekeningen>()},
        {QStringLiteral("PdMnuBoekjaren(1)"), open<years::FrmBoekjaren>()},
        {QStringLiteral("PdMnuBoekjaren(2)"), open<years::FrmHuidigBoekjaar>()},
        {QStringLiteral("MnuBoekmaandenBlokkeren"), open<years::FrmBoekmaandenBlokkeren>()},
        {QStringLiteral("MnuDatumInstellen"), open<years::FrmDatumInstellen>()},
        {QStringLiteral("MnuGlobaleInstellingen"), open<FrmParameters>()},
        {QStringLiteral("MnuPaswoorden"), open<dossiers::FrmPaswoorden>()},
        {QStringLiteral("MnuSelectieDossier"),
         [](FrmMain& m) {
             auto* w = showNew(new dossiers::FrmDossierSelectie);
             m.mblnDossierGeopend = false;
             // A later choice in the still open window opens that dossier at the next activation too.
             QPointer<FrmMain> main(&m);
             QObject::connect(w->dcbDossier, &QComboBox::currentIndexChanged, &m, [main] {
                 if (main)
                     main->mblnDossierGeopend = false;
             });
         }},
        {QStringLiteral("MnuDatabasebeheerTestRelaties"), [](FrmMain&) { TestRelaties(); }},
        {QStringLiteral("MnuCheckupVerkoopfacturen"),
         [](FrmMain&) {
             auto* w = new FrmCheckupFacturen;
             w->mintKlantOfLeverancier = 0;
             showNew(w);
         }},
        {QStringLiteral("MnuCheckupInkoopfacturen"),
         [](FrmMain&) {
             auto* w = new FrmCheckupFacturen;
             w->mintKlantOfLeverancier = 1;
             showNew(w);
         }},
        {QStringLiteral("MnuControlesAfrondingsfoutenCorrigeren"), [](FrmMain&) { AfrondingsfoutenCorrigeren(); }},
        {QStringLiteral("MnuControlesFinancieel"), open<FrmControleFinancieel>()},
        {QStringLiteral("MnuShellCommando"), [](FrmMain&) { ShellCommando(); }},
        {QStringLiteral("MnuDatabaseVerwijderen"), open<FrmSchrappen>()},
        {QStringLiteral("MnuDatabasebeheerHernummerenKlanten"),
         [](FrmMain&) {
             auto* w = new FrmHernummerenKlantenLeveranciers;
             w->mintKlantLeverancier = 0;
             w->setWindowTitle(w->windowTitle() + QStringLiteral(" klanten"));
             showNew(w);
         }},
        {QStringLiteral("MnuDatabasebeheerHernummerenLeveranciers"),
         [](FrmMain&) {
             auto* w = new FrmHernummerenKlantenLeveranciers;
             w->mintKlantLeverancier = 1;
             w->setWindowTitle(w->windowTitle() + QStringLiteral(" leveranciers"));
             showNew(w);
         }},
        // Section menus; the other windows come with their subsystems.
        {QStringLiteral("MnuKlantenGroep1"), open<masterdata::FrmKlantenGroepen1>()},
        {QStringLiteral("MnuKlantenGroep2"), open<masterdata::FrmKlantenGroepen2>()},
    };
    return t;
}

} // namespace

Command commandFor(const QString& item)
{
    return table().value(item);
}

QStringList wiredCommands()
{
    return table().keys();
}

} // namespace shell
