#include "journals/financial/Seams.h"

#include "dossiers/Passwords.h"
#include "journals/financial/FrmAfpunten.h"

namespace financial {

OpenItemsDialog& openItemsForPayment()
{
    static OpenItemsDialog d;
    return d;
}

OpenItemsDialog& openItemsForMatching()
{
    static OpenItemsDialog d;
    return d;
}

void AfpuntenWachtrekeningenVanuitJournaal(QWidget*)
{
    // The matching rewrites bank and miscellaneous lines, which sit behind password B.
    if (dossiers::gPaswoordB())
        ShowAfpuntenWachtrekeningen();
}

} // namespace financial
