#pragma once
// "Klanten - lijsten" / "Leveranciers - lijsten": the kind, order, bounds and filters of a list
// or of labels; each "OK" opens a list window of its own and the dialog stays.
#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QAction;

namespace correspondence {

class RangePanel;
class FrmLijsten1;

class FrmLijsten0 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmLijsten0(QWidget* parent = nullptr);

    qint16 mintKlantOfLeverancier = 0;

    QComboBox* CmbSoortLijst = nullptr;
    RangePanel* range = nullptr;
    QLineEdit* TxtGroep1 = nullptr;
    QLineEdit* TxtGroep2 = nullptr;
    QLineEdit* TxtInfo = nullptr;
    QComboBox* CmbLand = nullptr;
    QLineEdit* TxtStatus = nullptr;
    QLineEdit* TxtVertegenwoordiger = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancel = nullptr;

    // Opens the list window of the choices; nullptr when a bound was refused.
    FrmLijsten1* CmdOK_Click();

protected:
    void Form_Activate() override;

private:
    bool activated_ = false;
};

} // namespace correspondence
