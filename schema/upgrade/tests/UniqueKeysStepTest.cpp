#include "UniqueKeysCases.h"

#include "core/Globals.h"

namespace {

TEST(UniqueKeysStep, FileDossierTwinsNamedUsersMergedKeysMadeOnceSettled)
{
    core::resetGlobals();
    testsupport::FileDossier d;
    uniquekeys::twinsAreNamedUsersMergedAndKeysMadeOnceSettled(d);
    core::resetGlobals();
}

} // namespace
