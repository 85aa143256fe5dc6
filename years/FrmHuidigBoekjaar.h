#pragma once
// "Instellen huidig boekjaar": makes another defined year the current year.
#include "platform/ui/Form.h"

class QLineEdit;
class QSpinBox;
class QPushButton;
class QAction;

namespace years {

class FrmHuidigBoekjaar : public ui::Form {
    Q_OBJECT
public:
    explicit FrmHuidigBoekjaar(QWidget* parent = nullptr);

    QSpinBox* UpDown1 = nullptr;              // shows its value as the year field TxtBoekjaar
    QPushButton* CmdOK = nullptr;
    QAction* MnuAfsluiten = nullptr;

    void CmdOK_Click();
    void MnuAfsluiten_Click();

protected:
    void Form_Activate() override;

private:
    bool mblnGekozen = false;
    bool mblnVullen = false;
};

} // namespace years
