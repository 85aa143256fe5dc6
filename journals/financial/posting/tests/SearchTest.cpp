/*
 * Runs the shared search case once on a file dossier, between two resets of the globals.
 */
#include "SearchCases.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(FileSearch, ByEachCriterion)
{
    core::resetGlobals();
    testsupport::FileDossier d;
    banktest::searchByEachCriterion(d);
    core::resetGlobals();
}
