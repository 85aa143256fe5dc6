#pragma once
// "BTW-aangifte": the period, the revisions and the final settlement of a return. Every
// "OK" opens a new grid window (FrmBTWaangifte2) that computes the return.
#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QAction;

namespace vat {

class FrmBTWaangifte2;

class FrmBTWaangifte : public ui::Form {
    Q_OBJECT
public:
    explicit FrmBTWaangifte(QWidget* parent = nullptr);

    QLineEdit *TxtVanMaand, *TxtTotMaand;
    QLineEdit *TxtAV, *TxtBA, *TxtCV, *TxtCA, *TxtDV, *TxtDA;
    QLabel *LblRooster61, *LblRooster62;
    QLineEdit *TxtVI_C, *TxtRooster91, *TxtVI_D, *TxtVI_E1, *TxtVI_E2;
    QPushButton *CmdVoorschotten91, *CmdKwartaalvoorschotten;
    QCheckBox *ChkTerugbetaling, *ChkBetaalformulieren, *ChkClientListingNihil;
    QLineEdit* TxtReferentieOntvangstbewijs;
    QPlainTextEdit* TxtComment;
    QPushButton *CmdOK, *CmdCancel;
    QAction* MnuAfsluiten;

    // The grid window the last "OK" opened (tests).
    FrmBTWaangifte2* lastGrid = nullptr;

    void CmdOK_Click();
    void CmdVoorschotten_Click(QLineEdit* field);
    // Leaving an amount field: a typed point becomes the decimal comma; the sums of 61 and 62.
    void leaveAmount(QLineEdit* field);
    // False, after saying so, when the first month lies after the last.
    bool periodeInVolgorde();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool mblnInitialised = false;
};

} // namespace vat
