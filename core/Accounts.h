#pragma once
// Account routines: purchase VAT system code to id, links of accounts to their class, group
// and subgroup, and the account checks of the purchase journal.
#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

namespace core {

// BTWsysteem_InkoopID of the code (core::findBTWsysteem); 0 when blank, absent or on an error
// (no message).
qint32 GetBTWsysteem_InkoopID(const QString& code);

// Sets RekeningKlassenID, RekeningGroepenID and RekeningSubgroepenID of every account from
// the first one, two and three characters of Rekeningnr (Null when no such row). On the
// caller's connection, all three links or none: inside the caller's transaction when one is
// open, else in one of its own. Throws db::Error.
void UpdateKlassenGroepenSubgroepen(db::Connection& cnn);

// The same on a connection of its own to gstrConnection. Failure: message titled
// "UpdateKlassenGroepenSubgroepen", nothing changed, and false.
bool UpdateKlassenGroepenSubgroepen();

// The one rule of accounts a journal line may not book on: the collective accounts 40000000
// and 44000000 cut to `length`, and accounts whose first two characters lie from "53" to "57".
bool refusedInJournals(const QString& rekeningnr, int length);
// False (after "Rekeningnummer <nr> is hier niet toegelaten", critical, "Tegenboeking") for an
// account refusedInJournals at gintLengteRekeningnr.
bool Tegenboeking(const QString& rekeningnr);

// With the alert flag on and an account not beginning with 451, 411, 2 or 6: the five-line
// information message titled "Rekeningnummer".
void Rekeningnummer(const QString& rekeningnr, bool blnAlert);

} // namespace core
