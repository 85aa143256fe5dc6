#pragma once
// "Import verkoopfacturen van Orvex": debtors, creditors and sales invoices of the external
// invoicing program, booked in one run (exchange/Import.h). One run per opening.
#include "platform/ui/Form.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QStatusBar;

class FrmImportVerkoopfacturenFromOrvex : public ui::Form {
    Q_OBJECT
public:
    explicit FrmImportVerkoopfacturenFromOrvex(QWidget* parent = nullptr);
    QLineEdit *TxtPathOrvex, *TxtOrvexDebit, *TxtOrvexCredit, *TxtOrvexFinance;
    QCheckBox *ChkKlanten, *ChkLeveranciers, *ChkVerkoopfacturen;
    QPushButton *CmdOK, *CmdCancel;
    QAction *MnuAfsluiten, *MnuViewLog;
    QStatusBar* StatusBar1;
    void CmdOK_Click();
    void MnuViewLog_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool activated_ = false;
    void SaveOrvexSettings();
};
