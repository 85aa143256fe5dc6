#pragma once
// The two customer group windows, "Klanten - Groep 1" and "Klanten - Groep 2": one window
// over KlantenGroepen1 or KlantenGroepen2, and each table's picker.
#include "masterdata/CodeTable.h"

class QLineEdit;

namespace masterdata {

class FrmKlantenGroepen : public CodeTable {
    Q_OBJECT
public:
    int groep() const { return n_; }

    QLineEdit* TxtGroep = nullptr;          // TxtGroep1 / TxtGroep2
    QLineEdit* TxtOmschrijving = nullptr;

    // Pick outputs: the key (0 when nothing was chosen) and the code as listed.
    qint32 mlngKlantenGroepenID = 0;
    QString mstrGroep;

protected:
    FrmKlantenGroepen(int n, QWidget* parent);
    QVector<FieldCheck> checks() override;
    QString reFindCriterion(const db::Value& savedKey) override;
    bool deleteAllowed() override;
    void resetPickOutputs() override { mlngKlantenGroepenID = 0; }
    void copyPickOutputs() override;

private:
    int n_;
};

class FrmKlantenGroepen1 : public FrmKlantenGroepen {
    Q_OBJECT
public:
    explicit FrmKlantenGroepen1(QWidget* parent = nullptr) : FrmKlantenGroepen(1, parent) {}
    static FrmKlantenGroepen1& shared() { return sharedForm<FrmKlantenGroepen1>(); }
    QLineEdit*& TxtGroep1 = TxtGroep;
    qint32& mlngKlantenGroepen1ID = mlngKlantenGroepenID;
    QString& mstrGroep1 = mstrGroep;
};

class FrmKlantenGroepen2 : public FrmKlantenGroepen {
    Q_OBJECT
public:
    explicit FrmKlantenGroepen2(QWidget* parent = nullptr) : FrmKlantenGroepen(2, parent) {}
    static FrmKlantenGroepen2& shared() { return sharedForm<FrmKlantenGroepen2>(); }
    QLineEdit*& TxtGroep2 = TxtGroep;
    qint32& mlngKlantenGroepen2ID = mlngKlantenGroepenID;
    QString& mstrGroep2 = mstrGroep;
};

} // namespace masterdata
