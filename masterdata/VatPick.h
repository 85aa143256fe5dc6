#pragma once
// The VAT code pick dialogs as the accounts window uses them. The pickers themselves are the
// VAT rate-row windows (FrmBTWcodes_Verkoop, FrmBTWcodes_Inkoop); these functions run them
// modally and hand back what was chosen. An id of 0 means that nothing was chosen.
#include <QString>
#include <functional>

class QWidget;

namespace masterdata {

struct SalesVatChoice {
    double mdblBTWcodes_VerkoopID = 0;
    QString mstrBTWcode;
};

struct PurchaseVatChoice {
    double mdblBTWcodes_InkoopID = 0;
    QString mstrBTWcode;
    double mdblBTWsysteem_InkoopID = 0;
    QString mstrBTWsysteemCode;
};

using SalesVatPicker = std::function<SalesVatChoice(QWidget* owner)>;
using PurchaseVatPicker = std::function<PurchaseVatChoice(QWidget* owner)>;

// Runs the sales (purchase) VAT rate-row picker: the one shared window with its "&Kies" shown.
SalesVatChoice pickSalesVatCode(QWidget* owner = nullptr);
PurchaseVatChoice pickPurchaseVatCode(QWidget* owner = nullptr);

// Replaces the pickers (tests; a window that is not built yet). An empty function restores the default.
void setSalesVatPicker(SalesVatPicker p);
void setPurchaseVatPicker(PurchaseVatPicker p);

} // namespace masterdata
