/*
 * Runs the shared selection table on a dossier of the server engine.
 */
#include "correspondence/selection/tests/selection_bodies.h"

TEST(Selection, TableOnServer)
{
    testsupport::ServerDossier d(QStringLiteral("corresp_selection"));
    corrtest::selectionTable(d);
}
