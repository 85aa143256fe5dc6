#pragma once
// "BTW-aangifte via Intervat": a computed VAT return stored for the filing tool, with the
// hand-over and the browse and marking of stored returns; and the browse window of the
// stored intra-community listings.
#include "platform/ui/Form.h"
#include "vat/filing/Browse.h"

#include <QDate>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace vat {
struct IntervatOverdracht;
}

namespace vat::forms {

class FrmBTWaangifteIntervat : public ui::Form {
    Q_OBJECT
public:
    explicit FrmBTWaangifteIntervat(QWidget* parent = nullptr);

    QDate mdteVanMaand, mdteTotMaand;
    bool mblnTerugbetaling = false, mblnBetaalformulieren = false, mblnClientListingNihil = false;
    QString mstrComment, mstrReferentieOntvangstbewijs;
    void SetmArrRooster(const QStringList& a) { rooster_ = a; }
    void SetmArrBedrag(const QStringList& a) { bedrag_ = a; }
    // The grid window's hand-over in one go.
    void neem(const IntervatOverdracht& o);

    QPushButton *CmdOpstellen1, *CmdOpstellenMulti, *CmdDoorsturenMulti, *CmdDoorsturenMulti_Gebruiker, *CmdOpslaan;
    QLabel* Label1;
    QListWidget* List1;
    QAction *MnuAfsluiten, *MnuBrowseAlle, *MnuBrowseFilter, *MnuBrowseNull;
    QMenu* MnuBrowse;

    qint32 storedKey() const { return laatste_.id; }
    void CmdOpstellen1_Click();
    void CmdOpstellenMulti_Click();
    void MnuBrowse_Click(const filing::Gebruikersfilter& f);
    void CmdOpslaan_Click();

protected:
    void Form_Load() override;

private:
    bool Opstellen();
    QStringList rooster_, bedrag_;
    filing::Opgeslagen laatste_;
    qint32 gebruiker_ = 0;
    QVector<filing::Regel> regels_;
};

class FrmBTWintralistingBrowse : public ui::Form {
    Q_OBJECT
public:
    explicit FrmBTWintralistingBrowse(QWidget* parent = nullptr);
    filing::Gebruikersfilter mstrGebruikersID;
    QLineEdit *TxtMaand, *TxtKwartaal, *TxtJaar;
    QListWidget* List1;
    QPushButton *CmdSelecteer, *CmdOpslaan;
    QAction* MnuAfsluiten;
    void MnuBrowse_Click();
    void CmdOpslaan_Click();

private:
    QVector<filing::Regel> regels_;
};

// Fills a tick list from browse lines; the ticks as they stand.
void vulLijst(QListWidget* list, const QVector<filing::Regel>& regels);
QVector<bool> ticksOf(const QListWidget* list);

} // namespace vat::forms
