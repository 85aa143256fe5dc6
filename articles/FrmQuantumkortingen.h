/*
 * Declares the window for quantity-discount codes, which doubles as a picker whose result stays in
 * its members after closing.
 */
#pragma once
// "Quantumkortingen": the quantity-discount codes, kept inside their picker.
#include "masterdata/CodeTable.h"

class QLineEdit;

namespace articles {

class FrmQuantumkortingen : public masterdata::CodeTable {
    Q_OBJECT
public:
    explicit FrmQuantumkortingen(QWidget* parent = nullptr);
    static FrmQuantumkortingen& shared() { return masterdata::sharedForm<FrmQuantumkortingen>(); }

    QLineEdit* TxtCode = nullptr;
    QLineEdit* TxtOmschrijving = nullptr;

    // 0 stands for no choice; pickQuantumkorting tests this member before it reads the other two.
    qint32 mlngQuantumkortingenID = 0;
    QString mstrCode;
    QString mstrOmschrijving;

protected:
    QVector<masterdata::FieldCheck> checks() override;
    void deleteRow(db::Connection& c, const db::Value& key) override;
    bool deleteAllowed() override;
    // Code and description are not cleared, so they mean something only beside a non-zero ID.
    void resetPickOutputs() override { mlngQuantumkortingenID = 0; }
    void copyPickOutputs() override;
};

} // namespace articles
