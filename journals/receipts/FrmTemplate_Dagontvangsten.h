#pragma once
// "Parameters dagontvangsten": the template of revenue accounts (class 7 or 418) and sales VAT
// codes over which a day's takings are split.
#include "platform/ui/ListEditWindow.h"

namespace receipts {

// The account rule of the template, on the number padded to the account length.
bool TemplateAccountAllowed(const QString& rekeningnr);

class FrmTemplate_Dagontvangsten : public ui::ListEditWindow {
    Q_OBJECT
public:
    explicit FrmTemplate_Dagontvangsten(QWidget* parent = nullptr);

    QLineEdit* TxtRekeningnr = nullptr;
    QLabel* TxtOmschrijving = nullptr;
    QLabel* LblRekeningenID = nullptr;
    QLineEdit* TxtBTWcode = nullptr;
    QLabel* LblBTWcodes_VerkoopID = nullptr;
    QPushButton* CmdKiesRekeningnr = nullptr;
    QPushButton* CmdKiesBTWcode = nullptr;

    // The fields' Validate: false keeps the focus in the field.
    bool TxtRekeningnr_Validate();
    bool TxtBTWcode_Validate();
    void CmdKiesRekeningnr_Click();
    void CmdKiesBTWcode_Click();

protected:
    QVector<ui::FieldCheck> checks() override;
    QString deleteQuestion() override;
};

} // namespace receipts
