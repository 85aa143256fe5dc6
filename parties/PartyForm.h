#pragma once
// The one window of both registers: the list beside the current party's fields on tabs, the
// record commands, lookups, filter by example, search, sort, the account tab and the pick.
// FrmKlanten and FrmLeveranciers only say which register and which fields.
//
// Typed input is never dropped: a move in the list keeps what was typed in that row, and a
// close, sort, filter or refresh with pending input asks "Opslaan" (ui::askSavePending) first;
// Yes whose save fails, or Annuleren, keeps the window as it was; No gives a new party's number back.
#include "parties/Registers.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>
#include <utility>

class QAction;
namespace report { class Report; }
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabBar;
class QTableView;
class QTreeWidget;
class QVBoxLayout;

namespace ui {
class RecordsetModel;
}

namespace parties {

class PartyForm : public ui::Form {
    Q_OBJECT
public:
    ~PartyForm() override;
    Kind kind() const { return kind_; }

    // Picker inputs (kept over an unload) and the pick button.
    void setSort(int sort) { mintSort = sort; }
    int sort() const { return mintSort; }
    void setStartText(const QString& s) { mstrStart = s; }
    void setKiesVisible(bool visible);

    // Controls by their names (TxtRefnr, LblLandenID, ...); nullptr when the window has none.
    QLineEdit* field(const QString& name) const { return fields_.value(name); }
    QLabel* keyLabel(const QString& name) const { return keys_.value(name); }

    QTabBar* TabStrip1 = nullptr;
    QTableView* DataGrid1 = nullptr;
    QTreeWidget* GrdRekening = nullptr;
    QLabel *LblSaldo = nullptr, *LblDebet = nullptr, *LblCredit = nullptr;
    QPlainTextEdit* TxtMemo = nullptr;
    QPushButton *CmdKies = nullptr, *CmdNieuw = nullptr, *CmdVerwijderen = nullptr, *CmdOpslaan = nullptr;
    QPushButton* CmdCarPass = nullptr;      // customers
    QAction *MnuAfsluiten = nullptr, *MnuRefresh = nullptr, *MnuZoeken = nullptr, *MnuNummering = nullptr,
            *MnuAfdrukken = nullptr, *MnuEtiket = nullptr, *MnuBarcode = nullptr, *MnuFilterPlaatsen = nullptr,
            *MnuFilterWeghalen = nullptr, *PdMnuSortering_Naam = nullptr, *PdMnuSortering_Nr = nullptr,
            *PdMnuSortering_Info = nullptr;
    QMenu *MnuSortering = nullptr, *MnuFilter = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // State the Parts name.
    bool mblnNieuw = false;
    bool mblnFilter = false;
    bool mblnGeactiveerd = false;
    QString mstrLandCodeDossier;
    ListCondition mstrFilter;

    // Handlers, public so that callers and tests run them as a click would.
    void RefreshList();
    void CmdNieuw_Click();
    bool CmdOpslaan_Click();                // true when the party was written
    void CmdVerwijderen_Click();
    void CmdKies_Click();
    void MnuNummering_Click();
    void MnuRefresh_Click();
    void MnuZoeken_Click();
    void MnuFilterPlaatsen_Click();
    void MnuFilterWeghalen_Click();
    void sortBy(int sort);
    void TabStrip1_Click(int tab);          // 0-based: 0 general, 1 memo, 2 open account, 3 account
    void RefreshRekening(bool openOnly);
    void MnuEtiket_Click();
    void MnuBarcode_Click();                // the barcode label of the saved current party in a viewer
    void CmdCarPass_Click();
    void CheckBestaatAhvBtwnr();
    // The address switch: postcode and town for "B", the free town line otherwise, all in filter entry.
    void EnableAdresVelden();
    void EnableCommands(bool enabled);

    // The list (the grid's columns) and its current row.
    db::Recordset& list() { return list_; }
    // The shown party with all its columns as stored (no row for a new party or none).
    const db::Recordset& current() const { return cur_; }
    bool hasCurrentRow() const;
    bool selectRow(int zeroBasedRow);
    bool hasPendingInput() const;
    // What the fields hold, as the save takes it.
    Fields typedFields() const;
    // The last printout window opened (tests look at it).
    QPointer<QWidget> lastViewer_;
    // Whether a pick chose a party (the key output is not 0).
    bool chosen() const { return chosen_; }

protected:
    PartyForm(Kind k, QWidget* parent);

    struct FieldSpec {
        FieldSpec(QString n, QString col, QString cap, int max = 0, QString key = {}, QString keyCol = {}, QString save = {},
                  bool x = false, QString btn = {})
            : name(std::move(n)), column(std::move(col)), caption(std::move(cap)), maxLength(max), keyLabel(std::move(key)),
              keyColumn(std::move(keyCol)), saveColumn(std::move(save)), extra(x), button(std::move(btn)) {}
        QString name;                       // "TxtNaam"
        QString column;                     // list column shown ("Naam"); "" for none
        QString caption;                    // "" = on the line above
        int maxLength = 0;
        QString keyLabel;                   // hidden id label beside it ("LblLandenID")
        QString keyColumn;                  // its list column ("LandenID")
        QString saveColumn;                 // party column the save writes from the field ("" = column)
        bool extra = false;                 // on the extra-accounts tab (suppliers)
        QString button;                     // caption of the pick button beside it ("" none)
    };
    void build(const QVector<FieldSpec>& specs, const QString& caption);
    void askVatLiable();

    void Form_Activate() override;
    bool Form_Unload() override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // The chosen row goes to the pick outputs.
    virtual void copyPick() = 0;
    virtual void resetPick() = 0;
    // The group picker of the register: the chosen key and code, nullopt when none.
    virtual std::optional<std::pair<qint64, QString>> pickGroup(int n) = 0;
    // A new customer's number-plate blocks; nothing for suppliers.
    virtual void carPass() {}
    // The printout of the tab shown for the current party (0 the card, 2 and 3 the statement).
    void printCurrent(int tab);
    void showReport(const std::shared_ptr<report::Report>& r, const QString& title);

    // A page of the register's own beside the fields, under a tab of its own after the others.
    void addPage(const QString& caption, QWidget* page);
    // What a register keeps beside the party's fields (the customers' invoicing data): its
    // pending edits, its checks (titled "Opslaan"), what it tells before a save, the save of the
    // party with it in one transaction, and the load for the party shown (0: a new one).
    virtual bool extraPending() const { return false; }
    virtual QStringList extraMessages() { return {}; }
    virtual void beforeSave() {}
    virtual qint64 saveParty(db::Connection& c, const Fields& f, qint64 key) { return save(c, kind_, f, key); }
    virtual void partyShown(qint64) {}
    // Another party is about to be shown over the extra data's pending edits; false to stay.
    virtual bool leavingParty() { return true; }

private:
    void bindList(db::Recordset rs);
    void showRow();
    // Reads the stored columns of the list's current party.
    void readCurrent();
    bool hasStoredRow() const;
    // Drops what was typed in rows that were left.
    void dropTyped();
    void keepTypedInRow();
    void markClean();
    bool fieldsDirty() const;
    // Before a reload: pending input is saved (Yes) or dropped with the number given back (No).
    bool settlePending();
    bool savePendingRows();
    void dropNew();
    qint64 currentKey() const;
    void clearFields();

    bool validateLand();
    bool validateISOcode();
    bool validateBTWnr();
    bool validateBanknr();
    bool validateIban();
    bool validateBic();
    bool validateCode(const QString& name);
    bool validateAccount(const QString& name);
    void townLeft(QLineEdit* f);
    void pick(const QString& fieldName);
    void pickTown(bool byPostcode);
    void pickCountry();
    void pickIsoCode();
    bool applyFilterKey();
    bool keyDown(int key, Qt::KeyboardModifiers mods);
    void setFocusTo(const QString& name);
    void printLabel(const Label& l);
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& value);
    QString codeTitle(const QString& name) const;
    QString procedure(const QString& name) const;

protected:
    Kind kind_;
    int mintSort = kSortNaam;
    QString mstrStart;
    bool chosen_ = false;

private:
    QVector<FieldSpec> specs_;
    QMap<QString, QLineEdit*> fields_;
    QMap<QString, QLabel*> keys_;
    QMap<QString, bool> changed_;           // the changed flag of a field
    QMap<QWidget*, QString> shown_;         // texts as the row showed them
    QVBoxLayout* right_ = nullptr;
    QVector<QWidget*> pages_;               // tabs after the register's own
    QWidget *frmAlgemeen_ = nullptr, *frmInfo_ = nullptr, *frmRekening_ = nullptr, *frmInkoop_ = nullptr,
            *frmAlles_ = nullptr;
    db::Recordset list_;
    db::Recordset cur_;
    QMap<qint64, QMap<QString, QString>> typed_;   // party key -> column -> text typed and left
    ui::RecordsetModel* model_ = nullptr;
    db::Bookmark shownRow_ = -1;
    int landVisits_ = 0;
    bool vatQuestion_ = false;              // a new party's country was given: ask on saving whether it owes VAT
    bool belgianBank_ = false;
    bool syncing_ = false;
    bool closingByPick_ = false;
    bool autoNew_ = false;                  // the new party an empty list opens on: pending once typed into
};

} // namespace parties
