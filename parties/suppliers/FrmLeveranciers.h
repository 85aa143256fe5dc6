#pragma once
// The supplier window "Leveranciers": maintenance window from the main menu, and the supplier
// pick dialog (pickLeverancier).
#include "parties/PartyForm.h"
#include "parties/Pick.h"

#include <optional>

namespace parties {

class FrmLeveranciers : public PartyForm {
    Q_OBJECT
public:
    explicit FrmLeveranciers(QWidget* parent = nullptr);
    static FrmLeveranciers& shared();

    void gs_SortLeveranciers(int sort) { setSort(sort == kSortNaam ? kSortNaam : kSortNr); }
    void gs_PartOfLeveranciernaam(const QString& s) { setStartText(s); }
    LeverancierKeuze keuze;

    void MnuAfdrukken_Click();

protected:
    void copyPick() override;
    void resetPick() override { keuze.gs_LeveranciersID = 0; }
    std::optional<std::pair<qint64, QString>> pickGroup(int n) override;
};

std::optional<LeverancierKeuze> pickLeverancier(const LeverancierPick& request);

} // namespace parties
