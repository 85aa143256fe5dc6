#pragma once
// "Financiële dagboeken": the bank and cash journals (the journals whose account starts with 53
// to 57) listed, added, changed and deleted, and chosen: "&Kies", Enter or a double click
// choose the row; mlngDagboekenID stays 0 otherwise. A code another journal has is refused;
// the database refuses to delete a journal that has statements. IBAN and BIC are derived from
// the bank number while both are empty.
#include "platform/ui/ListEditWindow.h"

namespace financial {

// IBAN and BIC of a Belgian bank number, for fields that are both still empty; nothing when
// the number fails its check.
struct IbanBic {
    QString iban, bic;
};
std::optional<IbanBic> DeriveIbanBic(const QString& banknr);
// A journal's account must belong to one of these groups.
bool FinancialAccount(const QString& rekeningnr);

class FrmCreatieFinancieelDagboek : public ui::ListEditWindow {
    Q_OBJECT
public:
    explicit FrmCreatieFinancieelDagboek(QWidget* parent = nullptr);

    qint32 mlngDagboekenID = 0;
    QString mstrCode, mstrBanknr, mstrRekeningnr;

    QTableView* grdDagboeken = nullptr;     // the list (DataGrid1)
    QLineEdit* TxtCode = nullptr;
    QLineEdit* TxtRekeningnr = nullptr;
    QPushButton* CmdKiesRekeningnr = nullptr;
    QLabel* LblRekeningenID = nullptr;
    QLabel* TxtOmschrijving = nullptr;
    QLineEdit* TxtBanknr = nullptr;
    QLineEdit* TxtIBAN = nullptr;
    QLineEdit* TxtBIC = nullptr;

    // The fields' Validate: false keeps the focus in the field.
    bool TxtRekeningnr_Validate();
    bool TxtBanknr_Validate();
    bool TxtIBAN_Validate();
    bool TxtBIC_Validate();
    void TxtIBAN_GotFocus();
    void CmdKiesRekeningnr_Click();

protected:
    QVector<ui::FieldCheck> checks() override;
    db::Value writeRow(db::Connection& c, bool isNew, const db::Value& key) override;
    void holdRules(db::Connection& c) override;
    void parkKeys(db::Connection& c, const QVector<db::Value>& keys) override;
    void resetPickOutputs() override;
    QString deleteQuestion() override;
    void copyPickOutputs() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace financial
