#pragma once
// The chooser of the bank and cash journals (the journals whose account starts with 53 to
// 57). "&Kies", Enter or a double click choose the row; mlngDagboekenID stays 0 otherwise.
#include "platform/ui/Form.h"

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace financial {

struct FinancieelDagboek {
    qint32 dagboekenID = 0;
    QString code, omschrijving, banknr, rekeningnr;
};

// The bank and cash journals in the order of their key.
QVector<FinancieelDagboek> LoadFinancieleDagboeken();

class FrmCreatieFinancieelDagboek : public ui::Form {
    Q_OBJECT
public:
    explicit FrmCreatieFinancieelDagboek(QWidget* parent = nullptr);

    qint32 mlngDagboekenID = 0;
    QString mstrCode, mstrBanknr, mstrRekeningnr;

    QTableView* grdDagboeken;
    QPushButton* CmdKies;
    void CmdKies_Click();

protected:
    void Form_Activate() override;

private:
    QVector<FinancieelDagboek> mLijst;
    QStandardItemModel* mModel;
};

} // namespace financial
