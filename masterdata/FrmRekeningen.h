#pragma once
// "Rekeningstelsel": the chart of accounts, and the account pick dialog of the other windows.
//
//
// As a picker it is run through pickAccount() below (tests replace it with
// ui::ScopedPick<AccountPick, AccountChoice>).
#include "masterdata/Rekeningen.h"
#include "platform/db/Recordset.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTableView;

namespace ui {
class RecordsetModel;
}

namespace masterdata {

// The status bar while a filter is typed, and while one is active.
inline const QString kFilterInvoer = QStringLiteral(
    "Filter: typ een waarde in Omschrijving, Domein of een rooster en druk Enter");
inline const QString kFilterActief = QStringLiteral("Filter actief (Filter - Weghalen filter toont alle rekeningen)");

struct AccountPick {
    QString start;                          // the list opens on the first number at or after it
    bool refuseJournalAccounts = false;     // journal lines: no collective or financial accounts
};

// The chosen account with its VAT defaults; those outside its domain are null and empty.
struct AccountChoice {
    qint32 RekeningenID = 0;
    QString Rekeningnr;
    QString Omschrijving;
    db::Value BTWcodes_VerkoopID = db::Value::null();
    QString BTWcode_Verkoop;
    db::Value BTWsysteem_InkoopID = db::Value::null();
    QString BTWsysteemCode;
    db::Value BTWcodes_InkoopID = db::Value::null();
    QString BTWcode_Inkoop;
    bool Alert = false;
};

// The accounts window as modal picker; nullopt when nothing was chosen.
std::optional<AccountChoice> pickAccount(const AccountPick& r);

class FrmRekeningen : public ui::Form {
    Q_OBJECT
public:
    explicit FrmRekeningen(QWidget* parent = nullptr);
    ~FrmRekeningen() override;
    // The one shared pick dialog; it keeps its members from one use to the next.
    static FrmRekeningen& shared();

    // Menus
    QMenuBar* MenuBar1 = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QAction* MnuRefresh = nullptr;
    QAction* MnuZoeken = nullptr;
    QAction* MnuAfdrukken = nullptr;
    QMenu* MnuKlassen = nullptr;
    QAction* PdMnuKlassen = nullptr;
    QAction* PdMnuGroepen = nullptr;
    QAction* PdMnuSubgroepen = nullptr;
    QMenu* MnuFilter = nullptr;
    QAction* MnuFilterPlaatsen = nullptr;
    QAction* MnuFilterWeghalen = nullptr;
    // The list and the fields
    QTableView* DataGrid1 = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr, *Frame5 = nullptr;
    QLineEdit* TxtRekeningnr = nullptr;
    QLineEdit* TxtOmschrijving = nullptr;
    QLineEdit* TxtDomein = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* ChkAlert = nullptr;
    QLabel *LblRekeningKlasse = nullptr, *LblRekeningGroep = nullptr, *LblRekeningSubgroep = nullptr;
    QLabel *LblRekeningKlassenID = nullptr, *LblRekeningGroepenID = nullptr, *LblRekeningSubgroepenID = nullptr;
    QLineEdit* TxtBTWcode_Verkoop = nullptr;
    QPushButton* CmdKiesBTWcode_Verkoop = nullptr;
    QLabel* LblBTWcodes_VerkoopID = nullptr;
    QLineEdit* TxtBTWcode_Inkoop = nullptr;
    QPushButton* CmdKiesBTWcode_Inkoop = nullptr;
    QLineEdit* TxtBTWsysteemCode = nullptr;
    QPushButton* CmdKiesCode = nullptr;
    QLineEdit* TxtPercent_Aftrekbaar = nullptr;
    QLineEdit* TxtPrivePercent = nullptr;
    QLineEdit* TxtRekeningenIDPrive = nullptr;
    QPushButton* CmdKiesRekeningnr = nullptr;
    QLabel *LblBTWcodes_InkoopID = nullptr, *LblBTWsysteem_InkoopID = nullptr, *LblRekeningenIDPrive = nullptr;
    QLineEdit* TxtRooster_Factuur = nullptr;
    QLineEdit* TxtRooster_Creditnota = nullptr;
    QPushButton *CmdKies = nullptr, *CmdOpslaan = nullptr, *CmdVerwijderen = nullptr, *CmdNieuw = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // Pick-dialog members
    qint32 mlngRekeningenID = 0;
    QString mstrRekeningnr;
    QString mstrOmschrijving;
    db::Value mvarBTWcodes_VerkoopID = db::Value::null();
    QString mstrBTWcode_Verkoop;
    db::Value mvarBTWsysteem_InkoopID = db::Value::null();
    QString mstrBTWsysteemCode;
    db::Value mvarBTWcodes_InkoopID = db::Value::null();
    QString mstrBTWcode_Inkoop;
    bool mblnWeigerenRekeningnrs = false;
    bool mblnAlert = false;
    void gs_PartOfRekeningnr(const QString& text) { mstrPartOfRekeningnr = text; }
    // `CmdKies.Visible = True`: loads the window and makes it a pick dialog.
    void setKiesVisible(bool visible);
    bool isKiesVisible() const;

    // Window state
    db::Recordset Rs;
    ClassTables Klassen;                     // RsKlassen, RsGroepen, RsSubgroepen
    bool mblnGeladen = false;
    QString mstrPartOfRekeningnr;
    bool mblnNaRekeningnr = false;
    bool mblnFilterPlaatsen = false;
    ListCondition mstrWhere;
    bool mblnNieuw = false;

    // Handlers, public so that callers and tests run them as the click or key would.
    void CmdKies_Click();
    void CmdNieuw_Click();
    bool CmdOpslaan_Click();                // true when the account was written
    void CmdVerwijderen_Click();
    void CmdKiesBTWcode_Verkoop_Click();
    void CmdKiesBTWcode_Inkoop_Click();
    void CmdKiesCode_Click();
    void CmdKiesRekeningnr_Click();
    void MnuZoeken_Click();
    void MnuRefresh_Click();
    void MnuAfdrukken_Click();
    void MnuAfsluiten_Click();
    void PdMnuKlassen_Click();
    void PdMnuGroepen_Click();
    void PdMnuSubgroepen_Click();
    void MnuFilterPlaatsen_Click();
    void MnuFilterWeghalen_Click();
    // The status bar tells how a filter is entered and that one is active.
    void showFilterState();
    void DataGrid1_DblClick();
    void RefreshList_by_Rekeningnr();
    void GetKlassen();
    void FormatDataGrid1();
    void SetEnabled(bool on);
    void EnableRekeningVelden();
    // Field rules on leaving a field; false keeps the focus there.
    bool TxtRekeningnr_Validate();
    bool TxtBTWcode_Verkoop_Validate();
    bool TxtBTWcode_Inkoop_Validate();
    bool TxtBTWsysteemCode_Validate();
    bool TxtDomein_Validate();
    bool TxtPercent_Aftrekbaar_Validate();
    bool TxtRekeningenIDPrive_Validate();

    // The list as the grid shows it.
    bool hasCurrentRow() const;
    db::Value listValue(const QString& column) const;    // Empty without a current row
    int currentRow() const;                               // 0-based in the grid, -1 when none
    int rowCount() const;                                 // accounts listed (a pending new one not counted)
    bool selectRow(int zeroBasedRow);                     // as a click in the grid
    RekeningFields fields() const;                        // what the fields show
    bool fieldsDirty() const;
    // The last class, group or subgroup window opened from the menu.
    QPointer<QWidget> lastCodeWindow;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void buildUi();
    void bindGrid();
    void unbindGrid();
    void syncGridToList();
    void onGridRowChanged();
    void showRow();
    void clearFields();
    void stashEdits(bool force = false);
    void moveToKey(qint64 key);
    bool fieldKey(QWidget* field, int key, Qt::KeyboardModifiers mods);
    void filterEnter(QWidget* field);
    bool anythingPending() const;
    bool savePending();
    void loadReset();
    void openCodeWindow(QWidget* w, const QString& procedure);
    void setFieldEnabled(QWidget* w, bool on);
    bool lookupCode(QLineEdit* field, QLabel* idLabel, bool& mark, const QString& title, const QString& errorTitle,
                    std::optional<qint64> (*find)(const QString&));

    ui::EditGuard guard_;
    ui::RecordsetModel* model_ = nullptr;
    bool syncing_ = false;
    bool loadResetDone_ = false;
    RekeningFields shown_;
    bool markRekeningnr_ = false;
    bool markVerkoop_ = false, markInkoop_ = false, markSysteem_ = false;
};

} // namespace masterdata
