#include "parties/customers/FrmKlanten.h"

#include "core/Connections.h"
#include "masterdata/CodeTable.h"
#include "masterdata/FrmKlantenGroepen.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"
#include "platform/ui/Picker.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace parties {

FrmKlanten::FrmKlanten(QWidget* parent) : PartyForm(Kind::Klant, parent)
{
    setObjectName(QStringLiteral("FrmKlanten"));
    build({
        {"TxtRefnr", "Refnr", "Nr:", 7, {}, {}, "Refnr"},
        {"TxtNaam", "Naam", "Naam:", 50, {}, {}, "Naam"},
        {"TxtAanhef", "Aanhef", {}, 30, {}, {}, "Aanhef"},
        {"TxtNaam2", "Naam2", "Naam2:", 50, {}, {}, "Naam2"},
        {"TxtAdres", "Adres", "Adres:", 50, {}, {}, "Adres"},
        {"TxtAdres2", "Adres2", "Adres2:", 50, {}, {}, "Adres2"},
        {"TxtLand", "LandCode", "Land:", 3, "LblLandenID", "LandenID", {}, false, "Kies land (F6)"},
        {"TxtPostnr", "Postnr", "Postnr, gemeente:", 4, "LblGemeentenID", "GemeentenID"},
        {"TxtGemeente", "Gemeente", {}, 0, {}, {}, {}, false, "Kies postnr / gemeente  (F6)"},
        {"TxtWoonplaats", "Woonplaats", "Buitenlandse woonplaats:", 50, {}, {}, "Woonplaats"},
        {"TxtISOcode", "ISOcode", "BTW-nr (code, nr):", 3, {}, {}, "ISOcode"},
        {"TxtBTWnr", "BTWnr", {}, 0, {}, {}, "BTWnr", false, "Kies ISO-code (F6)"},
        {"TxtTelefoonnr", "Telefoonnr", "Telefoonnr:", 20, {}, {}, "Telefoonnr"},
        {"TxtFaxnr", "Faxnr", "Faxnr:", 20, {}, {}, "Faxnr"},
        {"TxtKlantenGroepen1", "Groep1", "Groep 1 - 2 :", 16, "LblKlantenGroepen1ID", "KlantenGroepen1ID", {}, false, "Kies groep1 (F6)"},
        {"TxtKlantenGroepen2", "Groep2", {}, 16, "LblKlantenGroepen2ID", "KlantenGroepen2ID", {}, false, "Kies groep2 (F6)"},
        {"TxtBanknr", "Banknr", "Banknr:", 0, {}, {}, "Banknr"},
        {"TxtIBAN", "IBAN", "IBAN / BIC:", 34, {}, {}, "IBAN"},
        {"TxtBIC", "BIC", {}, 11, {}, {}, "BIC"},
        {"TxtGSMnr", "GSMnr", "GSM nr:", 20, {}, {}, "GSMnr"},
        {"TxtBTWcode", "BTWcode", "BTW-code verkoop:", 2, "LblBTWcodes_VerkoopID", "BTWcodes_VerkoopID", {}, false, "Kies BTW-code (F6)"},
        {"TxtBetalingsdagen", "Betalingsdagen", "Betalingsvoorwaarde:", 4, {}, {}, "Betalingsdagen"},
        {"TxtBetalingsvoorwaarde", "Betalingsvoorwaarde", {}, 4, "LblBetalingsvoorwaardenID", "BetalingsvoorwaardenID", {}, false,
         "Kies betalingsvoorwaarde (F6)"},
        {"TxtRekeningnr", "Rekeningnr", "Verkooprekening:", 8, "LblRekeningenID", "RekeningenID", {}, false, "Kies rekeningnr (F6)"},
        {"TxtStatus", "Status", "Status:", 1, {}, {}, "Status"},
        {"TxteMail", "eMail", "e-mail:", 200, {}, {}, "eMail"},
        {"TxtInfo", "Info", "Info:", 255, {}, {}, "Info", false, "CarPass"},
    },
          QStringLiteral("Klanten"));
    disconnect(MnuAfdrukken, nullptr, this, nullptr);
    connect(MnuAfdrukken, &QAction::triggered, this, [this] { MnuAfdrukken_Click(); });
}

FrmKlanten& FrmKlanten::shared()
{
    return masterdata::sharedForm<FrmKlanten>();
}

void FrmKlanten::copyPick()
{
    keuze = klantKeuze(list());
}

std::optional<std::pair<qint64, QString>> FrmKlanten::pickGroup(int n)
{
    if (n == 1) {
        auto& p = masterdata::FrmKlantenGroepen1::shared();
        p.setKiesVisible(true);
        ui::showModal(&p);
        if (p.mlngKlantenGroepen1ID == 0)
            return std::nullopt;
        return std::make_pair(qint64(p.mlngKlantenGroepen1ID), p.mstrGroep1);
    }
    auto& p = masterdata::FrmKlantenGroepen2::shared();
    p.setKiesVisible(true);
    ui::showModal(&p);
    if (p.mlngKlantenGroepen2ID == 0)
        return std::nullopt;
    return std::make_pair(qint64(p.mlngKlantenGroepen2ID), p.mstrGroep2);
}

void FrmKlanten::carPass()
{
    const QString info = field(QStringLiteral("TxtInfo"))->text();
    if (info.isEmpty())
        return;
    try {
        db::Connection c = core::OpenDossier();
        const auto standard = standardBlock(c);
        if (!standard) {
            ui::msgBox(QStringLiteral("Tekstblok kan niet aangemaakt worden omdat de standaard tekstblok 'CAR' ontbreekt'"),
                       ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("CarPass"));
            return;
        }
        for (const QString& plate : plates(info)) {
            const QString code = QStringLiteral("CAR") + plate;
            if (plate.isEmpty() || blockExists(c, code))
                continue;
            const QString chassis = ui::inputBox(QStringLiteral("Geef CHASSISNR op voor nummerplaat: ") + plate,
                                                 QStringLiteral("CarPass")).value_or(QString());
            createBlock(c, code, chassisText(standard->text, chassis));
        }
    } catch (const db::Error& e) {
        ui::showError(QStringLiteral("CmdCarPass_Click"), e);
        return;
    }
    CmdOpslaan->setFocus();
}

void FrmKlanten::MnuAfdrukken_Click()
{
    if (TabStrip1->currentIndex() == 1) {
        ui::msgBox(QStringLiteral("Functie hier niet aanwezig"), ui::Buttons::OK, ui::Icon::None, QStringLiteral("Afdrukken"));
        return;
    }
    if (mblnNieuw || !hasCurrentRow())
        return;
    printCurrent(TabStrip1->currentIndex());
}

std::optional<KlantKeuze> pickKlant(const KlantPick& request)
{
    return ui::Picker<KlantPick, KlantKeuze>::run(request, [](const KlantPick& r) -> std::optional<KlantKeuze> {
        auto& f = FrmKlanten::shared();
        f.gs_SortKlanten(r.sort);
        f.gs_PartOfKlantnaam(r.start);
        f.setKiesVisible(true);
        ui::showModal(&f);
        if (!f.chosen() || f.keuze.gs_KlantenID == 0)
            return std::nullopt;
        return f.keuze;
    });
}

} // namespace parties
