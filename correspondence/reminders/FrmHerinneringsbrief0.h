#pragma once
// "Herinneringsbrieven klanten": the choices of a reminder run. "OK" refuses bounds, day limits,
// a top margin or costs it cannot read, with a message and no viewer; else each "OK" opens a
// viewer of its own and the dialog stays.
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace correspondence {

class RangePanel;
class FrmHerinneringsbrief1;

class FrmHerinneringsbrief0 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmHerinneringsbrief0(QWidget* parent = nullptr);

    RangePanel* range = nullptr;
    QLineEdit* TxtDagenGroterDan = nullptr;
    QLineEdit* TxtDagenKleinerDan = nullptr;
    QLineEdit* TxtGroep1 = nullptr;
    QLineEdit* TxtGroep2 = nullptr;
    QListWidget* LstTalen = nullptr;
    QLineEdit* TxtVertegenwoordiger = nullptr;
    QLineEdit* TxtTopMargin = nullptr;
    QLineEdit* TxtAdministratiekosten = nullptr;
    QComboBox* CmbPlaatsNAW = nullptr;
    QCheckBox* ChkBriefhoofding = nullptr;
    QCheckBox* ChkFaxnr = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;

    FrmHerinneringsbrief1* CmdOK_Click();

protected:
    void Form_Activate() override;

private:
    bool activated_ = false;
};

} // namespace correspondence
