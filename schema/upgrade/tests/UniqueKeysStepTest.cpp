/*
 * Runs the three shared unique-key cases, each on a FileDossier of its own, as every case drops
 * indexes and inserts twins.
 */
#include "UniqueKeysCases.h"

#include "core/Globals.h"

namespace {

TEST(UniqueKeysStep, FileDossierTwinsNamedUsersMergedKeysMadeOnceSettled)
{
    // Starting with a reset also covers an earlier test that left by an exception before its
    // closing one.
    core::resetGlobals();
    testsupport::FileDossier d;
    uniquekeys::twinsAreNamedUsersMergedAndKeysMadeOnceSettled(d);
    core::resetGlobals();
}

TEST(UniqueKeysStep, FileDossierPartyNumberTwinsNamedNotMergedKeyMadeOnceSettled)
{
    core::resetGlobals();
    testsupport::FileDossier d;
    uniquekeys::partyNumberTwinsAreNamedNothingMergedKeyMadeOnceSettled(d);
    core::resetGlobals();
}

TEST(UniqueKeysStep, FileDossierPeriodsJournalsCountersAndFoldersNamedUntilSettled)
{
    core::resetGlobals();
    testsupport::FileDossier d;
    uniquekeys::periodsJournalsCountersAndFoldersNamedUntilSettled(d);
    core::resetGlobals();
}

} // namespace
