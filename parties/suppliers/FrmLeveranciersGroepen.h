#pragma once
// The two supplier group windows, "Leveranciers - Groep 1" and "Leveranciers - Groep 2", and each
// table's picker.
#include "masterdata/CodeTable.h"

class QLineEdit;

namespace parties {

class FrmLeveranciersGroepen : public masterdata::CodeTable {
    Q_OBJECT
public:
    int groep() const { return n_; }
    QLineEdit* TxtGroep = nullptr;          // TxtGroep1 / TxtGroep2
    QLineEdit* TxtOmschrijving = nullptr;

    // Pick outputs: the key (0 when nothing was chosen) and the code as listed.
    qint32 mlngLeveranciersGroepenID = 0;
    QString mstrGroep;

protected:
    FrmLeveranciersGroepen(int n, QWidget* parent);
    QVector<masterdata::FieldCheck> checks() override;
    QString reFindCriterion(const db::Value& savedKey) override;
    bool deleteAllowed() override;
    void resetPickOutputs() override { mlngLeveranciersGroepenID = 0; }
    void copyPickOutputs() override;

private:
    int n_;
};

class FrmLeveranciersGroepen1 : public FrmLeveranciersGroepen {
    Q_OBJECT
public:
    explicit FrmLeveranciersGroepen1(QWidget* parent = nullptr) : FrmLeveranciersGroepen(1, parent) {}
    static FrmLeveranciersGroepen1& shared() { return masterdata::sharedForm<FrmLeveranciersGroepen1>(); }
};

class FrmLeveranciersGroepen2 : public FrmLeveranciersGroepen {
    Q_OBJECT
public:
    explicit FrmLeveranciersGroepen2(QWidget* parent = nullptr) : FrmLeveranciersGroepen(2, parent) {}
    static FrmLeveranciersGroepen2& shared() { return masterdata::sharedForm<FrmLeveranciersGroepen2>(); }
};

} // namespace parties
