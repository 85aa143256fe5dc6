#pragma once
// The windows of the invoices still open at the start of the first bookkeeping year, one for
// customers ("DOSK") and one for suppliers ("DOSL"): a new window per menu command.
#include "parties/openitems/OpeningItems.h"
#include "platform/ui/EditGuard.h"
#include "platform/ui/Form.h"

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;

namespace ui {
class RecordsetModel;
}

namespace parties::openitems {

class FrmOpenSaldi : public ui::Form {
    Q_OBJECT
public:
    QTableView* grdMaster = nullptr;
    QLineEdit* TxtFactuurnr = nullptr;
    QLineEdit* TxtRefnr = nullptr;
    QLineEdit* TxtNaam = nullptr;
    QPushButton* CmdKiesRefnr = nullptr;    // CmdKiesKlantRefnr / CmdKiesLeveranciersRefnr
    QPushButton* CmdKiesNaam = nullptr;     // CmdKiesKlantNaam / CmdKiesLeveranciersNaam
    QLabel* TxtNaam2 = nullptr;
    QLabel* TxtAdres = nullptr;
    QLabel* TxtWoonplaats = nullptr;
    QLabel* LblPartyID = nullptr;           // LblKlantenID / LblLeveranciersID (hidden)
    QLineEdit* TxtBedrag = nullptr;
    QLineEdit* TxtSoort = nullptr;
    QLineEdit* TxtDatum = nullptr;
    QLineEdit* TxtInfo = nullptr;
    QPushButton* CmdNieuw = nullptr;
    QPushButton* CmdOpslaan = nullptr;
    QPushButton* CmdVerwijderen = nullptr;
    QLabel* LblTotaal = nullptr;
    QLabel* Label1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QAction* MnuRefresh = nullptr;
    QAction* MnuAfdrukken = nullptr;

    void RefreshMaster();
    void CmdNieuw_Click();
    bool CmdOpslaan_Click();
    void CmdVerwijderen_Click();
    void CmdKiesNaam_Click();
    void CmdKiesRefnr_Click();
    bool TxtRefnr_Validate();
    void MnuRefresh_Click();
    void MnuAfdrukken_Click();

    // The printout of the opening documents ("Af&drukken"): kind 0 customers, 1 suppliers.
    // The printouts register it; without it the menu item stays disabled.
    static std::function<void(int klantOfLeverancier)>& printHandler();

    bool mblnNieuw() const { return nieuw_; }
    const OpeningSetup& setup() const { return setup_; }
    db::Recordset& RsMaster() { return rs_; }
    // Makes the list row `row` (0-based) current, as a click in the grid.
    void chooseRow(int row);

protected:
    FrmOpenSaldi(Kind k, QWidget* parent);
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    void FormatGrdMaster();
    void BerekenTotaal();
    void showRow();
    void clearFields();
    void fillParty(qint32 id, const QString& naam, qint32 refnr, const QString& adres, const QString& woonplaats);
    int currentRow() const;
    qint32 currentKey() const;
    bool currentIsNew() const;
    void selectKey(qint32 key);
    void rowChanged(int row);
    OpeningEntry entry() const;

    Kind kind_;
    OpeningSetup setup_;
    bool activated_ = false;
    bool nieuw_ = false;
    bool edited_ = false;
    bool refreshedOnce_ = false;
    bool refreshTagChanged_ = false;
    int shownRow_ = -1;
    db::Recordset rs_;
    ui::RecordsetModel* model_ = nullptr;
    ui::EditGuard guard_;
};

class FrmOpenSaldi_Klanten : public FrmOpenSaldi {
    Q_OBJECT
public:
    explicit FrmOpenSaldi_Klanten(QWidget* parent = nullptr);
};

class FrmOpenSaldi_Leveranciers : public FrmOpenSaldi {
    Q_OBJECT
public:
    explicit FrmOpenSaldi_Leveranciers(QWidget* parent = nullptr);
};

} // namespace parties::openitems
