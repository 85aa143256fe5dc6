#pragma once
// "Financiële dagboeken": the statements of one bank or cash journal of the current year, the
// operations of the shown statement and the counter-booking lines of the shown operation.
// The opener sets the four journal properties and shows it; the books change only through
// the postings of journals/financial/posting.
#include "journals/financial/posting/Entry.h"
#include "journals/financial/posting/Posting.h"
#include "journals/financial/posting/Statements.h"
#include "platform/ui/Form.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QStatusBar;
class QTableView;

namespace financial {

class FrmFinancieelDagboek : public ui::Form {
    Q_OBJECT
public:
    explicit FrmFinancieelDagboek(QWidget* parent = nullptr);

    void setGs_DagboekenID(qint32 id) { mlngDagboekenID = id; }
    void setGs_Code(const QString& s) { mstrCode = s; }
    void setGs_Banknr(const QString& s) { mstrBanknr = s; }
    void setGs_Rekeningnr_FI(const QString& s) { mstrRekeningnr = s; }
    qint32 dagboekenID() const { return mlngDagboekenID; }
    const QString& banknr() const { return mstrBanknr; }

    // Statement frame
    QLineEdit *TxtCode, *TxtBanknr, *TxtUittrekselnr, *TxtDatum;
    QLabel *TxtVorig_saldo, *TxtVorige_datum, *TxtDagsaldo, *LblBoekmaand, *LblBoekmaandenID;
    // Operation frame
    QLineEdit *TxtBedrag, *TxtDatum_detail;
    // Counter-booking frame
    QCheckBox* ChkSoort[6];
    QLineEdit *TxtCategorie, *TxtNr, *TxtNaam, *TxtInfo;
    QLabel *LblID, *TxtNaam2, *TxtAdres, *TxtWoonplaats, *TxtVerschil;
    QCheckBox* ChkOpnemenBTWaangifte;
    QLabel* LblOpnemenBTWaangifte;
    QLabel *LblRekening, *LblKlantLeverancier;  // exactly one shows, by the line's category
    QPushButton *CmdKiesNr, *CmdKiesNaam, *CmdOproepenRekening, *CmdNieuweTegenboeking, *CmdKiesKostenplaats;
    QTableView *grdMaster, *grdSubmaster, *grdDetail;
    QPushButton *CmdNieuw, *CmdVerwijderen, *CmdNieuweVerrichting, *CmdVerwijderenVerrichting, *CmdOpslaan;
    QAction *MnuAfsluiten, *MnuRefreshUittreksel, *MnuRefreshVerrichting, *MnuZoekenOpDatum, *MnuZoekenOpUittrekselnr,
        *MnuKeuzeFinancieleDagboeken, *MnuBeginsaldo, *MnuBerekenenVerschillen, *MnuAfpuntenWachtrekeningen,
        *MnuAfpuntenAlgemeneRekeningen;
    QStatusBar* StatusBar1;

    void CmdNieuw_Click();
    void CmdNieuweVerrichting_Click();
    bool CmdOpslaan_Click();            // true when saved
    void CmdVerwijderen_Click();
    void CmdVerwijderenVerrichting_Click();
    void CmdNieuweTegenboeking_Click();
    void MnuZoekenOpDatum_Click();
    void MnuZoekenOpUittrekselnr_Click();
    void MnuKeuzeFinancieleDagboeken_Click();
    void MnuBeginsaldo_Click();
    void MnuBerekenenVerschillen_Click();
    void RefreshMaster();
    void RefreshSubmaster();
    bool TxtDatum_Validate();
    bool TxtCategorie_Validate();
    // Left by Tab, the focus follows the window's order (the number field next); otherwise a
    // customer or supplier line goes to the field of the cursor preference.
    void TxtCategorie_LostFocus(Qt::FocusReason reason = Qt::OtherFocusReason);
    bool TxtNr_Validate();
    // A press on the number field: any button but the left alone asks where the cursor
    // should go after a "K" or "L" category from now on.
    void TxtNr_MouseDown(Qt::MouseButtons buttons);
    // A cell of the line grid changed (its text as typed); false when it was refused.
    bool grdDetail_CellEdited(int row, int column, const QString& text);
    void EnableOpnemenBTWaangifte();
    // Writes an open cell editor of the line grid into its line.
    void commitGridEdit();

    // The working lines of the shown operation.
    const Regels& lines() const { return mRegels; }
    bool pending() const { return mblnNieuwUittreksel || mblnNieuweVerrichting || mblnGewijzigd; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    void proposeOperationDate();          // the statement date as the operation date
    // Forgets the new statement or operation not saved, and its row in the list.
    void dropPending();
    // Asks, naming it, whether the new operation not saved (and its statement, when new) may go;
    // Ja drops it and shows the statement's stored operations.
    bool askDropNewOperation(const QString& title);
    void firstLoad();
    // The status bar's hint of what the journal still needs (its opening balance, a journal).
    void showJournalHint();
    void showStatement();
    void showOperation();
    void RefreshDetail();
    void fillLines();
    void showLine(int row);
    void UnbindDetailFields();
    void setVerschil();
    void CmdKiesNaam_Click();
    void CmdKiesNr_Click();
    void CmdOproepenRekening_Click();
    bool payParty();
    void addLine(const Regel& r);
    void deleteCurrentLine();
    void markChanged();
    bool pickCostCentre();              // the cost centre of an R line; true when one was chosen
    bool askSavePending();              // false: the caller stops
    QDate operationDate() const;
    Partij partij() const;
    int currentStatementRow() const;
    // The lists, reread, stand on this statement (if still there) or this operation row.
    void standOnStatement(qint32 financieelMasterID);
    void standOnOperation(int row);

    qint32 mlngDagboekenID = 0;
    QString mstrCode, mstrBanknr, mstrRekeningnr;
    Opzet mOpzet;
    bool mblnFirstLoad = false;
    QVector<Uittreksel> mUittreksels;
    QVector<VerrichtingRij> mVerrichtingen;
    Regels mRegels;
    int mOperationRow = -1;
    bool mblnNieuwUittreksel = false, mblnNieuweVerrichting = false, mblnGewijzigd = false;
    bool mblnDatumGewijzigd = false, mblnCategorieGewijzigd = false, mblnNrGewijzigd = false;
    bool mblnDatumVolgt = false;          // the operation date is the statement date the window proposed
    bool mblnLoading = false;
    bool mblnCelGeweigerd = false;      // the last cell written into the grid was refused
    QStandardItemModel *mMaster, *mSubmaster, *mDetail;
};

} // namespace financial
