/*
 * Looks up a purchase VAT system, refreshes the account links and checks account numbers for
 * journal entry. The two database functions open their own connection to the current dossier and
 * turn exceptions into a return value; the others judge an account by its text alone. Tegenboeking
 * refuses through refusedInJournals, while Rekeningnummer only informs and leaves the decision to
 * its caller.
 */
#include "core/Accounts.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/VatCodes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

namespace core {

qint32 GetBTWsysteem_InkoopID(const QString& code)
{
    // A blank code is no system on a journal line, not the system without a code.
    if (vatCodeKey(code).isEmpty())
        return 0;
    try {
        db::Connection cnn = OpenDossier();
        return findBTWsysteem(cnn, code).value_or(0);
    } catch (...) {
        return 0;
    }
}

bool UpdateKlassenGroepenSubgroepen()
{
    try {
        db::Connection cnn = OpenDossier();
        // Calls the overload that takes a connection. Nothing is open on this new one, so all
        // three updates run in a transaction of their own.
        UpdateKlassenGroepenSubgroepen(cnn);
        return true;
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("UpdateKlassenGroepenSubgroepen"), e);
        return false;
    }
}

bool refusedInJournals(const QString& rekeningnr, int length)
{
    const QString first2 = rekeningnr.left(2);
    // Both tests compare text. At length 6 the collective accounts are 400000 and 440000; 530000
    // and 579999 are refused by their first two characters, 580000 passes.
    return rekeningnr == QStringLiteral("40000000").left(length) || rekeningnr == QStringLiteral("44000000").left(length)
        || (first2 >= QLatin1String("53") && first2 <= QLatin1String("57"));
}

bool Tegenboeking(const QString& rekeningnr)
{
    if (!refusedInJournals(rekeningnr, g.gintLengteRekeningnr))
        return true;
    ui::msgBox(QStringLiteral("Rekeningnummer ") + rekeningnr + QStringLiteral(" is hier niet toegelaten"),
               ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Tegenboeking"));
    return false;
}

void Rekeningnummer(const QString& rekeningnr, bool blnAlert)
{
    if (!blnAlert)
        return;
    const QString first3 = rekeningnr.left(3), first1 = rekeningnr.left(1);
    if (first3 == QLatin1String("451") || first3 == QLatin1String("411") || first1 == QLatin1String("2")
        || first1 == QLatin1String("6"))
        return;
    const QString crlf = QStringLiteral("\r\n");
    ui::msgBox(QStringLiteral("Normaal worden in het inkoopboek") + crlf
                   + QStringLiteral("enkel volgende nummers gebruikt :") + crlf
                   + QStringLiteral("   * Inkoop : 6-rekeningen") + crlf
                   + QStringLiteral("                 : 2-rekeningen") + crlf
                   + QStringLiteral("   * B.T.W.   : 411 en 451-rekeningen"),
               ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Rekeningnummer"));
}

} // namespace core
