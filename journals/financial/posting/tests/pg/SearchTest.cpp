/*
 * Runs the same search case as the file test, on a server dossier.
 */
#include "../SearchCases.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(ServerSearch, ByEachCriterion)
{
    core::resetGlobals();
    testsupport::ServerDossier d(QStringLiteral("bank_search"));
    banktest::searchByEachCriterion(d);
    core::resetGlobals();
}
