#pragma once
// "BTW inkoop": the dated rate rows of the purchase VAT codes per VAT system, and the
// purchase VAT code and VAT system picker.
#include "masterdata/FrmBTWvoetenPerCodeBase.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace masterdata {

class FrmBTWcodes_Inkoop : public FrmBTWvoetenPerCodeBase {
    Q_OBJECT
public:
    explicit FrmBTWcodes_Inkoop(QWidget* parent = nullptr);
    static FrmBTWcodes_Inkoop& shared() { return sharedForm<FrmBTWcodes_Inkoop>(); }

    QLineEdit* TxtBTWsysteemCode = nullptr;
    QLineEdit* TxtBTWcode = nullptr;
    QLineEdit* TxtBTWvoet = nullptr;
    QLineEdit* TxtOmschrijving = nullptr;
    QLineEdit* TxtRooster_Factuur = nullptr;
    QLineEdit* TxtRooster_Creditnota = nullptr;
    QLineEdit* TxtRekeningnr_Verschuldigde_BTW = nullptr;
    QLineEdit* TxtRekeningnr_Aftrekbare_BTW = nullptr;
    QLabel* LblBTWsysteem_InkoopID = nullptr;
    QLabel* LblBTWcodes_InkoopID = nullptr;
    QLabel* LblBTWvoetenID = nullptr;
    QLabel* LblRekeningenID_Verschuldigde_BTW = nullptr;
    QLabel* LblRekeningenID_Aftrekbare_BTW = nullptr;
    QPushButton* CmdKiesCode = nullptr;
    QPushButton* CmdKiesBTWcode = nullptr;
    QPushButton* CmdKiesBTWvoet = nullptr;
    QPushButton* CmdKiesRekeningnr = nullptr;
    QPushButton* CmdKiesRekeningnr1 = nullptr;
    QAction* MnuBTWsysteem_Inkoop = nullptr;
    QAction* MnuBTWvoeten = nullptr;
    QAction* MnuBTWcodes_Inkoop = nullptr;

    // Pick outputs of the chosen rate row: its code, and its system (0 and two blanks when
    // the row has none).
    double mdblBTWcodes_InkoopID = 0;
    QString mstrBTWcode;
    double mdblBTWsysteem_InkoopID = 0;
    QString mstrBTWsysteemCode;

    bool TxtBTWsysteemCode_Validate();
    bool TxtBTWcode_Validate();
    bool TxtBTWvoet_Validate();
    bool CheckRekeningnr_Verschuldigde_BTW();
    bool CheckRekeningnr_Aftrekbare_BTW();
    void CmdKiesCode_Click();
    void CmdKiesBTWcode_Click();
    void CmdKiesBTWvoet_Click();
    void CmdKiesRekeningnr_Click();
    void CmdKiesRekeningnr1_Click();
    void MnuBTWsysteem_Inkoop_Click();
    void MnuBTWvoeten_Click();
    void MnuBTWcodes_Inkoop_Click();

protected:
    QVector<FieldCheck> checks() override;
    db::Value writeRow(db::Connection& c, bool isNew, const db::Value& key) override;
    void deleteRow(db::Connection& c, const db::Value& key) override;
    bool deleteAllowed() override;
    void resetPickOutputs() override;
    void copyPickOutputs() override;
};

} // namespace masterdata
