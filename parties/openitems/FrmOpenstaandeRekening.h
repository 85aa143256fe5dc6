#pragma once
// The open-item dialogs of customers and suppliers: the party's open documents with what is
// paid on them, where a journal's payment is allocated. One shared modal instance per kind;
// the caller reads handOver() after ui::showModal returns (the contract: OpenItems.h).
#include "parties/openitems/OpenItems.h"
#include "platform/ui/Form.h"

#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableView;

namespace ui {
class RecordsetModel;
}

namespace parties::openitems {

class FrmOpenstaandeRekening : public ui::Form {
    Q_OBJECT
public:
    // In
    void gs_Saldo(double saldo) { mdblSaldo = saldo; }
    double mdblSaldo = 0;
    bool mblnExitOnEmpty = false;
    // Out: valid after the dialog closed.
    const HandOver& handOver() const { return handOver_; }
    bool mblnKies() const { return handOver_.mblnKies; }
    bool mblnWachtrekening() const { return handOver_.mblnWachtrekening; }
    db::Value gs_GetRows(int field, int row) const { return handOver_.gs_GetRows(field, row); }
    QVector<db::Value> gs_SelBookmarks() const { return handOver_.gs_SelBookmarks(); }

    QLabel* LblInfo = nullptr;
    QLabel* LblSaldo = nullptr;
    QPushButton* CmdKies = nullptr;
    QPushButton* CmdToewijzenSaldo = nullptr;
    QPushButton* CmdWachtrekening = nullptr;
    QTableView* DataGrid1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QAction* MnuAllesSelecteren = nullptr;

    // The handlers, public so that tests drive them as the grid would.
    void CmdKies_Click();
    void CmdToewijzenSaldo_Click();
    void CmdWachtrekening_Click();
    void MnuAllesSelecteren_Click();
    void MnuAfsluiten_Click();
    void DataGrid1_Click();
    // Returns true when it consumed the key.
    bool DataGrid1_KeyDown(int key, Qt::KeyboardModifiers mods);
    Allocation* allocation() { return allocation_.get(); }
    ~FrmOpenstaandeRekening() override;

protected:
    FrmOpenstaandeRekening(Kind k, const QString& caption, const QString& toewijzen, QWidget* parent);
    void Form_Activate() override;
    bool Form_Unload() override;
    qint32 party_ = 0;

private:
    void RefreshList();
    void resetControls();
    void showRowsSelected();
    void closeWith(const HandOver& h);
    void DataGrid1_AfterColUpdate(int row);

    Kind kind_;
    QString caption_;
    bool loadedOnce_ = false;
    bool closing_ = false;
    HandOver handOver_;
    db::Recordset Rs;
    std::unique_ptr<Allocation> allocation_;
    ui::RecordsetModel* model_ = nullptr;
    QVector<int> gridOrder_;                // rows selected in the grid, in the order taken
};

class FrmKlantenOpenstaandeRekening : public FrmOpenstaandeRekening {
    Q_OBJECT
public:
    explicit FrmKlantenOpenstaandeRekening(QWidget* parent = nullptr);
    void gs_KlantenID(qint32 id) { party_ = id; }
};

class FrmLeveranciersOpenstaandeRekening : public FrmOpenstaandeRekening {
    Q_OBJECT
public:
    explicit FrmLeveranciersOpenstaandeRekening(QWidget* parent = nullptr);
    void gs_LeveranciersID(qint32 id) { party_ = id; }
};

// The dialog as the journals show it, modal, for one party: `saldo` the amount still to
// allocate (0: none); which of the allocation and advance buttons it offers; whether a party
// without open documents is reported and closes the dialog. The hand-over once it closed.
struct OpenItemsAsk {
    Kind kind = Kind::Klant;
    qint32 partyID = 0;
    double saldo = 0;
    bool toewijzen = false;
    bool wachtrekening = false;
    bool exitOnEmpty = false;
};
HandOver askOpenItems(const OpenItemsAsk& ask);

} // namespace parties::openitems
