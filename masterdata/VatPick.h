#pragma once
// The VAT code pickers as the accounts and parameters windows use them: the VAT rate-row
// windows (FrmBTWcodes_Verkoop, FrmBTWcodes_Inkoop) run modally with their "&Kies" shown.
// Tests replace them with ui::ScopedPick<SalesVatPick, SalesVatChoice> (and the purchase pair).
#include <QString>
#include <QtGlobal>
#include <optional>

class QWidget;

namespace masterdata {

struct SalesVatPick {
    QWidget* owner = nullptr;
};
struct SalesVatChoice {
    qint64 BTWcodes_VerkoopID = 0;
    QString BTWcode;
};

struct PurchaseVatPick {
    QWidget* owner = nullptr;
};
// A purchase rate row names a code and a system; either may be missing (0 and "").
struct PurchaseVatChoice {
    qint64 BTWcodes_InkoopID = 0;
    QString BTWcode;
    qint64 BTWsysteem_InkoopID = 0;
    QString BTWsysteemCode;
};

// nullopt when nothing was chosen.
std::optional<SalesVatChoice> pickSalesVatCode(QWidget* owner = nullptr);
std::optional<PurchaseVatChoice> pickPurchaseVatCode(QWidget* owner = nullptr);

// The pickers the rate-row windows use for their own fields: a rate, a purchase VAT system,
// a sales or a purchase code, each from its code table.
struct VatRatePick {};
struct VatRateChoice {
    qint64 BTWvoetenID = 0;
    double BTWvoet = 0;
};
struct VatSystemPick {};
struct SalesCodePick {};
struct PurchaseCodePick {};
// A row of a code table: its key and its code as stored.
struct VatCodeChoice {
    qint64 id = 0;
    QString code;
};
std::optional<VatRateChoice> pickVatRate();
std::optional<VatCodeChoice> pickPurchaseVatSystem();
std::optional<VatCodeChoice> pickSalesCode();
std::optional<VatCodeChoice> pickPurchaseCode();

} // namespace masterdata
