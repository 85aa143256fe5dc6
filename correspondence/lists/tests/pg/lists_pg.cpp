/*
 * Runs the shared list-kinds body against a ServerDossier opened under its own name.
 */
#include "correspondence/lists/tests/lists_bodies.h"

TEST(Lists, KindsOnServer)
{
    testsupport::ServerDossier d(QStringLiteral("corresp_lists"));
    corrtest::listKinds(d);
}
