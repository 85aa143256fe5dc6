#pragma once
// "BTW-codes verkoop" and "BTW-codes inkoop": the short VAT codes with their one preferred
// code, and the code pickers of the rate-row windows.
#include "masterdata/CodeTable.h"

class QCheckBox;
class QLineEdit;

namespace masterdata {

// What the two code windows share; `sales` picks the table and the Belgian flag.
class FrmBTWcodesNewBase : public CodeTable {
    Q_OBJECT
public:
    QLineEdit* TxtBTWcode = nullptr;
    QCheckBox* ChkVoorkeur = nullptr;
    QCheckBox* ChkBelgisch = nullptr;       // sales only

    QString mstrBTWcode;                    // code of the chosen row, as stored

    // True when another row than the current one carries Voorkeur in the database.
    bool Check_Default_BTWcode() { return otherRowPreferred(); }

protected:
    FrmBTWcodesNewBase(bool sales, QWidget* parent);
    virtual void setKeyOutput(double key) = 0;

    QVector<FieldCheck> checks() override;
    QString reFindCriterion(const db::Value& savedKey) override;
    bool deleteAllowed() override;
    void resetPickOutputs() override { setKeyOutput(0); }
    void copyPickOutputs() override;
    void onNewRow() override;

private:
    bool sales_;
};

class FrmBTWcodes_VerkoopNew : public FrmBTWcodesNewBase {
    Q_OBJECT
public:
    explicit FrmBTWcodes_VerkoopNew(QWidget* parent = nullptr) : FrmBTWcodesNewBase(true, parent) {}
    static FrmBTWcodes_VerkoopNew& shared() { return sharedForm<FrmBTWcodes_VerkoopNew>(); }
    double mdblBTWcodes_VerkoopID = 0;      // 0 = nothing chosen

protected:
    void setKeyOutput(double key) override { mdblBTWcodes_VerkoopID = key; }
};

class FrmBTWcodes_InkoopNew : public FrmBTWcodesNewBase {
    Q_OBJECT
public:
    explicit FrmBTWcodes_InkoopNew(QWidget* parent = nullptr) : FrmBTWcodesNewBase(false, parent) {}
    static FrmBTWcodes_InkoopNew& shared() { return sharedForm<FrmBTWcodes_InkoopNew>(); }
    double mdblBTWcodes_InkoopID = 0;

protected:
    void setKeyOutput(double key) override { mdblBTWcodes_InkoopID = key; }
};

} // namespace masterdata
