/*
 * Declares the windows that carry a domestic payment run from the choice of its documents to the
 * printed order. The step 1 window owns its domestic::Run; steps 2 and 3 borrow one by reference,
 * so the run has to outlive them. The two report windows are built on report::ReportWindow instead
 * of ui::Form: one borrows a vector of transfers, the other gets no data through its constructor.
 * The step and report windows override Form_Activate, which runs after construction, so public
 * fields set in between can still steer it.
 */
#pragma once
// The windows of the domestic payment run; the work is done by payments/domestic.
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QVector>
#include <memory>

// Forward declarations are enough here because these classes appear as pointers, references or
// template arguments. A source file that calls into them has to include their headers itself.
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QAction;
namespace ui {
class RecordsetModel;
}
namespace db {
class Recordset;
}
namespace domestic {
class Run;
struct Transfer;
}

namespace payments {

// Step 1: the documents of the run, ticked in its scratch table.
class FrmLeveranciersOverschrijvingen0 : public ui::Form {
public:
    explicit FrmLeveranciersOverschrijvingen0(QWidget* parent = nullptr);
    // Has to be defined where domestic::Run is a complete type, since destroying the unique_ptr in
    // run_ deletes the object.
    ~FrmLeveranciersOverschrijvingen0() override;
    bool mblnRun = false;                   // listing mode
    bool mblnSelect = true;
    QDate mdteVanVervaldag, mdteTotVervaldag;
    QListWidget* List1 = nullptr;
    QLabel* LblSaldo = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QAction* MnuAfdrukken = nullptr;
    void RefreshList();
    void CmdOK_Click();
    void sortBy(int mode);
    // Lends out the run, null as long as run_ has not been set. Ownership stays with the window:
    // callers must not delete the pointer or keep it past the window's life.
    domestic::Run* run() const { return run_.get(); }

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    std::unique_ptr<domestic::Run> run_;
    QVector<qint64> ids_;
    int sort_ = 0;
    bool ready_ = false;
    bool first_ = true;
};

// The due-date range of a listing.
class FrmLeveranciersOverschrijvingenSelectie : public ui::Form {
public:
    explicit FrmLeveranciersOverschrijvingenSelectie(QWidget* parent = nullptr);
    QLineEdit* TxtVanDatum = nullptr;
    QLineEdit* TxtTotDatum = nullptr;
    QPushButton* CmdOK = nullptr;
    void CmdOK_Click();
};

// Step 2: the transfer lines and the manual lines.
class FrmLeveranciersOverschrijvingen1 : public ui::Form {
public:
    explicit FrmLeveranciersOverschrijvingen1(domestic::Run& run, QWidget* parent = nullptr);
    ~FrmLeveranciersOverschrijvingen1() override;
    QTableView* DataGrid1 = nullptr;
    ui::RecordsetModel* model = nullptr;
    QLabel* LblSaldo = nullptr;
    QPushButton* CmdNieuw = nullptr;
    QPushButton* CmdOK = nullptr;
    QLineEdit* TxtNaam = nullptr;
    QLineEdit* TxtNr = nullptr;
    QLineEdit* TxtBanknr = nullptr;
    QLineEdit* TxtBedrag = nullptr;
    QLineEdit* TxtInfo = nullptr;
    QPushButton* CmdKiesNaam = nullptr;
    QPushButton* CmdKiesNr = nullptr;
    QLabel* TxtNaam2 = nullptr;             // the chosen supplier's second name line, address, town
    QLabel* TxtAdres = nullptr;
    QLabel* TxtWoonplaats = nullptr;
    QPushButton* CmdOpslaan = nullptr;
    qint64 chosenSupplier = 0;
    void CmdNieuw_Click();
    void CmdKiesNaam_Click();
    void CmdKiesNr_Click();
    void CmdOpslaan_Click();
    void CmdOK_Click();
    void load();

protected:
    void Form_Activate() override;

private:
    void updateTotal();
    void enableEntry(bool on);
    void pickSupplier(int sort);
    domestic::Run& run_;
    // Owned here and null at the start. db::Recordset is only declared above, so the destructor of
    // this window must be defined where its full definition is known.
    std::unique_ptr<db::Recordset> rs_;
    bool loaded_ = false;
};

// Step 3: the destination, ordering account and date, and the completion.
class FrmLeveranciersOverschrijvingen2 : public ui::Form {
public:
    explicit FrmLeveranciersOverschrijvingen2(domestic::Run& run, QWidget* parent = nullptr);
    QComboBox* CmbDestination = nullptr;
    QLineEdit* Dir1 = nullptr;
    QLineEdit* TxtBestandsnaam = nullptr;
    QLineEdit* TxtDatum = nullptr;
    QComboBox* cmbBanknr = nullptr;
    QLineEdit* TxtBanknr = nullptr;
    QPushButton* CmdOK = nullptr;
    void CmdOK_Click();

protected:
    void Form_Activate() override;

private:
    domestic::Run& run_;
    bool loaded_ = false;
};

// The printed transfer order, from the transfers of the completion.
class FrmLeveranciersOverschrijvingen3 : public report::ReportWindow {
public:
    explicit FrmLeveranciersOverschrijvingen3(const QVector<domestic::Transfer>& transfers, QWidget* parent = nullptr);
    QString mstrBanknr;
protected:
    void Form_Activate() override;
    bool Form_Unload() override;
private:
    // A reference, not a copy: the vector given to the constructor must live as long as the
    // window. A temporary passed there would be gone once the constructing expression ends.
    const QVector<domestic::Transfer>& transfers_;
};

// The printed listing, from the kept table "Overschrijvingen".
class FrmLeveranciersOverschrijvingen4 : public report::ReportWindow {
public:
    explicit FrmLeveranciersOverschrijvingen4(QWidget* parent = nullptr);
    bool mblnDefinitief = false;
protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

} // namespace payments
