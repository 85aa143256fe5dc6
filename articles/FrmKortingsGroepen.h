#pragma once
// "Kortingsgroepen": the customer discount groups, kept inside their picker (the customer
// invoicing data); a new group gets its rows of the discount table.
#include "masterdata/CodeTable.h"

class QLineEdit;

namespace articles {

class FrmKortingsGroepen : public masterdata::CodeTable {
    Q_OBJECT
public:
    explicit FrmKortingsGroepen(QWidget* parent = nullptr);
    static FrmKortingsGroepen& shared() { return masterdata::sharedForm<FrmKortingsGroepen>(); }

    QLineEdit* TxtCode = nullptr;
    QLineEdit* TxtOmschrijving = nullptr;

    qint32 mlngKortingsGroepenID = 0;
    QString mstrCode;
    QString mstrOmschrijving;

protected:
    QVector<masterdata::FieldCheck> checks() override;
    db::Value writeRow(db::Connection& c, bool isNew, const db::Value& key) override;
    void deleteRow(db::Connection& c, const db::Value& key) override;
    bool deleteAllowed() override;
    void resetPickOutputs() override { mlngKortingsGroepenID = 0; }
    void copyPickOutputs() override;
};

} // namespace articles
