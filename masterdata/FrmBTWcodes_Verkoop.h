#pragma once
// "BTW verkoop": the dated rate rows of the sales VAT codes with their base-language
// description, and the sales VAT code picker of the journals and registers.
#include "masterdata/FrmBTWvoetenPerCodeBase.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace masterdata {

class FrmBTWcodes_Verkoop : public FrmBTWvoetenPerCodeBase {
    Q_OBJECT
public:
    explicit FrmBTWcodes_Verkoop(QWidget* parent = nullptr);
    static FrmBTWcodes_Verkoop& shared() { return sharedForm<FrmBTWcodes_Verkoop>(); }

    QLineEdit* TxtBTWcode = nullptr;
    QLineEdit* TxtBTWvoet = nullptr;
    QLineEdit* TxtOmschrijving = nullptr;
    QLineEdit* TxtRooster_Factuur = nullptr;
    QLineEdit* TxtRooster_Creditnota = nullptr;
    QLineEdit* TxtRekeningnr = nullptr;
    QLabel* LblBTWcodes_VerkoopID = nullptr;
    QLabel* LblBTWvoetenID = nullptr;
    QLabel* LblRekeningenID = nullptr;
    QPushButton* CmdKiesBTWcode = nullptr;
    QPushButton* CmdKiesBTWvoet = nullptr;
    QPushButton* CmdKiesRekeningnr = nullptr;
    QAction* MnuBTWvoeten = nullptr;
    QAction* MnuBTWcodes_Verkoop = nullptr;
    QAction* MnuVertalingen = nullptr;

    // Pick outputs: the code of the chosen rate row (0 = nothing chosen).
    double mdblBTWcodes_VerkoopID = 0;
    QString mstrBTWcode;

    bool TxtBTWcode_Validate();
    bool TxtBTWvoet_Validate();
    bool CheckRekeningnr();
    void CmdKiesBTWcode_Click();
    void CmdKiesBTWvoet_Click();
    void CmdKiesRekeningnr_Click();
    void MnuBTWvoeten_Click();
    void MnuBTWcodes_Verkoop_Click();
    void MnuVertalingen_Click();

protected:
    QVector<FieldCheck> checks() override;
    db::Value writeRow(db::Connection& c, bool isNew, const db::Value& key) override;
    void deleteRow(db::Connection& c, const db::Value& key) override;
    bool deleteAllowed() override;
    void resetPickOutputs() override { mdblBTWcodes_VerkoopID = 0; }
    void copyPickOutputs() override;
};

} // namespace masterdata
