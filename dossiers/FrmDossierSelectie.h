#pragma once
// "Selectie Dossier": switches the program to another dossier of the installation.
// Non-modal; opening it puts the program in the main dossier (the first entry).
#include "platform/ui/Form.h"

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
    bool mblnLoaded = false;
    bool mblnSwitching = false;
    int mintHuidig = -1;                      // entry the program is on
};

} // namespace dossiers
