/*
 * Runs the shared bodies of Cases.h on server dossiers, so the list's selections, its totals and
 * the post-calculation's signs must match the same expected rows as on a file. Each test names its
 * own dossier.
 */
#include "../Cases.h"

namespace {

class CostCentresServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        cctest::useYear2024();
    }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(CostCentresServer, ListSelections)
{
    testsupport::ServerDossier d(QStringLiteral("cc_list"));
    cctest::listSelections(d);
}

TEST_F(CostCentresServer, ListTotalsCountDocumentsOnce)
{
    testsupport::ServerDossier d(QStringLiteral("cc_totals"));
    cctest::listTotalsCountDocumentsOnce(d);
}

TEST_F(CostCentresServer, PostCalculationSignTable)
{
    testsupport::ServerDossier d(QStringLiteral("cc_calc"));
    cctest::calcSignTable(d);
}

} // namespace
