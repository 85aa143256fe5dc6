#pragma once
// "Divers dagboek": the entries of one miscellaneous journal in the current year, the lines of
// the current entry, the party panel of customer and supplier lines, and the commands that
// start, save, delete, copy and prepare entries. In picker mode (mblnOproepen_vorige_facturen)
// it lists the journal's entries of every year and returns the chosen one. The postings are
// journals/misc/posting; the window reads and fills the line set and shows the messages.
#include "journals/misc/posting/Entries.h"
#include "journals/misc/posting/Filling.h"
#include "platform/db/Recordset.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridTab.h"

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPoint;
class QPushButton;
class QStatusBar;
class QTableView;

namespace ui {
class RecordsetModel;
}

namespace misc {

// The cost-centre picker as this window asks it (tests replace it with ui::ScopedPick).
struct KostenplaatsPick {
    QString start;
};
struct KostenplaatsKeuze {
    qint32 id = 0;
    QString code;
};
std::optional<KostenplaatsKeuze> pickKostenplaats(const KostenplaatsPick& r);

// The picker of earlier entries of a journal: the window itself in picker mode.
struct VorigeVerrichtingPick {
    qint32 dagboekenID = 0;
};
std::optional<qint32> pickVorigeVerrichting(const VorigeVerrichtingPick& r);

class FrmDiversDagboek : public ui::Form {
    Q_OBJECT
public:
    explicit FrmDiversDagboek(QWidget* parent = nullptr);
    ~FrmDiversDagboek() override;

    void gs_DagboekenID(qint32 id) { dagboekenID_ = id; }
    void gs_DagboekenCode(const QString& code) { dagboekenCode_ = code; }
    qint32 dagboekenID() const { return dagboekenID_; }
    bool mblnOproepen_vorige_facturen = false;
    qint32 mlngDiversDagboekMasterID = 0;

    // Menus
    QMenuBar* MenuBar1 = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QAction* MnuRefresh = nullptr;
    QMenu* MnuZoeken = nullptr;
    QAction* MnuZoekenOpDatum = nullptr;
    QAction* MnuZoekenOpVolgnr = nullptr;
    QAction* MnuOpenstaandeKlantenRekening = nullptr;
    QAction* MnuOpenstaandeLeveranciersRekening = nullptr;
    QAction* MnuOproepen_vorige_verrichtingen = nullptr;
    QAction* MnuKeuzeDiversDagboek = nullptr;
    QAction* MnuAfpuntenWachtrekeningen = nullptr;
    QAction* MnuAfpuntenAlgemeneRekeningen = nullptr;
    QAction* MnuCreatieBeginbalans = nullptr;
    // Entry
    QTableView* grdMaster = nullptr;
    QLineEdit* TxtVolgnr = nullptr;
    QLineEdit* TxtDatum = nullptr;
    QLabel* LblBoekmaand = nullptr;
    QLabel* LblBoekmaandenID = nullptr;
    // Lines
    QTableView* grdDetail = nullptr;
    QPushButton* CmdKiesRekeningnr = nullptr;
    QPushButton* CmdKiesKostenplaats = nullptr;
    QLabel* TxtVerschil = nullptr;
    // Party panel
    QLabel* LblInfo4 = nullptr;
    QLineEdit* TxtNr = nullptr;
    QLineEdit* TxtNaam = nullptr;
    QLabel* TxtNaam2 = nullptr;
    QLabel* TxtAdres = nullptr;
    QLabel* TxtWoonplaats = nullptr;
    QLabel* LblID = nullptr;
    QPushButton* CmdKiesNr = nullptr;
    QPushButton* CmdKiesNaam = nullptr;
    QPushButton* CmdOproepenRekening = nullptr;
    // Commands
    QPushButton* CmdKies = nullptr;
    QPushButton* CmdNieuw = nullptr;
    QPushButton* CmdVerwijderen = nullptr;
    QPushButton* CmdOpslaan = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // The state the other commands work on.
    db::Recordset& mrsMaster() { return master_; }
    db::Recordset& mrsDetail() { return detail_; }
    bool mblnNieuw() const { return nieuw_; }
    // Something typed or filled in that a reload or a close would drop.
    bool hasPendingInput() const { return headerDirty_ || detailDirty_; }
    QString mstrKlantLeverancier() const { return partyKind_; }
    ui::RecordsetModel* detailModel() const { return detailModel_; }

    void RefreshMaster();
    void RefreshDetail();
    void CmdNieuw_Click();
    bool CmdOpslaan_Click();
    void CmdVerwijderen_Click();
    void CmdKies_Click();
    void MnuRefresh_Click();
    void MnuZoekenOpDatum_Click();
    void MnuZoekenOpVolgnr_Click();
    void MnuKeuzeDiversDagboek_Click();
    void MnuOpenstaandeKlantenRekening_Click();
    void MnuOpenstaandeLeveranciersRekening_Click();
    void MnuOproepen_vorige_verrichtingen_Click();
    // The opening-balance command; `createBeginBalans` hands over the previous year's
    // balances (none: it has shown why there are none).
    using BeginBalans = std::function<std::optional<QVector<BeginBalansRij>>()>;
    void MnuCreatieBeginbalans_Click(const BeginBalans& createBeginBalans);
    bool TxtDatum_Validate();
    bool TxtNr_Validate();
    void CmdKiesNaam_Click();
    void CmdKiesNr_Click();
    void CmdOproepenRekening_Click();
    bool KiesRekeningnr();
    bool KiesKostenplaats();
    bool Tegenboeken();
    // The lines' after-update step: totals, difference, a new line after the last one.
    void grdDetail_AfterUpdate();
    // One edited cell of the line grid, as the grid commits it.
    void detailFieldEdited(int row, const QString& field);
    bool gridKey(int key, Qt::KeyboardModifiers mods);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    void buildUi();
    bool eventFilter(QObject* o, QEvent* e) override;
    void bindMaster();
    void bindDetail();
    void showCurrentEntry();
    void onMasterRowChanged(db::Bookmark b);
    bool CheckBoekingsDatum();
    void showVerschil();
    void addEmptyLine();
    // The last line, when nothing is entered on it yet: the grid marks it as the new line.
    bool isNewLine(int row) const;
    bool belowLastLine(const QPoint& p) const;
    // The empty last line the cursor goes to (one is added when the last line holds input).
    void startNewLine();
    // Tab or Enter in the open editor of a line's last cell: commits it and moves on to the
    // next line, a new one after the last.
    bool leaveEndCell(QWidget* editor, int key);
    ui::CellEnd lineEnd(const QModelIndex& i) const;
    bool currentLine(int row);
    QVector<db::Bookmark> detailRows() const;
    bool dropPendingAllowed();
    void selectMasterID(qint32 id);
    void switchParty(const QString& kind);
    void setParty(qint32 id, const QString& nr, const QString& naam, const QString& naam2, const QString& adres,
                  const QString& woonplaats);
    void clearParty();

    qint32 dagboekenID_ = 0;
    QString dagboekenCode_;
    JournalIds ids_;
    db::Recordset master_;
    db::Recordset detail_;
    ui::RecordsetModel* masterModel_ = nullptr;
    ui::RecordsetModel* detailModel_ = nullptr;
    bool nieuw_ = false;
    bool geactiveerd_ = false;
    bool masterGeladen_ = false;
    bool headerDirty_ = false;
    bool detailDirty_ = false;
    bool cellRefused_ = false;
    bool loading_ = false;
    QString voorgesteld_;
    QString partyKind_;
    bool nrChanged_ = false;
    QString mstrVorigeInfo;
    ui::EditGuard guard_;
};

} // namespace misc
