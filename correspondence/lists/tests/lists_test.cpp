/*
 * Runs the shared list-kinds body against a dossier kept in files.
 */
#include "correspondence/lists/tests/lists_bodies.h"

TEST(Lists, KindsOnFile)
{
    testsupport::FileDossier d;
    corrtest::listKinds(d);
}
