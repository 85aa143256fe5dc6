/*
 * Runs the VAT windows as modal pickers and turns the fields they leave behind into a choice, or
 * nullopt when the key is 0. Each pick goes through ui::Picker under its own request type, so that
 * one can be replaced without touching the others, even where they return the same choice type.
 * The windows are shared instances, so the result is copied out as soon as the modal run ends,
 * before a next pick can overwrite it.
 */
#include "masterdata/VatPick.h"

#include "masterdata/FrmBTWcodesNew.h"
#include "masterdata/FrmBTWcodes_Inkoop.h"
#include "masterdata/FrmBTWcodes_Verkoop.h"
#include "masterdata/FrmBTWsysteem_Inkoop.h"
#include "masterdata/FrmBTWvoeten.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Picker.h"

namespace masterdata {

std::optional<SalesVatChoice> pickSalesVatCode(QWidget* owner)
{
    return ui::Picker<SalesVatPick, SalesVatChoice>::run({owner}, [](const SalesVatPick&) -> std::optional<SalesVatChoice> {
        FrmBTWcodes_Verkoop& f = FrmBTWcodes_Verkoop::shared();
        // Set before each run, as the shared window may last have been shown without the button.
        f.setKiesVisible(true);
        ui::showModal(&f);
        if (f.mdblBTWcodes_VerkoopID == 0)
            return std::nullopt;
        return SalesVatChoice{qint64(f.mdblBTWcodes_VerkoopID), f.mstrBTWcode};
    });
}

std::optional<PurchaseVatChoice> pickPurchaseVatCode(QWidget* owner)
{
    return ui::Picker<PurchaseVatPick, PurchaseVatChoice>::run(
        {owner}, [](const PurchaseVatPick&) -> std::optional<PurchaseVatChoice> {
            FrmBTWcodes_Inkoop& f = FrmBTWcodes_Inkoop::shared();
            f.setKiesVisible(true);
            ui::showModal(&f);
            // One key is enough for a choice: a rate row without a system still gives its code.
            // Only both at 0 means nothing was chosen.
            if (f.mdblBTWcodes_InkoopID == 0 && f.mdblBTWsysteem_InkoopID == 0)
                return std::nullopt;
            PurchaseVatChoice c;
            c.BTWcodes_InkoopID = qint64(f.mdblBTWcodes_InkoopID);
            c.BTWsysteem_InkoopID = qint64(f.mdblBTWsysteem_InkoopID);
            if (c.BTWcodes_InkoopID != 0)
                c.BTWcode = f.mstrBTWcode;
            // For a row without a system the window leaves blanks in this field, so the text is
            // copied only along with a key; otherwise the caller would get blanks instead of an
            // empty code.
            if (c.BTWsysteem_InkoopID != 0)
                c.BTWsysteemCode = f.mstrBTWsysteemCode;
            return c;
        });
}

namespace {

// The shared instance of a code table run as modal picker, handing back its key and code.
template <class Request, class F>
std::optional<VatCodeChoice> pickCode(double F::*key, QString F::*code)
{
    // The member pointers say which fields of the window hold the key and the code; they are
    // captured by value.
    return ui::Picker<Request, VatCodeChoice>::run({}, [key, code](const Request&) -> std::optional<VatCodeChoice> {
        F& f = sharedForm<F>();
        f.setKiesVisible(true);
        ui::showModal(&f);
        if (f.*key == 0)
            return std::nullopt;
        return VatCodeChoice{qint64(f.*key), f.*code};
    });
}

} // namespace

std::optional<VatRateChoice> pickVatRate()
{
    return ui::Picker<VatRatePick, VatRateChoice>::run({}, [](const VatRatePick&) -> std::optional<VatRateChoice> {
        FrmBTWvoeten& f = FrmBTWvoeten::shared();
        f.setKiesVisible(true);
        ui::showModal(&f);
        // The test is on the key, not on the rate, so a rate of 0 can be chosen. The rate is the
        // one the field showed: 7 typed over a stored 5.5 comes back as 7 with that row's key.
        if (f.mdblBTWvoetenID == 0)
            return std::nullopt;
        return VatRateChoice{qint64(f.mdblBTWvoetenID), f.mdblBTWvoet};
    });
}

std::optional<VatCodeChoice> pickPurchaseVatSystem()
{
    return pickCode<VatSystemPick, FrmBTWsysteem_Inkoop>(&FrmBTWsysteem_Inkoop::mdblBTWsysteem_InkoopID,
                                                         &FrmBTWsysteem_Inkoop::mstrBTWsysteemCode);
}

std::optional<VatCodeChoice> pickSalesCode()
{
    // The code table itself, not the rate-row window that pickSalesVatCode opens.
    return pickCode<SalesCodePick, FrmBTWcodes_VerkoopNew>(&FrmBTWcodes_VerkoopNew::mdblBTWcodes_VerkoopID,
                                                           &FrmBTWcodes_VerkoopNew::mstrBTWcode);
}

std::optional<VatCodeChoice> pickPurchaseCode()
{
    return pickCode<PurchaseCodePick, FrmBTWcodes_InkoopNew>(&FrmBTWcodes_InkoopNew::mdblBTWcodes_InkoopID,
                                                             &FrmBTWcodes_InkoopNew::mstrBTWcode);
}

} // namespace masterdata
