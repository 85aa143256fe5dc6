#pragma once
// "Paswoorden": changes password A, B or C of the current dossier. A section unlocks when
// its existing password is proven; OK stores the new one, typed twice, into the dossier the
// window read (the one whose password was proven), never into one switched to meanwhile.
#include "platform/ui/Form.h"

#include <QString>

class QLineEdit;
class QPushButton;
class QGroupBox;
class QAction;

namespace dossiers {

class FrmPaswoorden : public ui::Form {
    Q_OBJECT
public:
    explicit FrmPaswoorden(QWidget* parent = nullptr);

    QLineEdit* TxtBestaandPaswoordA = nullptr;
    QLineEdit* TxtNieuwPaswoordA = nullptr;
    QLineEdit* TxtNieuwPaswoordA2 = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;
    QLineEdit* TxtBestaandPaswoordB = nullptr;
    QLineEdit* TxtNieuwPaswoordB = nullptr;
    QLineEdit* TxtNieuwPaswoordB2 = nullptr;
    QPushButton* CmdOK2 = nullptr;
    QPushButton* CmdCancel2 = nullptr;
    QLineEdit* TxtBestaandPaswoordC = nullptr;
    QLineEdit* TxtNieuwPaswoordC = nullptr;
    QLineEdit* TxtNieuwPaswoordC2 = nullptr;
    QPushButton* CmdOK3 = nullptr;
    QPushButton* CmdCancel3 = nullptr;
    QAction* MnuAfsluiten = nullptr;

    void RefreshList();
    void TxtBestaandPaswoordA_Validate();
    void TxtBestaandPaswoordB_Validate();
    void TxtBestaandPaswoordC_Validate();
    bool CmdOK_Click();                       // true when stored (the window then closes)
    bool CmdOK2_Click();
    bool CmdOK3_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;

private:
    struct Sectie {
        QString kolom;
        QString titel;
        QLineEdit* bestaand;
        QLineEdit* nieuw;
        QLineEdit* nieuw2;
        QPushButton* ok;
        QString opgeslagen;                   // stored form read at the first activation
        bool getest = false;                  // the proof ran on laatstGetest, with laatsteUitslag
        QString laatstGetest;
        bool laatsteUitslag = false;
    };
    void testBestaand(Sectie& s);
    bool opslaan(Sectie& s);
    void vergrendel(Sectie& s, bool open);
    Sectie mSecties[3];
    QString mstrVerbinding;                   // the dossier read at the first activation
    bool mblnSQL = false;
    bool mblnLoaded = false;
    bool mblnLeesFout = false;
};

} // namespace dossiers
