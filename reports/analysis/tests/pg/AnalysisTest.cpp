// The analyses on the server engine: the same worked dossier gives the same results.
#include "../Cases.h"

namespace {

class ServerAnalyses : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        reporttest::useYear(2023);
    }
    void TearDown() override { core::resetGlobals(); }
};

TEST_F(ServerAnalyses, SignsPerFamily)
{
    testsupport::ServerDossier d(QStringLiteral("analysis_signs"));
    analysistest::signTable(d);
}

TEST_F(ServerAnalyses, RowsPerAccount)
{
    testsupport::ServerDossier d(QStringLiteral("analysis_rows"));
    analysistest::analysisRowsOfTheYear(d);
}

TEST_F(ServerAnalyses, MonthlyTurnovers)
{
    testsupport::ServerDossier d(QStringLiteral("analysis_months"));
    analysistest::monthlyTurnovers(d);
}

} // namespace
