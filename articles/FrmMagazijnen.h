/*
 * Declares the warehouse window with its entry fields and the members from which a caller reads
 * the chosen warehouse once the window has closed.
 */
#pragma once
// "Magazijnen": the warehouses, kept inside their picker (the article window's warehouse field).
#include "masterdata/CodeTable.h"

class QLineEdit;

namespace articles {

class FrmMagazijnen : public masterdata::CodeTable {
    Q_OBJECT
public:
    explicit FrmMagazijnen(QWidget* parent = nullptr);
    static FrmMagazijnen& shared() { return masterdata::sharedForm<FrmMagazijnen>(); }

    QLineEdit* TxtCode = nullptr;
    QLineEdit* TxtOmschrijving = nullptr;

    // 0 stands for no choice.
    qint32 mlngMagazijnenID = 0;
    QString mstrCode;
    QString mstrOmschrijving;

protected:
    QVector<masterdata::FieldCheck> checks() override;
    db::Value writeRow(db::Connection& c, bool isNew, const db::Value& key) override;
    bool deleteAllowed() override;
    // Clears the ID alone; code and description may still hold an earlier pick, so test the ID
    // first.
    void resetPickOutputs() override { mlngMagazijnenID = 0; }
    void copyPickOutputs() override;
};

} // namespace articles
