#pragma once
// A customer or supplier number is held once per table: by the save's check under the rule's
// lock, and by the table's unique key for a writer that takes no lock (another program on the
// dossier, an older workstation). Both refuse with the one message.
#include "platform/db/Error.h"
#include "platform/db/RuleLock.h"

#include <QString>

namespace core {

inline QString PartyNumberTaken(bool supplier)
{
    return supplier ? QStringLiteral("Nr: een andere leverancier heeft dit nummer al")
                    : QStringLiteral("Nr: een andere klant heeft dit nummer al");
}

// The write of a party's number; the key's refusal becomes the rule's, and the caller's
// transaction is rolled back as for any refusal.
template <class Write>
auto WritingPartyNumber(bool supplier, Write write)
{
    return db::refusedOnUniqueKey(write, db::Refused(PartyNumberTaken(supplier)));
}

} // namespace core
