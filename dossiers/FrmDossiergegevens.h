#pragma once
// "Firmagegevens  ( = dossiergegevens)": the company and mandatary data of the first Dossier
// row of the dossier current when the window opened (it writes no other dossier's row).
#include "platform/ui/EditGuard.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QAction;

namespace dossiers {

class FrmDossiergegevens : public ui::Form {
    Q_OBJECT
public:
    explicit FrmDossiergegevens(QWidget* parent = nullptr);

    QLabel* TxtDossiernaam = nullptr;
    QLabel* LblBenaming = nullptr;           // where the name is changed
    QLineEdit* TxtAdres = nullptr;
    QLineEdit* TxtWoonplaats = nullptr;
    QLineEdit* TxtISOcode = nullptr;
    QLineEdit* TxtBTWnr = nullptr;
    QLineEdit* TxtTelefoonnr = nullptr;
    QLineEdit* TxteMail = nullptr;
    QLineEdit* TxtNaam_Boekhouder = nullptr;
    QLineEdit* TxtAdres_Boekhouder = nullptr;
    QLineEdit* TxtWoonplaats_Boekhouder = nullptr;
    QLineEdit* TxtISOcode_Boekhouder = nullptr;
    QLineEdit* TxtBTWnr_Boekhouder = nullptr;
    QLineEdit* TxtTelefoonnr_Boekhouder = nullptr;
    QLineEdit* TxteMail_Boekhouder = nullptr;
    QPushButton* CmdCopy = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QAction* MnuAfsluiten = nullptr;

    void RefreshList();
    void CmdCopy_Click();
    bool CmdOK_Click();                       // true when saved (the window then closes)
    void TxtBTWnr_GotFocus();
    void TxtBTWnr_LostFocus();
    void TxtBTWnr_Boekhouder_GotFocus();
    void TxtBTWnr_Boekhouder_LostFocus();

protected:
    void Form_Activate() override;
    // Typed data asks "Opslaan" first (Annuleren has dropped it already).
    bool Form_Unload() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool isDirty() const;
    bool opslaan();                           // writes the fields; false when it failed
    QStringList mShown;
    QString mstrVerbinding;                   // the dossier the window read
    ui::EditGuard guard_;
};

} // namespace dossiers
