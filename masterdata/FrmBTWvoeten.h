#pragma once
// "BTW-voeten": the VAT rates, and the rate picker of the rate-row windows.
#include "masterdata/CodeTable.h"

class QLineEdit;

namespace masterdata {

class FrmBTWvoeten : public CodeTable {
    Q_OBJECT
public:
    explicit FrmBTWvoeten(QWidget* parent = nullptr);
    static FrmBTWvoeten& shared() { return sharedForm<FrmBTWvoeten>(); }

    QLineEdit* TxtBTWvoet = nullptr;

    // Pick outputs: the key (0 = nothing chosen) and the rate as the field shows it.
    double mdblBTWvoetenID = 0;
    double mdblBTWvoet = 0;

protected:
    QVector<FieldCheck> checks() override;
    QString reFindCriterion(const db::Value& savedKey) override;
    bool deleteAllowed() override;
    void resetPickOutputs() override { mdblBTWvoetenID = 0; }
    void copyPickOutputs() override;
};

} // namespace masterdata
