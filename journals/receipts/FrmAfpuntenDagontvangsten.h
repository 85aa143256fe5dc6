#pragma once
// "Afpunten dagontvangsten": one OK that matches the daily customer's open invoices with its
// suspense items of the same date.
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace receipts {

class FrmAfpuntenDagontvangsten : public ui::Form {
    Q_OBJECT
public:
    explicit FrmAfpuntenDagontvangsten(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QPushButton* CmdOK = nullptr;
    void CmdOK_Click();
};

} // namespace receipts
