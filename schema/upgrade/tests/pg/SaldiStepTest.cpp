/*
 * Runs the shared saldi cases on a new server dossier, with the globals reset around them.
 */
#include "../SaldiStepCases.h"

#include "core/Globals.h"

namespace {

TEST(SaldiStep, ServerDossierBalancesFollowTheBooks)
{
    core::resetGlobals();
    testsupport::ServerDossier d(QStringLiteral("saldi_step"));
    saldistep::balancesFollowTheBooks(d);
    core::resetGlobals();
}

} // namespace
