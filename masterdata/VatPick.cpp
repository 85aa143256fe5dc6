#include "masterdata/VatPick.h"

#include "masterdata/FrmBTWcodes_Inkoop.h"
#include "masterdata/FrmBTWcodes_Verkoop.h"
#include "platform/ui/Dialogs.h"

#include "masterdata/FrmBTWcodes_Inkoop.h"
#include "masterdata/FrmBTWcodes_Verkoop.h"
#include "platform/ui/Dialogs.h"

namespace masterdata {

namespace {

SalesVatPicker& salesHook()
{
    static SalesVatPicker p;
    return p;
}

PurchaseVatPicker& purchaseHook()
{
    static PurchaseVatPicker p;
    return p;
}

// The shared rate-row windows as modal pickers: every rate row of a code returns the code.
SalesVatChoice defaultSales(QWidget*)
{
    FrmBTWcodes_Verkoop& f = FrmBTWcodes_Verkoop::shared();
    f.setKiesVisible(true);
    ui::showModal(&f);
    SalesVatChoice c;
    c.mdblBTWcodes_VerkoopID = f.mdblBTWcodes_VerkoopID;
    if (c.mdblBTWcodes_VerkoopID != 0)
        c.mstrBTWcode = f.mstrBTWcode;
    return c;
}

PurchaseVatChoice defaultPurchase(QWidget*)
{
    FrmBTWcodes_Inkoop& f = FrmBTWcodes_Inkoop::shared();
    f.setKiesVisible(true);
    ui::showModal(&f);
    PurchaseVatChoice c;
    c.mdblBTWcodes_InkoopID = f.mdblBTWcodes_InkoopID;
    c.mdblBTWsysteem_InkoopID = f.mdblBTWsysteem_InkoopID;
    if (c.mdblBTWcodes_InkoopID != 0)
        c.mstrBTWcode = f.mstrBTWcode;
    if (c.mdblBTWsysteem_InkoopID != 0)
        c.mstrBTWsysteemCode = f.mstrBTWsysteemCode;
    return c;
}

} // namespace

SalesVatChoice pickSalesVatCode(QWidget* owner)
{
    return salesHook() ? salesHook()(owner) : defaultSales(owner);
}

PurchaseVatChoice pickPurchaseVatCode(QWidget* owner)
{
    return purchaseHook() ? purchaseHook()(owner) : defaultPurchase(owner);
}

void setSalesVatPicker(SalesVatPicker p)
{
    salesHook() = std::move(p);
}

void setPurchaseVatPicker(PurchaseVatPicker p)
{
    purchaseHook() = std::move(p);
}

} // namespace masterdata
