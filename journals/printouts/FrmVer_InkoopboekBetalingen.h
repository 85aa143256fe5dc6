#pragma once
// The invoices of one sales or purchase journal with their payments: the list window, each
// document with its payment lines under it, and the report window its "Af&drukken" opens on the
// same selection. Both read their data once, at their first activation.
#include "journals/printouts/Payments.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"

class QAction;
class QTreeWidget;

namespace printouts {

class FrmVer_InkoopboekBetalingen1 : public ui::Form, public PaymentSelection {
    Q_OBJECT
public:
    explicit FrmVer_InkoopboekBetalingen1(QWidget* parent = nullptr);

    QTreeWidget* MSHFlexGrid1 = nullptr;
    QAction* MnuAfdrukken = nullptr;
    QAction* MnuAfsluiten = nullptr;
    bool mblnGeladen = false;

    // Opens a new report window on this window's selection.
    void MnuAfdrukken_Click();

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

class FrmVer_InkoopboekBetalingen2 : public report::ReportWindow, public PaymentSelection {
    Q_OBJECT
public:
    explicit FrmVer_InkoopboekBetalingen2(QWidget* parent = nullptr);
    bool mblnGeladen = false;

protected:
    void Form_Activate() override;
    bool Form_Unload() override;
};

} // namespace printouts
