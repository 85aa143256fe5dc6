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

} // namespace
