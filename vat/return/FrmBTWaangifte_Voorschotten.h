#pragma once
// "Voorschotten BTW-aangifte": the bank and cash lines on the advances account, to tick;
// "O&K" hands their total (as booked) to the caller in mdblTotaalVoorschot.
#include "platform/ui/Form.h"
#include "vat/return/Lists.h"

class QListWidget;
class QPushButton;

namespace vat {

class FrmBTWaangifte_Voorschotten : public ui::Form {
    Q_OBJECT
public:
    explicit FrmBTWaangifte_Voorschotten(QWidget* parent = nullptr);
    double mdblTotaalVoorschot = 0;
    QListWidget* List1;
    QPushButton* CmdKies;
    void RefreshList();
    void CmdKies_Click();

protected:
    void Form_Activate() override;

private:
    QVector<double> amounts_;
};

} // namespace vat
