#pragma once
// The general ledger: the option dialog, the ledger window (a tree of accounts and their
// postings, an amount filter) and the printed ledger.
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"
#include "reports/ledger/Ledger.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace reports {

class LedgerTreeModel;
class FrmGrootboek1;
class FrmGrootboek2;

class FrmGrootboek0 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmGrootboek0(QWidget* parent = nullptr);

    QLineEdit* TxtVanMaand = nullptr;
    QLineEdit* TxtTotMaand = nullptr;
    QLineEdit* TxtVanRekeningnr = nullptr;
    QLineEdit* TxtTotRekeningnr = nullptr;
    QCheckBox* ChkTotaliseer = nullptr;
    QCheckBox* ChkTotaliseer1 = nullptr;
    QCheckBox* ChkOpenstaand = nullptr;
    QCheckBox* ChkKostenplaats = nullptr;
    QComboBox* CmbKostenplaats = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdAfdrukken = nullptr;
    QPushButton* CmdCancel = nullptr;
    QAction* MnuAfsluiten = nullptr;

    FrmGrootboek1* CmdOK_Click();
    FrmGrootboek2* CmdAfdrukken_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    void writeInputs(FrmGrootboek1& w) const;
    bool mblnGeladen = false;
};

class FrmGrootboek1 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmGrootboek1(QWidget* parent = nullptr);

    LedgerRequest request;                   // mstrVanMaand ... mblnOpenstaand
    bool mblnTotaliseer = false, mblnTotaliseer1 = false, mblnKostenplaats = false;
    QString mstrFilterBedrag;
    qint64 keepBytes = kLedgerKeepBytes;     // the postings' bytes kept in memory, the rest in a file

    QTreeView* MSHFlexGrid1 = nullptr;
    QLabel* LblTotDebet = nullptr;
    QLabel* LblTotCredit = nullptr;
    QLabel* LblSaldo = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QAction* MnuAfdrukken = nullptr;
    QAction* MnuFilterPlaatsen = nullptr;
    QAction* MnuFilterWeghalen = nullptr;

    FrmGrootboek2* MnuAfdrukken_Click();
    void MnuFilterPlaatsen_Click();
    void MnuFilterWeghalen_Click();
    const LedgerData& data() const { return data_; }
    ~FrmGrootboek1() override;

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    // The request with the amount filter; false (after its message) for a text that is no number.
    bool filteredRequest(LedgerRequest& r) const;
    void load();
    bool mblnGeladen = false;
    LedgerData data_;
    LedgerTreeModel* model_ = nullptr;
};

class FrmGrootboek2 : public ::report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmGrootboek2(QWidget* parent = nullptr);

    LedgerRequest request;                   // padded range, the filters
    bool mblnTotaliseer = false, mblnTotaliseer1 = false, mblnKostenplaats = false;

protected:
    void Form_Activate() override;
};

} // namespace reports
