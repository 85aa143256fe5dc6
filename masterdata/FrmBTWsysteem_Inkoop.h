#pragma once
// "BTW-stelsels": the purchase VAT systems, and the system picker of the purchase rate rows.
#include "masterdata/CodeTable.h"

class QLineEdit;

namespace masterdata {

class FrmBTWsysteem_Inkoop : public CodeTable {
    Q_OBJECT
public:
    explicit FrmBTWsysteem_Inkoop(QWidget* parent = nullptr);
    static FrmBTWsysteem_Inkoop& shared() { return sharedForm<FrmBTWsysteem_Inkoop>(); }

    QLineEdit* TxtBTWsysteemCode = nullptr;

    double mdblBTWsysteem_InkoopID = 0;     // 0 = nothing chosen
    QString mstrBTWsysteemCode;             // two blanks for a system without code

protected:
    QVector<FieldCheck> checks() override;
    QString reFindCriterion(const db::Value& savedKey) override;
    bool deleteAllowed() override;
    void resetPickOutputs() override { mdblBTWsysteem_InkoopID = 0; }
    void copyPickOutputs() override;
};

} // namespace masterdata
