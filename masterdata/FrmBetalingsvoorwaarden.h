#pragma once
// "Betalingsvoorwaarden": the payment terms, and their picker.
#include "masterdata/CodeTable.h"

class QLineEdit;

namespace masterdata {

class FrmBetalingsvoorwaarden : public CodeTable {
    Q_OBJECT
public:
    explicit FrmBetalingsvoorwaarden(QWidget* parent = nullptr);
    static FrmBetalingsvoorwaarden& shared() { return sharedForm<FrmBetalingsvoorwaarden>(); }

    QLineEdit* TxtBetalingsvoorwaarde = nullptr;
    QLineEdit* TxtOmschrijving = nullptr;

    // Pick outputs: the key (0 when nothing was chosen) and the code as listed.
    qint32 mlngBetalingsvoorwaardenID = 0;
    QString mstrBetalingsvoorwaarde;

    bool TxtBetalingsvoorwaarde_Validate();

protected:
    QVector<FieldCheck> checks() override;
    QString reFindCriterion(const db::Value& savedKey) override;
    bool deleteAllowed() override;
    void resetPickOutputs() override { mlngBetalingsvoorwaardenID = 0; }
    void copyPickOutputs() override;
};

} // namespace masterdata
