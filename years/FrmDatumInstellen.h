#pragma once
// "Datum instellen": changes the working date gdteDatum, which chooses the current year again.
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class QAction;

namespace years {

class FrmDatumInstellen : public ui::Form {
    Q_OBJECT
public:
    explicit FrmDatumInstellen(QWidget* parent = nullptr);

    QLineEdit* TxtDatum = nullptr;
    QPushButton* CmdOK = nullptr;
    QAction* MnuAfsluiten = nullptr;

    bool TxtDatum_Validate();
    void CmdOK_Click();
    void MnuAfsluiten_Click();

protected:
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace years
