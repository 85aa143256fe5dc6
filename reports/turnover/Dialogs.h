#pragma once
// The selection dialogs of the turnover list and of the invoices with payments. Each OK opens
// a new viewer with what the fields say and leaves the dialog open with its entries; the
// defaults are set at the first activation only.
#include "reports/turnover/Choices.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace reports::turnover {

class frmOmzetlijst1;
class FrmAfdrukkenFacturen1;

class FrmOmzetlijst0 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmOmzetlijst0(QWidget* parent = nullptr);

    int mintKlantOfLeverancier = 0;

    QComboBox* CmbSortering = nullptr;
    QLineEdit *TxtVanNaam = nullptr, *TxtTotnaam = nullptr, *TxtVanRefnr = nullptr, *TxtTotRefnr = nullptr;
    QLineEdit *TxtVanWoonplaats = nullptr, *TxtTotWoonplaats = nullptr, *TxtVanOmzet = nullptr, *TxtTotOmzet = nullptr;
    QLineEdit *TxtVanMaand = nullptr, *TxtTotMaand = nullptr;
    QLineEdit *TxtVanRekeningnr = nullptr, *TxtTotRekeningnr = nullptr;
    QLabel *LblVanRekeningnr = nullptr, *LblTotRekeningnr = nullptr;
    QComboBox* CmbSoortLijst = nullptr;
    QComboBox* CmbLand = nullptr;
    QLineEdit *TxtGroep1 = nullptr, *TxtGroep2 = nullptr, *TxtOmzet = nullptr;
    QCheckBox* ChkContacts = nullptr;
    QListWidget *LstKlantenContactsFuncties = nullptr, *LstKlantenContactsAfdelingen = nullptr;
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr;

    void CmdOK_Click();
    void CmbSortering_Change();
    void ChkContacts_Click();
    OmzetlijstEntered entered() const;
    // The viewer of the last OK (nullptr when it refused).
    frmOmzetlijst1* lastViewer() const { return last_; }

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool geladen_ = false;
    frmOmzetlijst1* last_ = nullptr;
};

class FrmAfdrukkenFacturen0 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmAfdrukkenFacturen0(QWidget* parent = nullptr);

    int mintKlantOfLeverancier = 0;

    QLineEdit *TxtVanMaand = nullptr, *TxtTotMaand = nullptr;
    QComboBox* CmbSortering = nullptr;
    QLineEdit *TxtVanNaam = nullptr, *TxtTotNaam = nullptr, *TxtVanRefnr = nullptr, *TxtTotRefnr = nullptr;
    QLineEdit *TxtGroep1 = nullptr, *TxtGroep2 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr;

    void CmdOK_Click();
    void CmbSortering_Click();
    FacturenEntered entered() const;
    FrmAfdrukkenFacturen1* lastViewer() const { return last_; }

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool geladen_ = false;
    FrmAfdrukkenFacturen1* last_ = nullptr;
};

} // namespace reports::turnover
