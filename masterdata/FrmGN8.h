#pragma once
// "Intrastat goederencodes": the goods codes of "GN8.mdb", and the goods-code picker.
#include "masterdata/CodeTable.h"

#include <QHash>
#include <QSet>

class QLineEdit;
class QPlainTextEdit;

namespace masterdata {

class FrmGN8 : public CodeTable {
    Q_OBJECT
public:
    explicit FrmGN8(QWidget* parent = nullptr);
    static FrmGN8& shared() { return sharedForm<FrmGN8>(); }

    QLineEdit* TxtCode = nullptr;
    QPlainTextEdit* TxtOmschrijving = nullptr;
    QLineEdit* TxtEenheid = nullptr;

    QString mstrPartOfCode;                 // in: start text of the position ("" = first row)
    QString mstrCode;                       // out: the chosen code ("" = nothing chosen)

protected:
    QVector<FieldCheck> checks() override;
    QString reFindCriterion(const db::Value& savedKey) override;
    db::Value writeRow(db::Connection& c, bool isNew, const db::Value& key) override;
    void beforeWrites() override;
    void rowsWritten(db::Connection& c) override;
    void resetPickOutputs() override { mstrCode.clear(); }
    void copyPickOutputs() override;
    void afterActivateLoad() override;
    void onNewRow() override;
    void Form_Activate() override;

private:
    QHash<QString, QString> parked_;        // stand-in code -> typed code, during a save's writes
    QSet<QString> taken_;                   // typed codes another row held once the writes ended
};

} // namespace masterdata
