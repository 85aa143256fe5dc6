#pragma once
// "Quatumkortingentabel": the steps (quantity and discount) of every quantity-discount code in
// one list; the picker with which the copy menus choose the code whose steps they copy. Each
// showing passes the article password first.
#include "masterdata/CodeTable.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace articles {

class FrmQuantumkortingenTabel : public masterdata::CodeTable {
    Q_OBJECT
public:
    explicit FrmQuantumkortingenTabel(QWidget* parent = nullptr);
    static FrmQuantumkortingenTabel& shared() { return masterdata::sharedForm<FrmQuantumkortingenTabel>(); }

    QLineEdit* TxtCode = nullptr;
    QLabel* LblOmschrijving = nullptr;
    QLabel* LblQuantumkortingenID = nullptr;
    QLineEdit* TxtAantal = nullptr;
    QLineEdit* TxtKorting = nullptr;
    QPushButton* CmdKiesQuantumkorting = nullptr;
    QAction* MnuQuantumkortingen = nullptr;

    qint32 mlngQuantumkortingenTabelID = 0;
    qint32 mlngQuantumkortingenID = 0;      // the caller clears it before showing
    QString mstrCode;
    QString mstrOmschrijving;

    bool TxtCode_Validate();
    void CmdKiesQuantumkorting_Click();
    void MnuQuantumkortingen_Click();

protected:
    QVector<masterdata::FieldCheck> checks() override;
    db::Value writeRow(db::Connection& c, bool isNew, const db::Value& key) override;
    bool deleteAllowed() override;
    void resetPickOutputs() override { mlngQuantumkortingenTabelID = 0; }
    void copyPickOutputs() override;
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool gateRefused_ = false;
};

} // namespace articles
