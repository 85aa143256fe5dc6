#pragma once
// Where the bank and cash journal meets windows built elsewhere: the open-items dialogs of
// customers and suppliers. Unset, paying open documents says the dialog is not available.
#include "journals/financial/posting/Entry.h"

class QWidget;

namespace financial {

// The open-items dialog the payment of a line shows (FrmKlantenOpenstaandeRekening,
// FrmLeveranciersOpenstaandeRekening), with the allocation and advance buttons.
OpenItemsDialog& openItemsForPayment();
// The same dialog as the matching of suspense items shows it: no allocation or advance
// buttons, a party without open documents reported by the dialog.
OpenItemsDialog& openItemsForMatching();

// "Af&punten wachtrekeningen" from a window that is not behind password B (the sales and the
// purchase journal): asks password B, then shows the matching window modally.
void AfpuntenWachtrekeningenVanuitJournaal(QWidget* owner);

} // namespace financial
