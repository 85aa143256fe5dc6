/*
 * Runs the shared selection table on a dossier of the file engine.
 */
#include "correspondence/selection/tests/selection_bodies.h"

TEST(Selection, TableOnFile)
{
    testsupport::FileDossier d;
    corrtest::selectionTable(d);
}
