#pragma once
// "Exporteren naar IDEP": the Intrastat export of a range of booking months into the
// dossier's "Intrastat.mdb".
#include "platform/ui/Form.h"

class QAction;
class QLineEdit;
class QPushButton;

namespace vat::forms {

class FrmExportIdep : public ui::Form {
    Q_OBJECT
public:
    explicit FrmExportIdep(QWidget* parent = nullptr);
    QLineEdit *TxtVanMaand, *TxtTotMaand;
    QPushButton *CmdOK, *CmdCancel;
    QAction* MnuAfsluiten;
    void CmdOK_Click();

protected:
    void Form_Activate() override;

private:
    bool initialised_ = false;
};

} // namespace vat::forms
