/*
 * Declares the form for the currency table as a subclass of CodeTable, whose overrides cover the
 * field checks, the write, the step after a save, the delete, the pick outputs and the unload.
 * Callers get a reference from shared(), and the field pointers are public and null until
 * assigned.
 */
#pragma once
// "Munten": the currencies; the preferred one gives the program its decimals.
#include "masterdata/CodeTable.h"

class QCheckBox;
class QLineEdit;

namespace masterdata {

class FrmMunten : public CodeTable {
    Q_OBJECT
public:
    explicit FrmMunten(QWidget* parent = nullptr);
    static FrmMunten& shared() { return sharedForm<FrmMunten>(); }

    QLineEdit* TxtMunt = nullptr;
    QLineEdit* TxtOmschrijving = nullptr;
    QLineEdit* TxtKoers = nullptr;
    QLineEdit* TxtDecimalen = nullptr;
    QLineEdit* TxtKoersdatum = nullptr;
    QCheckBox* ChkVoorkeur = nullptr;

    // Pick outputs (0 / "" when nothing was chosen).
    qint32 mlngMuntenID = 0;
    QString mstrMunt;

protected:
    QVector<FieldCheck> checks() override;
    db::Value writeRow(db::Connection& c, bool isNew, const db::Value& key) override;
    void afterSave() override;
    void deleteRow(db::Connection& c, const db::Value& key) override;
    void resetPickOutputs() override;
    void copyPickOutputs() override;
    void afterUnload() override;
    bool eventFilter(QObject* obj, QEvent* e) override;
};

} // namespace masterdata
