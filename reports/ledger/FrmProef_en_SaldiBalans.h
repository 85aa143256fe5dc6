#pragma once
// The trial and balance list: the option dialog, the list window over the balance engine, and
// the printed list.
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"
#include "reports/ledger/BalanceEngine.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui { class RecordsetModel; }

namespace reports {

class FrmProef_en_SaldiBalans0 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmProef_en_SaldiBalans0(QWidget* parent = nullptr);

    QLineEdit* TxtVanMaand = nullptr;
    QLineEdit* TxtTotMaand = nullptr;
    QLineEdit* TxtVanRekeningnr = nullptr;
    QLineEdit* TxtTotRekeningnr = nullptr;
    QCheckBox* ChkNultotalen = nullptr;
    QCheckBox* ChkSaldiBalans = nullptr;
    QCheckBox* ChkJaar_1 = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdAfdrukken = nullptr;
    QPushButton* CmdCancel = nullptr;
    QAction* MnuAfsluiten = nullptr;

    class FrmProef_en_SaldiBalans1* CmdOK_Click();
    class FrmProef_en_SaldiBalans2* CmdAfdrukken_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    void writeInputs(BalanceEngine& e) const;
    bool mblnGeladen = false;
};

// The list window; its public variables are the engine's inputs.
class FrmProef_en_SaldiBalans1 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmProef_en_SaldiBalans1(QWidget* parent = nullptr);

    BalanceEngine engine;
    QTableView* DataGrid1 = nullptr;
    QLabel* LblTotDebet = nullptr;
    QLabel* LblTotCredit = nullptr;
    QLabel* LblSaldo = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QAction* MnuAfdrukken = nullptr;

    // Runs the engine's Initialiseer and InlezenRekeningen, each reporting its own failure;
    // false when either failed.
    bool Initialiseer();
    bool InlezenRekeningen();
    class FrmProef_en_SaldiBalans2* MnuAfdrukken_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    ui::RecordsetModel* model_ = nullptr;
};

// The printed list: rebuilt from the engine's query texts at every activation.
class FrmProef_en_SaldiBalans2 : public ::report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmProef_en_SaldiBalans2(QWidget* parent = nullptr);

    BalanceEngine engine;                  // after Initialiseer: the texts, months and flags

protected:
    void Form_Activate() override;
};

} // namespace reports
