/*
 * Ties the names of the correspondence menu commands to functions that each open a new window,
 * with customers and suppliers sharing one window class for lists and one for mailings.
 */
#include "correspondence/Commands.h"

#include "correspondence/letters/FrmBriefhoofding.h"
#include "correspondence/letters/FrmBrievenEditor.h"
#include "correspondence/lists/FrmLijsten0.h"
#include "correspondence/mailing/FrmMailings.h"
#include "correspondence/reminders/FrmHerinneringsbrief0.h"
#include "platform/ui/Commands.h"

namespace correspondence {

namespace {

// Runs set on the new window before it is shown, so the window has its choice from the start. The
// function object set is captured by value because the command outlives this call.
template <class W, class Set>
ui::MenuCommand open(Set set)
{
    return [set](QWidget&) {
        auto* w = new W;
        set(*w);
        ui::showNew(w);
    };
}

} // namespace

void registerCommands(ui::CommandTable& t)
{
    // 0 stands for customers and 1 for suppliers, here and for the mailings.
    t.add(QStringLiteral("MnuKlantenLijsten"), open<FrmLijsten0>([](FrmLijsten0& w) { w.mintKlantOfLeverancier = 0; }));
    t.add(QStringLiteral("MnuLeveranciersLijsten"), open<FrmLijsten0>([](FrmLijsten0& w) { w.mintKlantOfLeverancier = 1; }));
    t.add(QStringLiteral("MnuKlantenAfdrukkenMailings"), open<FrmMailings>([](FrmMailings& w) { w.mKlantOfLeverancier = 0; }));
    t.add(QStringLiteral("MnuLeveranciersAfdrukkenMailings"), open<FrmMailings>([](FrmMailings& w) { w.mKlantOfLeverancier = 1; }));
    t.add(QStringLiteral("MnuKlantenHerinneringsbrieven"), ui::openNew<FrmHerinneringsbrief0>());
    t.add(QStringLiteral("MnuBriefhoofding"), ui::openNew<FrmBriefhoofding>());
    t.add(QStringLiteral("MnuBrieven"), ui::openNew<FrmBrievenEditor>());
}

} // namespace correspondence
