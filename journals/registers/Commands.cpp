/*
 * Fills the command table with the openers for the quantity printouts, the quantity deletions and
 * the purchase history, after registering the purchase tabs. Nothing is created here: each entry
 * holds a function that makes a new window when its command runs. Throughout, 0 stands for the
 * sales side and 1 for the purchase side.
 */
#include "journals/registers/Commands.h"

#include "journals/registers/Tabs.h"
#include "journals/registers/Windows.h"
#include "platform/ui/Commands.h"

namespace registers {

void registerCommands(ui::CommandTable& t)
{
    RegisterPurchaseTabs();
    struct Printout {
        const char* command;
        AantallenSoort soort;
        int boek;
    };
    for (const Printout& p : {Printout{"MnuVerkoopboekAfdrukkenAantallen", AantallenSoort::PerFactuur, 0},
                              Printout{"MnuInkoopboekAfdrukkenAantallen", AantallenSoort::PerFactuur, 1},
                              Printout{"MnuKlantenAfdrukkenAantallen", AantallenSoort::PerPartij, 0},
                              Printout{"MnuLeveranciersAfdrukkenAantallen", AantallenSoort::PerPartij, 1},
                              Printout{"MnuVerkoopboekAfdrukkenAantallenRekeningnr", AantallenSoort::PerRekening, 0},
                              Printout{"MnuInkoopboekAfdrukkenAantallenRekeningnr", AantallenSoort::PerRekening, 1}}) {
        // The row is captured by value, because the list it comes from is gone once this loop
        // ends.
        t.add(QString::fromLatin1(p.command), [p](QWidget&) { ui::showNew(newAantallenDialog(p.soort, p.boek)); });
    }
    for (const int boek : {0, 1})
        t.add(boek == 0 ? QStringLiteral("MnuVerkoopboekSchrappenAantallen") : QStringLiteral("MnuInkoopboekSchrappenAantallen"),
              [boek](QWidget&) {
                  auto* w = new FrmAantallenSchrappen;
                  // The side is set before the window is shown.
                  w->mintVerkoopInkoopboek = boek;
                  ui::showNew(w);
              });
    t.add(QStringLiteral("MnuInkoopboekHistoriek"), ui::openNew<FrmInkoopboekHistoriek0>());
}

} // namespace registers
