#pragma once
// "Rekeningklassen", "Rekeninggroepen", "Rekeningsubgroepen": the tables that the first one,
// two and three digits of an account number select, with their default VAT-return boxes.
// One design for the three; saving a new row, or a changed number, relinks every account to
// its class, group and subgroup in the same transaction.
#include "masterdata/CodeTable.h"

class QLineEdit;

namespace masterdata {

class RekeningCodeTable : public CodeTable {
    Q_OBJECT
public:
    struct Member {
        QString caption;       // "Rekeningklassen"
        QString table;         // "RekeningKlassen"
        QString numberColumn;  // "Klasse"
        QString numberLabel;   // "Klasse:"
        QString numberMessage; // "Klasse: numerisch en niet leeg"
        QString levelName;     // "klasse", in the refusal of a delete
        int digits;            // 1, 2, 3: the characters of Rekeningnr it is matched with
    };
    RekeningCodeTable(const Member& m, QWidget* parent);

    QLineEdit* TxtNummer = nullptr;         // TxtKlasse, TxtGroep or TxtSubgroep
    QLineEdit* TxtOmschrijving = nullptr;
    QLineEdit* TxtRooster_Factuur = nullptr;
    QLineEdit* TxtRooster_Creditnota = nullptr;

protected:
    QVector<FieldCheck> checks() override;
    db::Value writeRow(db::Connection& c, bool isNew, const db::Value& key) override;
    bool deleteAllowed() override;

private:
    Member m_;
};

class FrmRekeningKlassen : public RekeningCodeTable {
    Q_OBJECT
public:
    explicit FrmRekeningKlassen(QWidget* parent = nullptr);
    QLineEdit* TxtKlasse = nullptr;
};

} // namespace masterdata
