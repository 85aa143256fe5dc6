/*
 * Runs the shared balances case on a file dossier, between two resets of the globals.
 */
#include "SaldiStepCases.h"

#include "core/Globals.h"

namespace {

TEST(SaldiStep, FileDossierBalancesFollowTheBooks)
{
    core::resetGlobals();
    testsupport::FileDossier d;
    saldistep::balancesFollowTheBooks(d);
    core::resetGlobals();
}

} // namespace
