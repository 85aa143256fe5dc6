#pragma once
// The windows of the SEPA credit-transfer steps; the work is done by payments/sepa.
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"

#include <QVector>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTableView;
namespace ui {
class RecordsetModel;
}
namespace db {
class Recordset;
}
class QMenuBar;

namespace sepa {
struct OpenDocument;
struct PaymentLine;
}

namespace payments {

// The order chosen for steps 5 and 6.
inline qint32 glngCTGroupHeaderId = 0;

// Step 1: a new order.
class FrmCreditTransfer1 : public ui::Form {
public:
    explicit FrmCreditTransfer1(QWidget* parent = nullptr);
    QLineEdit* TxtVanDatum = nullptr;
    QLineEdit* TxtTotDatum = nullptr;
    QLineEdit* TxtInfo = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    void CmdOK_Click();
};

// The order picker of steps 2 to 6.
class FrmCreditTransferSelectieOpdracht : public ui::Form {
public:
    explicit FrmCreditTransferSelectieOpdracht(QWidget* parent = nullptr);
    qint32 mlngCTGroupHeaderId = 0;
    QComboBox* cmbCTGroupHeader = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    void CmdOK_Click();

protected:
    void Form_Activate() override;

private:
    bool first_ = true;
};

// Step 2: the documents to pay.
class FrmCreditTransfer2 : public ui::Form {
public:
    explicit FrmCreditTransfer2(QWidget* parent = nullptr);
    ~FrmCreditTransfer2() override;
    qint32 mlngCTGroupHeaderId = 0;
    QListWidget* List1 = nullptr;
    QLabel* Header = nullptr;               // the column heads, as wide as the list's IBANs
    QLabel* LblSaldo = nullptr;
    QPushButton* CmdOK = nullptr;
    bool RefreshList();
    void List1_ItemCheck(QListWidgetItem* it);
    void CmdOK_Click();
    void sortBy(int mode);
    void MnuAfdrukken_Click();

protected:
    void Form_Activate() override;

private:
    void updateTotal();
    QVector<sepa::OpenDocument>* docs_;
    int sort_ = 0;
    bool ready_ = false;
    bool first_ = true;
    bool allowed_ = true;
};

// The printed selection list of step 2 and the final check list of step 4.
class FrmCreditTransfer2a : public report::ReportWindow {
public:
    explicit FrmCreditTransfer2a(QWidget* parent = nullptr);
    qint32 mlngCTGroupHeaderId = 0;
protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};
class FrmCreditTransfer4 : public report::ReportWindow {
public:
    explicit FrmCreditTransfer4(QWidget* parent = nullptr);
    qint32 mlngCTGroupHeaderId = 0;
protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

// Step 3: the payment lines and the ordering account.
class FrmCreditTransfer3 : public ui::Form {
public:
    explicit FrmCreditTransfer3(QWidget* parent = nullptr);
    ~FrmCreditTransfer3() override;
    // Tests: the key handling of the grid as a key press would run it.
    bool gridKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { return leavingCell(key, mods); }
    qint32 mlngCTGroupHeaderId = 0;
    QLineEdit* TxtIBAN = nullptr;
    QLineEdit* TxtBIC = nullptr;
    QLineEdit* TxtCode = nullptr;
    QPushButton* Command1 = nullptr;
    QTableView* DataGrid1 = nullptr;
    ui::RecordsetModel* model = nullptr;
    QLabel* LblSaldo = nullptr;
    QPushButton* CmdOK = nullptr;
    void Command1_Click();
    void CmdOK_Click();
    // The lines as the grid holds them now.
    QVector<sepa::PaymentLine> gridLines() const;

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool keyInGrid(int key, Qt::KeyboardModifiers mods);
    // A key that leaves the current IBAN or BIC cell: true when it is swallowed.
    bool leavingCell(int key, Qt::KeyboardModifiers mods);
    static QString totalText(double total);
    void updateTotal();
    std::unique_ptr<db::Recordset> rs_;
    bool first_ = true;
    bool stored_ = false;
    bool filling_ = false;
};

// The ordering institution picker.
class FrmCreditTransfer3a : public ui::Form {
public:
    explicit FrmCreditTransfer3a(QWidget* parent = nullptr);
    qint32 mlngDagboekenID = 0;
    // The ordering account the order has now: its journal is proposed.
    QString mstrIBAN;
    QComboBox* cmbIBAN_BIC = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    void CmdOK_Click();

protected:
    void Form_Activate() override;

private:
    bool first_ = true;
};

// Step 5: the generator writes the order's file; only a success marks its documents.
void DoWork();
// Step 6.
void DeleteCreditTransfer();
// The generator beside the program.
QString GeneratorProgram();

} // namespace payments
