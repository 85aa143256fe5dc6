#pragma once
// "Artikelgroepen": the article groups with their account and quantity-discount code, kept
// inside their picker (the article window's group field).
#include "masterdata/CodeTable.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace articles {

class QuantumPanel;

class FrmArtikelsGroepen : public masterdata::CodeTable {
    Q_OBJECT
public:
    explicit FrmArtikelsGroepen(QWidget* parent = nullptr);
    static FrmArtikelsGroepen& shared() { return masterdata::sharedForm<FrmArtikelsGroepen>(); }

    QLineEdit* TxtGroep = nullptr;
    QLineEdit* TxtOmschrijving = nullptr;
    QLineEdit* TxtRekeningnr = nullptr;
    QLabel* LblRekeningenID = nullptr;
    QPushButton* CmdKiesRekeningnr = nullptr;
    QLineEdit* TxtQuantumkortingCode = nullptr;
    QLabel* LblQuantumkortingenID = nullptr;
    QPushButton* CmdKiesQuantumkortingCode = nullptr;
    QTableWidget* grdQuantumkortingen = nullptr;   // the steps of the general code, shown only
    QAction* MnuZoeken = nullptr;
    QAction* MnuAfdrukken = nullptr;
    QAction* MnuQuantumtabelKopieren = nullptr;
    QuantumPanel* quantumKortingen = nullptr;   // discounts per discount group and step

    qint32 mlngArtikelsGroepenID = 0;
    QString mstrGroep;
    QString mstrOmschrijving;

    bool TxtRekeningnr_Validate();
    bool TxtQuantumkortingCode_Validate();
    void CmdKiesRekeningnr_Click();
    void CmdKiesQuantumkortingCode_Click();
    void MnuZoeken_Click();
    void MnuAfdrukken_Click();
    void MnuQuantumtabelKopieren_Click();

protected:
    QVector<masterdata::FieldCheck> checks() override;
    bool deleteAllowed() override;
    void resetPickOutputs() override { mlngArtikelsGroepenID = 0; }
    void copyPickOutputs() override;
    void beforeLoad(db::Connection& c) override;
    void afterRowShown() override;
    void Form_Activate() override;

private:
    void LblQuantumkortingenID_Change();
    bool lookUp(QLineEdit* field, QLabel* key, const QString& sql, const QString& title, const QString& procedure);
    bool fillGroups_ = true;                // the discount groups are read anew at each opening
};

} // namespace articles
