#pragma once
// The windows of the registers reached from the main menu: the deletion of quantity lines, the
// purchase history's selection and viewer, and the three quantity printouts (their dialogs share
// one base with the month fields and the kind list, their viewers one base that builds, shows
// and prints the report on every activation).
#include "journals/registers/Printouts.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace registers {

// "Aantallen schrappen"
class FrmAantallenSchrappen : public ui::Form {
    Q_OBJECT
public:
    explicit FrmAantallenSchrappen(QWidget* parent = nullptr);
    int mintVerkoopInkoopboek = 0;          // 0 sales, otherwise purchases

    QSpinBox* UpDown1 = nullptr;            // the year (TxtBoekjaar)
    QLineEdit *TxtVanFactuurnr = nullptr, *TxtTotFactuurnr = nullptr;
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr;
    void CmdOK_Click();

protected:
    void Form_Activate() override;

private:
    bool mblnGeactiveerd = false;
};

// ---- purchase history

class FrmInkoopboekHistoriek1 : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmInkoopboekHistoriek1(QWidget* parent = nullptr);
    HistoriekSelectie selectie;
    // The report of the selection (tests read its text).
    std::shared_ptr<report::Report> build();

protected:
    void Form_Activate() override;
};

class FrmInkoopboekHistoriek0 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmInkoopboekHistoriek0(QWidget* parent = nullptr);
    QComboBox *CmbSortering = nullptr, *CmbLand = nullptr, *CmbSorteringMain = nullptr;
    QLineEdit *TxtVanNaam = nullptr, *TxtTotNaam = nullptr, *TxtVanRefnr = nullptr, *TxtTotRefnr = nullptr,
              *TxtVanArtikelcode = nullptr, *TxtTotArtikelcode = nullptr, *TxtVanVolgnr = nullptr, *TxtTotVolgnr = nullptr,
              *TxtVanDatum = nullptr, *TxtTotDatum = nullptr, *TxtSubtitel = nullptr;
    QCheckBox *ChkDatum = nullptr, *ChkGetotaliseerd = nullptr;
    QLabel *LblInfo5 = nullptr, *LblInfo6 = nullptr;
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr;
    // The viewer OK opened, nullptr when it refused.
    FrmInkoopboekHistoriek1* CmdOK_Click();

protected:
    void Form_Activate() override;

private:
    void CmbSortering_Click();
    void CmbSorteringMain_Click();
    void ChkDatum_Click();
    bool mblnGevuld = false;
};

// ---- quantities

enum class AantallenSoort { PerFactuur, PerPartij, PerRekening };

class AantallenViewer : public report::ReportWindow {
    Q_OBJECT
public:
    AantallenViewer(AantallenSoort soort, QWidget* parent = nullptr);
    QString mstrVanMaand, mstrTotMaand;
    qint32 mlngAantallenCodesID = 0;
    int mintVerkoopInkoopboek = 0;
    PartijBereik bereik = PartijBereik::Geen;
    QString mstrVanNaam, mstrTotNaam;
    qint32 mlngVanRefnr = 0, mlngTotRefnr = 0;
    bool mblnTotaliseer = false;
    std::shared_ptr<report::Report> build();

protected:
    void Form_Activate() override;

private:
    AantallenSoort soort_;
};

class AantallenDialog : public ui::Form {
    Q_OBJECT
public:
    AantallenDialog(AantallenSoort soort, QWidget* parent = nullptr);
    int mintVerkoopInkoopboek = 0;
    QLineEdit *TxtVanMaand = nullptr, *TxtTotMaand = nullptr;
    QComboBox* CmbAantallenCodes = nullptr;     // per invoice and per party
    QComboBox* CmbSortering = nullptr;          // per party
    QLineEdit *TxtVanNaam = nullptr, *TxtTotNaam = nullptr, *TxtVanRefnr = nullptr, *TxtTotRefnr = nullptr;
    QCheckBox* ChkTotaliseer = nullptr;         // per party and per account
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr;
    AantallenViewer* CmdOK_Click();

protected:
    void Form_Activate() override;

private:
    void CmbSortering_Click();
    AantallenSoort soort_;
    bool mblnVoorbereid = false;
};

// FrmAantallenAfdrukken0 / 2 / 4 with their viewers 1 / 3 / 5.
AantallenDialog* newAantallenDialog(AantallenSoort soort, int verkoopInkoopboek);

} // namespace registers
