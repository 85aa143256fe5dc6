#pragma once
// "Ingave beginsaldo ": the opening balance (statement 0) of a bank or cash journal in the
// current year. Modal; the bank and cash journal sets the four inputs, shows it with
// ui::showModal and, when mblnHerrekenSaldi is true afterwards, recomputes its statements.
#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPushButton;
class QMenuBar;
class QAction;
class QStatusBar;

namespace years {

// The status bar's word: where the opening balance reaches the ledger.
extern const QString kOpeningEntryHint;

class FrmBeginsaldo : public ui::Form {
    Q_OBJECT
public:
    explicit FrmBeginsaldo(QWidget* parent = nullptr);

    // Inputs: the journal's statements of the current year, newest first (at least
    // FinancieelMasterID and Dagsaldo), the journal, the year's first month and its date.
    void setGs_Recordset(const db::Recordset& rs) { mrsLijst = rs; }
    void setGs_DagboekenID(qint32 id) { mlngDagboekenID = id; }
    void setGs_BoekmaandenID(qint32 id) { mlngBoekmaandenID = id; }
    void setGs_Datum(const QDate& d) { mdteDatum = d; }
    // Output: OK changed an existing opening statement.
    bool mblnHerrekenSaldi = false;

    QLabel* LblBeginsaldo = nullptr;
    QLineEdit* TxtBeginsaldo = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();
    void MnuAfsluiten_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    db::Recordset mrsLijst;
    qint32 mlngDagboekenID = 0;
    qint32 mlngBoekmaandenID = 0;
    QDate mdteDatum;
    bool mblnLoaded = false;
};

} // namespace years
