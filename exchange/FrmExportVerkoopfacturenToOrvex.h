#pragma once
// "Export naar Orvex": the open invoices of journal "VD" to the external invoicing program's
// file. One export per opening.
#include "platform/ui/Form.h"

class QAction;
class QLineEdit;
class QPushButton;
class QStatusBar;

class FrmExportVerkoopfacturenToOrvex : public ui::Form {
    Q_OBJECT
public:
    explicit FrmExportVerkoopfacturenToOrvex(QWidget* parent = nullptr);
    QLineEdit *TxtPathOrvex, *TxtOrvexOpen;
    QPushButton *CmdOK, *CmdCancel;
    QAction* MnuAfsluiten;
    QStatusBar* StatusBar1;
    void CmdOK_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool activated_ = false;
};
