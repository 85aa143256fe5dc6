#pragma once
// The menu commands of the journal printouts and centralisations.
namespace ui {
class CommandTable;
}

#include "journals/printouts/Options.h"

namespace printouts {
void registerCommands(ui::CommandTable& t);
// What OK of a dialog does with the choice: fills and shows its viewer.
std::function<void(const Choice&)> openerFor(Dialog d);
struct PaymentSelection;
// The invoice-and-payment dialog's choice as the list window's members: the period only for a
// selection, and only the members of its kind of range.
void handOverPayments(PaymentSelection& s, int kind, const Choice& c);
}
