/*
 * Runs the shared register cases against a server dossier, one test for each case function. A test
 * only builds its own ServerDossier, under a name no other test here uses, and passes it to a
 * function in registerstest; the checks themselves are made there. The fixture resets the core
 * globals before and after each test, so settings made by one case do not reach the next.
 */
#include "../Cases.h"
#include "core/Globals.h"

#include <gtest/gtest.h>

namespace {

class ServerRegisters : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
        // Googletest also runs TearDown after a failed assertion, so a fault left armed by a
        // broken case is disarmed here too.
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(ServerRegisters, StockEffect)
{
    testsupport::ServerDossier d(QStringLiteral("registers_stock"));
    registerstest::stockEffect(d);
}

TEST_F(ServerRegisters, StoredLines)
{
    testsupport::ServerDossier d(QStringLiteral("registers_lines"));
    registerstest::storedLines(d);
}

TEST_F(ServerRegisters, QuantityLinesKeepTheirCode)
{
    testsupport::ServerDossier d(QStringLiteral("registers_qcode"));
    registerstest::quantityLinesKeepTheirCode(d);
}

TEST_F(ServerRegisters, NotLoadedRefuses)
{
    testsupport::ServerDossier d(QStringLiteral("registers_notloaded"));
    registerstest::notLoadedRefuses(d);
}

TEST_F(ServerRegisters, AllOrNothing)
{
    testsupport::ServerDossier d(QStringLiteral("registers_steps"));
    registerstest::allOrNothing(d);
}

TEST_F(ServerRegisters, TwoSessionsOnOneArticle)
{
    testsupport::ServerDossier d(QStringLiteral("registers_race"));
    registerstest::twoSessionsOnOneArticle(d);
}

TEST_F(ServerRegisters, Schrappen)
{
    testsupport::ServerDossier d(QStringLiteral("registers_schrappen"));
    registerstest::schrappen(d);
}

} // namespace

#include "../PrintCases.h"

namespace {

TEST_F(ServerRegisters, QuantityPrintouts)
{
    testsupport::ServerDossier d(QStringLiteral("registers_qprint"));
    registerstest::quantityPrintouts(d);
}

TEST_F(ServerRegisters, HistoryPrintouts)
{
    testsupport::ServerDossier d(QStringLiteral("registers_hprint"));
    registerstest::historyPrintouts(d);
}

} // namespace
