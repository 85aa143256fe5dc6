#pragma once
// "Instellingen voor Orders en Facturatie": the order and invoicing settings row, the Access
// columns of the bookkeeping parameters and the user's printers (settings/OrderSettings.h does
// the moving to and from the database). Loads once per showing; O&K saves and closes.
#include "platform/ui/Form.h"
#include "settings/OrderSettings.h"

#include <QMap>
#include <QSet>
#include <QVector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTabBar;

namespace orders {

class FrmParametersOrders_en_Facturatie : public ui::Form {
    Q_OBJECT
public:
    explicit FrmParametersOrders_en_Facturatie(QWidget* parent = nullptr);

    QTabBar* TabStrip1 = nullptr;
    QMap<QString, QCheckBox*> chk;           // by column (kFlagColumns, Quantumkortingen, VerkoopprijsNotVisible)
    QMap<QString, QLineEdit*> txt;           // by column (kTextColumns)
    QMap<QString, QComboBox*> cmb;           // by column (kPositionColumns)
    QComboBox* CmbExportformaat = nullptr;
    QComboBox* CmbRuntime_Access = nullptr;
    QLineEdit* TxtPath_MsAccess = nullptr;
    QLineEdit* TxtCumulativeDatum = nullptr;
    QLineEdit* TxtLB_BTWcode_Verkoop = nullptr;
    QLineEdit* TxtRecupelRekeningnr = nullptr;
    QLabel* LblLB_BTWcodes_VerkoopID = nullptr;
    QLabel* LblRecupelRekeningenID = nullptr;
    QPushButton* CmdKiesBTWcode_Verkoop = nullptr;
    QPushButton* CmdKiesRecupelRekeningnr = nullptr;
    QVector<QComboBox*> printers;            // by kPrinterColumns
    QPushButton* CmdPrinters = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // The printers the load lists; the program asks the system, tests set their own.
    std::function<QStringList()> installedPrinters;

    bool CmdOK_Click();                      // true when saved (the window then closes)
    void CmdCancel_Click();
    void ChkUseAccess_Click();
    void ChkKasBoeken_LostFocus();
    void ChkAantalVermenigvuldigd_Click();
    void CmbRuntime_Access_Change();
    bool TxtLB_BTWcode_Verkoop_Validate();
    bool TxtRecupelRekeningnr_Validate();
    void CmdKiesBTWcode_Verkoop_Click();
    void CmdKiesRecupelRekeningnr_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void RefreshParameters();
    void showView(const SettingsView& v);
    SettingsView read() const;
    void datumFocus(bool in);
    void accessEnabling();

    bool mblnGeactiveerd = false;
    bool btwChanged_ = false;
    bool recupelChanged_ = false;
    int runtimeShown_ = -1;                  // the version entry whose folder the path shows
    SettingsView view_;                      // what was loaded: kept values and stored printers
    QVector<QWidget*> pages_;
    QSet<const QComboBox*> picked_;          // lists the user chose an entry in since the load
    QStackedWidget* stack_ = nullptr;
};

} // namespace orders
