#pragma once
// "Selectie Dossier": switches the program to another dossier of the installation.
// Non-modal; opening it puts the program in the main dossier (the first entry). A switch first
// closes every window of the dossier it leaves, each asking its own questions; one that stays
// open keeps the program, and the choice, on the dossier it was on.
#include "dossiers/DossierList.h"
#include "platform/ui/Form.h"

#include <QVector>

class QComboBox;
class QAction;
class QStatusBar;

namespace dossiers {

class FrmDossierSelectie : public ui::Form {
    Q_OBJECT
public:
    explicit FrmDossierSelectie(QWidget* parent = nullptr);

    QComboBox* dcbDossier = nullptr;          // Dossiernaam, DossierID as item data
    QAction* MnuAfsluiten = nullptr;
    QAction* MnuDossiersFormulier = nullptr;

    void dcbDossier_Change();
    void MnuDossiersFormulier_Click();
    void MnuAfsluiten_Click();
    // Picks an entry as the user would (runs the switch).
    void kiesIndex(int index);

protected:
    void Form_Activate() override;

private:
    void vulLijst();
    void toonHuidig();
    // The list read again, the current dossier kept chosen (no switch).
    void herlaadLijst();
    QVector<DossierRij> mRijen;
    bool mblnLoaded = false;
    bool mblnSwitching = false;
    int mintHuidig = -1;                      // entry the program is on
};

} // namespace dossiers
