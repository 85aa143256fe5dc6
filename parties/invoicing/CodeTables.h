#pragma once
// The code tables of the customers' invoicing data: contact departments, contact functions
// and sales representatives (one window on three tables), and the insurances. Each is a
// code-table window and its table's picker; the customer window is their one user.
#include "masterdata/CodeTable.h"

#include <optional>

class QLineEdit;
class QLabel;
class QPlainTextEdit;

namespace parties::invoicing {

// One row of a code table as a pick hands it back.
struct CodeChoice {
    qint32 id = 0;
    QString code;
    QString omschrijving;
};

// The department, function and representative windows: upper-cased codes, a Null description
// when it is left empty; a row others still name is not deleted.
class FrmInvoicingCode : public masterdata::CodeTable {
    Q_OBJECT
public:
    QLineEdit* TxtCode = nullptr;
    QLineEdit* TxtOmschrijving = nullptr;
    qint32 mlngID = 0;                      // the picked key, 0 when nothing was chosen
    QString mstrCode;
    QString mstrOmschrijving;

protected:
    struct Member {
        QString caption;
        QString table;
        QString usedBy;                     // table whose column `table`ID names a row
    };
    FrmInvoicingCode(const Member& m, QWidget* parent);
    QVector<masterdata::FieldCheck> checks() override;
    db::Value writeRow(db::Connection& c, bool isNew, const db::Value& key) override;
    bool deleteAllowed() override;
    void resetPickOutputs() override { mlngID = 0; }
    void copyPickOutputs() override;

private:
    Member m_;
};

class FrmKlantenContactsAfdelingen : public FrmInvoicingCode {
    Q_OBJECT
public:
    explicit FrmKlantenContactsAfdelingen(QWidget* parent = nullptr);
    qint32& mlngKlantenContactsAfdelingenID = mlngID;
};

class FrmKlantenContactsFuncties : public FrmInvoicingCode {
    Q_OBJECT
public:
    explicit FrmKlantenContactsFuncties(QWidget* parent = nullptr);
    qint32& mlngKlantenContactsFunctiesID = mlngID;
};

class FrmVertegenwoordigers : public FrmInvoicingCode {
    Q_OBJECT
public:
    explicit FrmVertegenwoordigers(QWidget* parent = nullptr);
    qint32& mlngVertegenwoordigersID = mlngID;
};

// "Verzekering": codes and descriptions kept exactly as typed, only the code listed; the
// list opens on the first code at or after gs_PartOfCode.
class FrmVerzekering : public masterdata::CodeTable {
    Q_OBJECT
public:
    explicit FrmVerzekering(QWidget* parent = nullptr);
    QLineEdit* TxtCode = nullptr;
    QPlainTextEdit* TxtOmschrijving = nullptr;
    QLabel* LblVerzekeringID = nullptr;
    QString gs_PartOfCode;
    qint32 mlngVerzekeringID = 0;
    QString mstrCode;
    QString mstrOmschrijving;

protected:
    QVector<masterdata::FieldCheck> checks() override;
    db::Value writeRow(db::Connection& c, bool isNew, const db::Value& key) override;
    void afterActivateLoad() override;
    void resetPickOutputs() override { mlngVerzekeringID = 0; }
    void resetPickInputs() override { gs_PartOfCode.clear(); }
    void copyPickOutputs() override;
};

// The pickers (nullopt: closed without a choice).
struct AfdelingPick {};
struct FunctiePick {};
struct VertegenwoordigerPick {};
struct VerzekeringPick {
    QString partOfCode;
};
std::optional<CodeChoice> pickAfdeling(const AfdelingPick& r = {});
std::optional<CodeChoice> pickFunctie(const FunctiePick& r = {});
std::optional<CodeChoice> pickVertegenwoordiger(const VertegenwoordigerPick& r = {});
std::optional<CodeChoice> pickVerzekering(const VerzekeringPick& r = {});

} // namespace parties::invoicing
