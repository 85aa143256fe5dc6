#pragma once
// The option dialogs of the account printouts: the selection of parties, period and kind, and
// the choice of a cost centre. Each "OK" opens a new report window; the dialog stays open.
#include "platform/ui/Form.h"

#include <QDate>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace reports::accounts {

class FrmAfdrukkenRekeningen0 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmAfdrukkenRekeningen0(QWidget* parent = nullptr);
    int mintKlantOfLeverancier = 0;

    QComboBox *CmbPeriode = nullptr, *CmbSoortLijst = nullptr, *cmbAfdruk = nullptr, *CmbSortering = nullptr;
    QLineEdit* TxtTotMaand = nullptr;
    QCheckBox* ChkVolledigNietbetaald = nullptr;
    QLabel* LblInfo14 = nullptr;
    QLineEdit *TxtVanNaam = nullptr, *TxtTotNaam = nullptr, *TxtVanRefnr = nullptr, *TxtTotRefnr = nullptr,
              *TxtVanWoonplaats = nullptr, *TxtTotWoonplaats = nullptr, *TxtBetalingsvoorwaarde = nullptr, *TxtGroep1 = nullptr,
              *TxtGroep2 = nullptr;
    QString LblBetalingsvoorwaardenID = QStringLiteral("0");
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr;
    QAction* MnuAfsluiten = nullptr;

    // The report window "OK" opened last (shown), nullptr when none.
    QWidget* lastWindow() const { return last_; }

    void CmbPeriode_Click();
    void CmbSoortLijst_Click();
    void CmbSortering_Change();
    bool TxtBetalingsvoorwaarde_Validate();
    void CmdOK_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool filled_ = false;
    QWidget* last_ = nullptr;
};

// The first booking month of a bookkeeping year (its key); the zero date when it has none.
QDate gEerste_Boekmaand(qint32 boekjarenID);

class FrmAfdrukkenRekeningenOpstaandPerKostenPlaats0 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmAfdrukkenRekeningenOpstaandPerKostenPlaats0(QWidget* parent = nullptr);
    int mintKlantOfLeverancier = 1;
    QComboBox* CmbKostenplaats = nullptr;
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QWidget* lastWindow() const { return last_; }
    void CmdOK_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool filled_ = false;
    QWidget* last_ = nullptr;
};

} // namespace reports::accounts
