#pragma once
// The customer window "Klanten": maintenance window from the main menu, and the customer pick
// dialog of the journals (pickKlant).
#include "parties/PartyForm.h"
#include "parties/Pick.h"

#include <optional>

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

protected:
    void copyPick() override;
    void resetPick() override { keuze.gs_KlantenID = 0; }
    std::optional<std::pair<qint64, QString>> pickGroup(int n) override;
    void carPass() override;
};

// The customer pick dialog: the chosen customer, nullopt when none was chosen.
std::optional<KlantKeuze> pickKlant(const KlantPick& request);

} // namespace parties
