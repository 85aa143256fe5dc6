/*
 * Runs three shared cases about unique keys, each on a server dossier with its own name. The
 * globals are reset before the dossier is made and again after the case has run, so that no
 * settings pass from one test to the next.
 */
#include "../UniqueKeysCases.h"

#include "core/Globals.h"

namespace {

TEST(UniqueKeysStep, ServerDossierTwinsNamedUsersMergedKeysMadeOnceSettled)
{
    core::resetGlobals();
    testsupport::ServerDossier d(QStringLiteral("unique_keys_step"));
    uniquekeys::twinsAreNamedUsersMergedAndKeysMadeOnceSettled(d);
    core::resetGlobals();
}

TEST(UniqueKeysStep, ServerDossierPartyNumberTwinsNamedNotMergedKeyMadeOnceSettled)
{
    core::resetGlobals();
    testsupport::ServerDossier d(QStringLiteral("unique_keys_parties"));
    uniquekeys::partyNumberTwinsAreNamedNothingMergedKeyMadeOnceSettled(d);
    core::resetGlobals();
}

TEST(UniqueKeysStep, ServerDossierPeriodsJournalsCountersAndFoldersNamedUntilSettled)
{
    core::resetGlobals();
    testsupport::ServerDossier d(QStringLiteral("unique_keys_periods"));
    uniquekeys::periodsJournalsCountersAndFoldersNamedUntilSettled(d);
    core::resetGlobals();
}

} // namespace
