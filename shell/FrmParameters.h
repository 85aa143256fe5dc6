#pragma once
// "Globale instellingen": the dossier's parameters row 1, with look-ups and pick dialogs for
// its code fields. Loads at its first activation, O&K saves, Annuleren reloads the defaults.
#include "shell/GlobalSettings.h"
#include "platform/ui/Form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace shell {

class FrmParameters : public ui::Form {
    Q_OBJECT
public:
    explicit FrmParameters(QWidget* parent = nullptr);

    QLineEdit* TxtBetalingsdagen = nullptr;
    QLineEdit* TxtBetalingsvoorwaarde = nullptr;
    QLineEdit* TxtRekeningnr_Verkoop = nullptr;
    QLineEdit* TxtRekeningnr_Inkoop = nullptr;
    QLineEdit* TxtBTWcode_Verkoop = nullptr;
    QLineEdit* TxtBTWsysteemCode = nullptr;
    QLineEdit* TxtBTWcode_Inkoop = nullptr;
    QLineEdit* TxtLengteRekeningnr = nullptr;
    QComboBox* CmbRuntime_Access = nullptr;
    QLineEdit* TxtPath_MsAccess = nullptr;
    QCheckBox* ChkKostenplaatsRequired = nullptr;
    QCheckBox* ChkInkoopboekHistoriek = nullptr;
    QLineEdit* TxtRefnr = nullptr;
    QPushButton* CmdKiesBetalingsvoorwaarde = nullptr;
    QPushButton* CmdKiesRekeningnr_Verkoop = nullptr;
    QPushButton* CmdKiesRekeningnr_Inkoop = nullptr;
    QPushButton* CmdKiesBTWcode_Verkoop = nullptr;
    QPushButton* CmdKiesCode = nullptr;
    QPushButton* CmdKiesBTWcode_Inkoop = nullptr;
    QPushButton* CmdKiesKlantRefnr = nullptr;
    QLabel* LblBetalingsvoorwaardenID = nullptr;
    QLabel* LblRekeningenID_Verkoop = nullptr;
    QLabel* LblRekeningenID_Inkoop = nullptr;
    QLabel* LblBTWcodes_VerkoopID = nullptr;
    QLabel* LblBTWsysteem_InkoopID = nullptr;
    QLabel* LblBTWcodes_InkoopID = nullptr;
    QLabel* LblKlantenID = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QAction* MnuAfsluiten = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    void RefreshList();
    bool CmdOK_Click();                       // true when saved (the window then closes)
    void CmdCancel_Click();
    void CmbRuntime_Access_Change();
    bool TxtLengteRekeningnr_Validate();
    bool TxtBetalingsdagen_Validate();
    // The look-up of a code field on leaving it (false keeps the focus there) and its pick button.
    bool lookup(QLineEdit* field);
    void pick(QLineEdit* field);

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct CodeField {
        QLineEdit* field;
        QLabel* holder;
        QPushButton* button;
        PickField kind;
        QString notFound;
        QString notFoundTitle;
        QString errorTitle;
        QString buttonHandler;
        QWidget* focusAfter;
        bool mark = false;
    };
    CodeField* codeField(QObject* o);
    QVector<CodeField> mFields;
    bool mblnLoaded = false;
};

} // namespace shell
