/*
 * Links supplier menu names to the windows and functions that carry out each payment step. The
 * domestic run and SEPA step 1 open directly, while steps 2 to 6 first show an order picker and
 * stop when its order id is still 0. Steps 2 to 4 get the id through a member of their own window,
 * steps 5 and 6 through a global.
 */
#include "payments/Commands.h"

#include "payments/DomesticWindows.h"
#include "payments/SepaWindows.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Dialogs.h"

namespace payments {

namespace {

// The order picker, then the step's window with the order chosen (none: nothing opens).
template <class W>
ui::MenuCommand withOrder()
{
    return [](QWidget&) {
        FrmCreditTransferSelectieOpdracht picker;
        ui::showModal(&picker);
        if (picker.mlngCTGroupHeaderId == 0)
            return;
        W w;
        w.mlngCTGroupHeaderId = picker.mlngCTGroupHeaderId;
        ui::showModal(&w);
    };
}

// The step is a plain function without parameters, so the picked id must be in glngCTGroupHeaderId
// before it is called.
ui::MenuCommand orderStep(void (*step)())
{
    return [step](QWidget&) {
        FrmCreditTransferSelectieOpdracht picker;
        ui::showModal(&picker);
        if (picker.mlngCTGroupHeaderId == 0)
            return;
        glngCTGroupHeaderId = picker.mlngCTGroupHeaderId;
        step();
    };
}

} // namespace

void registerCommands(ui::CommandTable& t)
{
    t.add(QStringLiteral("MnuLeveranciersOverschrijvingen"), ui::openNew<FrmLeveranciersOverschrijvingen0>());
    t.add(QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap1"), [](QWidget&) {
        FrmCreditTransfer1 w;
        ui::showModal(&w);
    });
    t.add(QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap2"), withOrder<FrmCreditTransfer2>());
    t.add(QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap3"), withOrder<FrmCreditTransfer3>());
    t.add(QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap4"), withOrder<FrmCreditTransfer4>());
    t.add(QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap5"), orderStep(&DoWork));
    t.add(QStringLiteral("MnuLeveranciersSEPAoverschrijvingenStap6"), orderStep(&DeleteCreditTransfer));
}

} // namespace payments
