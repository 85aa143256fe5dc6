/*
 * Sets up the general party form for suppliers: a table of field specs goes into build, and the
 * print command gets a supplier version. The same shared window is also the supplier picker:
 * pickLeverancier sets the order and start text, shows it modally and returns keuze, which
 * copyPick fills. In both the supplier pick and the group pick a key of 0 means that nothing was
 * chosen.
 */
#include "parties/suppliers/FrmLeveranciers.h"

#include "correspondence/lists/FrmLijsten1.h"
#include "parties/suppliers/FrmLeveranciersGroepen.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Picker.h"

#include <QAction>
#include <QTabBar>

namespace parties {

FrmLeveranciers::FrmLeveranciers(QWidget* parent) : PartyForm(Kind::Leverancier, parent)
{
    setObjectName(QStringLiteral("FrmLeveranciers"));
    mintSort = kSortNaam;
    // Plain fields repeat their column as the seventh value. Fields looked up through a key leave
    // it empty and name a label control and a key column instead: TxtLand has LandCode with
    // LblLandenID and LandenID. TxtGemeente has neither, as the key GemeentenID stands with
    // TxtPostnr.
    QVector<FieldSpec> specs = {
        {"TxtRefnr", "Refnr", "Nr:", 7, {}, {}, "Refnr"},
        {"TxtNaam", "Naam", "Naam:", 50, {}, {}, "Naam"},
        {"TxtAanhef", "Aanhef", {}, 30, {}, {}, "Aanhef"},
        {"TxtNaam2", "Naam2", "Naam2:", 50, {}, {}, "Naam2"},
        {"TxtAdres", "Adres", "Adres:", 50, {}, {}, "Adres"},
        {"TxtLand", "LandCode", "Land:", 3, "LblLandenID", "LandenID", {}, false, "Kies land (F6)"},
        {"TxtPostnr", "Postnr", "Postnr, gemeente:", 4, "LblGemeentenID", "GemeentenID"},
        {"TxtGemeente", "Gemeente", {}, 0, {}, {}, {}, false, "Kies postnr / gemeente  (F6)"},
        {"TxtWoonplaats", "Woonplaats", "Buitenlandse woonplaats:", 50, {}, {}, "Woonplaats"},
        {"TxtISOcode", "ISOcode", "BTW-nr (code, nr):", 3, {}, {}, "ISOcode"},
        {"TxtBTWnr", "BTWnr", {}, 0, {}, {}, "BTWnr", false, "Kies ISO-code (F6)"},
        {"TxtTelefoonnr", "Telefoonnr", "Telefoonnr:", 20, {}, {}, "Telefoonnr"},
        {"TxtFaxnr", "Faxnr", "Faxnr:", 20, {}, {}, "Faxnr"},
        {"TxtLeveranciersGroepen1", "Groep1", "Groep 1 - 2 :", 6, "LblLeveranciersGroepen1ID", "LeveranciersGroepen1ID", {}, false,
         "Kies groep1 (F6)"},
        {"TxtLeveranciersGroepen2", "Groep2", {}, 6, "LblLeveranciersGroepen2ID", "LeveranciersGroepen2ID", {}, false, "Kies groep2 (F6)"},
        {"TxtBanknr", "Banknr", "Banknr:", 0, {}, {}, "Banknr"},
        {"TxtIBAN", "IBAN", "IBAN / BIC:", 34, {}, {}, "IBAN"},
        {"TxtBIC", "BIC", {}, 11, {}, {}, "BIC"},
        {"TxtGSMnr", "GSMnr", "GSM nr:", 20, {}, {}, "GSMnr"},
        {"TxtBTWsysteemCode", "BTWsysteemCode", "BTW stelsel-code inkoop:", 2, "LblBTWsysteem_InkoopID", "BTWsysteem_InkoopID", {},
         false, "Kies BTW-stelsel (F6)"},
        {"TxtBTWcode", "BTWcode", "BTW-code inkoop:", 2, "LblBTWcodes_InkoopID", "BTWcodes_InkoopID", {}, false, "Kies BTW-code (F6)"},
        {"TxtBetalingsdagen", "Betalingsdagen", "Betalingsvoorwaarde:", 4, {}, {}, "Betalingsdagen"},
        {"TxtBetalingsvoorwaarde", "Betalingsvoorwaarde", {}, 4, "LblBetalingsvoorwaardenID", "BetalingsvoorwaardenID", {}, false,
         "Kies betalingsvoorwaarde (F6)"},
        {"TxtRekeningnr", "RekeningenRekeningnr", "Inkooprekening:", 8, "LblRekeningenID", "RekeningenID", {}, false,
         "Kies rekeningnr (F6)"},
        {"TxtStatus", "Status", "Status:", 1, {}, {}, "Status"},
        {"TxteMail", "eMail", "e-mail:", 200, {}, {}, "eMail"},
        {"TxtInfo", "Info", "Info:", 255, {}, {}, "Info"},
    };
    // Purchase accounts 2 to 5 share one naming pattern: i = 3 gives TxtRekeningnr3,
    // Rekeningen_3Rekeningnr and RekeningenID3. The first account carries no number in its names,
    // so it has its own entry above.
    for (int i = 2; i <= 5; ++i)
        specs.push_back({QStringLiteral("TxtRekeningnr%1").arg(i), QStringLiteral("Rekeningen_%1Rekeningnr").arg(i),
                         QStringLiteral("Inkooprekening %1:").arg(i), 8, QStringLiteral("LblRekeningenID%1").arg(i),
                         QStringLiteral("RekeningenID%1").arg(i), {}, true, QStringLiteral("Kies rekeningnr (F6)")});
    build(specs, QStringLiteral("Leveranciers"));
    // Removes all connections from this action to this form, whatever the slot. Without it a click
    // would run an earlier handler of the form as well as the one connected next.
    disconnect(MnuAfdrukken, nullptr, this, nullptr);
    connect(MnuAfdrukken, &QAction::triggered, this, [this] { MnuAfdrukken_Click(); });
}

FrmLeveranciers& FrmLeveranciers::shared()
{
    return masterdata::sharedForm<FrmLeveranciers>();
}

void FrmLeveranciers::copyPick()
{
    keuze = leverancierKeuze(current());
}

std::optional<std::pair<qint64, QString>> FrmLeveranciers::pickGroup(int n)
{
    // Any n other than 1 opens the group 2 window. The casts give both branches the common base
    // type, which the conditional operator needs to bind one reference.
    FrmLeveranciersGroepen& p = n == 1 ? static_cast<FrmLeveranciersGroepen&>(FrmLeveranciersGroepen1::shared())
                                       : static_cast<FrmLeveranciersGroepen&>(FrmLeveranciersGroepen2::shared());
    p.setKiesVisible(true);
    ui::showModal(&p);
    // The group window is shared and keeps its members between picks, so this test relies on
    // resetPickOutputs having put the key back to 0.
    if (p.mlngLeveranciersGroepenID == 0)
        return std::nullopt;
    return std::make_pair(qint64(p.mlngLeveranciersGroepenID), p.mstrGroep);
}

// Tab 0 opens the full list of the supplier, tabs 1 and 4 have no printout, and the others go to
// printCurrent. The message for tabs 1 and 4 comes before the row test, so it also shows while a
// new supplier is being entered.
void FrmLeveranciers::MnuAfdrukken_Click()
{
    const int tab = TabStrip1->currentIndex();
    if (tab == 1 || tab == 4) {
        ui::msgBox(QStringLiteral("Functie hier niet aanwezig"), ui::Buttons::OK, ui::Icon::None, QStringLiteral("Afdrukken"));
        return;
    }
    if (mblnNieuw || !hasCurrentRow())
        return;
    if (tab != 0) {
        printCurrent(tab);
        return;
    }
    // The full list of the one supplier, through the list window the lists menu opens too.
    try {
        auto* w = new correspondence::FrmLijsten1;
        w->mintKlantOfLeverancier = 1;
        // The member is named after customers but takes the supplier's key here; the 1 set just
        // above goes with it.
        w->mlngKlantenID = qint32(list().value(QStringLiteral("LeveranciersID")).toLong());
        w->mintSoortLijst = qint16(correspondence::ListKind::Volledig);
        lastViewer_ = ui::showNew(w);
    } catch (const std::exception&) {
        // the print menu runs with its errors passed over
    }
}

std::optional<LeverancierKeuze> pickLeverancier(const LeverancierPick& request)
{
    return ui::Picker<LeverancierPick, LeverancierKeuze>::run(request, [](const LeverancierPick& r) -> std::optional<LeverancierKeuze> {
        auto& f = FrmLeveranciers::shared();
        // gs_SortLeveranciers knows two orders: anything other than kSortNaam becomes the order by
        // number. Order and start text are set on each pick because the window is shared and may
        // still hold those of an earlier one.
        f.gs_SortLeveranciers(r.sort);
        f.gs_PartOfLeveranciernaam(r.start);
        f.setKiesVisible(true);
        ui::showModal(&f);
        // A pick counts only when the window reports a choice and that choice carries a key.
        if (!f.chosen() || f.keuze.gs_LeveranciersID == 0)
            return std::nullopt;
        return f.keuze;
    });
}

} // namespace parties
