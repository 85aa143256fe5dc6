#pragma once
// The windows around a computed return: the printed form, the detail sheet, the
// advance-invoice lists with their month dialog, and the plausibility check window.
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"
#include "vat/return/Boxes.h"
#include "vat/return/Run.h"

#include <QDate>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vat {

// The return on the layout of the official form; rebuilt at every activation.
class FrmBTWaangifte3 : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmBTWaangifte3(QWidget* parent = nullptr);
    void SetmArrRooster(const QStringList& codes) { codes_ = codes; }
    void SetmArrBedrag(const QStringList& amounts) { amounts_ = amounts; }
    QDate mdteVanMaand, mdteTotMaand;
    bool mblnTerugbetaling = false, mblnBetaalformulieren = false, mblnClientListingNihil = false;
    QString mstrComment;

protected:
    void Form_Activate() override;

private:
    QStringList codes_, amounts_;
};

// The final result and the runs of included invoice numbers; rebuilt at every activation.
class frmBTWaangifte_Detailblad : public report::ReportWindow {
    Q_OBJECT
public:
    explicit frmBTWaangifte_Detailblad(QWidget* parent = nullptr);
    void SetmArrBedrag(const QStringList& amounts) { amounts_ = amounts; }
    Facturen RsFactuurnrs;
    QDate mdteVanMaand, mdteTotMaand;
    double mdblRoosterXX = 0, mdblRoosterYY = 0, mdblVI_C = 0, mdblVI_D = 0, mdblVI_E1 = 0, mdblVI_E2 = 0;
    double mdblVerschuldigd = 0, mdblTeVorderen = 0;

protected:
    void Form_Activate() override;

private:
    QStringList amounts_;
};

class FrmBTWaangifteNietOpgenomenVoorschotFacturen : public report::ReportWindow {
    Q_OBJECT
public:
    explicit FrmBTWaangifteNietOpgenomenVoorschotFacturen(QWidget* parent = nullptr);
    bool mblnNietOpgenomenVoorschotFacturen = true;
    QDate mdteVanMaand, mdteTotMaand;

protected:
    void Form_Activate() override;

private:
    bool shown_ = false;
};

// "Lijst voorschotfacturen": the booking months of the list.
class FrmBTWaangifteLijstVoorschotFacturen : public ui::Form {
    Q_OBJECT
public:
    explicit FrmBTWaangifteLijstVoorschotFacturen(QWidget* parent = nullptr);
    QLineEdit *TxtVanMaand, *TxtTotMaand;
    QPushButton *CmdOK, *CmdCancel;
    void CmdOK_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    bool mblnInitialised = false;
};

// "Controle van de BTW-aangifte": one shared window showing the last check.
class FrmBTWaangifte_Controle : public ui::Form {
    Q_OBJECT
public:
    explicit FrmBTWaangifte_Controle(QWidget* parent = nullptr);
    void toon(const Aangifte& a);
    QVector<QLabel*> lblInfo;             // 0..9 the rules, 10 the heading, 11 the reminder
    QVector<QLabel*> ImgGroen, ImgStop;
};

// Month fields of the VAT windows: the month mask and format of the program.
void MaandVeld(QLineEdit* box);
// The month dialog's checks: an unfilled field, then a text that is no month; true when both
// fields hold a month (the message shown and the focus put back otherwise).
bool MaandenIngevuld(QLineEdit* van, QLineEdit* tot, const QString& title, QDate* vanMaand, QDate* totMaand);

} // namespace vat
