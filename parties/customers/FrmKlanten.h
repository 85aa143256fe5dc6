#pragma once
// The customer window "Klanten": maintenance window from the main menu, and the customer pick
// dialog of the journals (pickKlant).
#include "parties/PartyForm.h"
#include "parties/Pick.h"
#include "parties/customers/Facturatie.h"

#include <optional>

namespace parties {

class ChildGrid;
}
class QComboBox;
namespace parties {

class FrmKlanten : public PartyForm {
    Q_OBJECT
public:
    explicit FrmKlanten(QWidget* parent = nullptr);
    static FrmKlanten& shared();

    void gs_SortKlanten(int sort) { setSort(sort); }
    void gs_PartOfKlantnaam(const QString& s) { setStartText(s); }
    // The pick outputs; gs_KlantenID 0 when nothing was chosen.
    KlantKeuze keuze;

    void MnuAfdrukken_Click();

    // The invoicing data: three grids and the codes of "Fa&cturatiegegevens", the net prices of
    // "Kort&ingen", the reports folder of "Rapporten". Loaded for the customer shown, saved with it.
    ChildGrid *grdKlantenLeveringsadressen = nullptr, *grdKlantenContacts = nullptr, *grdKlantenArtikels = nullptr;
    QLineEdit *TxtKostenplaatsCode = nullptr, *TxtKortingsGroep = nullptr, *TxtKortingsGroep2 = nullptr,
              *TxtVertegenwoordiger = nullptr, *TxtMapKlantenRapporten = nullptr;
    QLabel *LblKostenplaatsenID = nullptr, *LblKortingsgroepenID = nullptr, *LblKortingsgroepenID2 = nullptr,
           *LblVertegenwoordigersID = nullptr, *LblTalenID = nullptr;
    QComboBox* LstTalen = nullptr;
    QPushButton *CmdKiesGemeente1 = nullptr, *CmdKiesLand1 = nullptr, *CmdKiesKlantenContactsFuncties = nullptr,
                *CmdKiesKlantenContactsAfdelingen = nullptr, *CmdKiesArtikel2 = nullptr, *CmdKiesKostenplaats = nullptr,
                *CmdKiesKortingsGroep = nullptr, *CmdKiesKortingsGroep2 = nullptr, *CmdKiesVertegenwoordiger = nullptr,
                *CmdKiesMapKlantenRapporten = nullptr;
    // The invoicing data as the window holds it now.
    Facturatie facturatie() const;
    // Leaving a code field as the user does: false when it keeps the focus ("Niet gedefinieerd").
    bool codeLeft(QLineEdit* field);
    void TxtMapKlantenRapporten_LostFocus();

protected:
    void copyPick() override;
    void resetPick() override { keuze.gs_KlantenID = 0; }
    std::optional<std::pair<qint64, QString>> pickGroup(int n) override;
    void carPass() override;
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool extraPending() const override;
    QStringList extraMessages() override;
    void beforeSave() override;
    qint64 saveParty(db::Connection& c, const Fields& f, qint64 key) override;
    void partyShown(qint64 key) override;
    bool leavingParty() override;

private:
    void buildFacturatie();
    void loadFacturatie(qint64 key);
    void codeEdited();
    bool pickCode(QLineEdit* field);

    qint64 loadedFor_ = -1;
    bool codesDirty_ = false;
    bool loading_ = false;
    bool talenFilled_ = false;
    QString mstrMapKept;                    // the reports folder as it was when the field got the focus
    QMap<QLineEdit*, bool> codeChanged_;
};

// The customer pick dialog: the chosen customer, nullopt when none was chosen.
std::optional<KlantKeuze> pickKlant(const KlantPick& request);

} // namespace parties
