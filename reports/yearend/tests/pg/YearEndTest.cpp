/*
 * Runs the year-end cases of yearendtest against server dossiers: a test makes a dossier under a
 * name of its own and hands it to one case function, so the bodies here hold no checks themselves.
 * The fixture resets the globals and sets the year to 2024 beforehand.
 */
#include "../Cases.h"

namespace {

class ServerYearEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        reporttest::useYear(2024);
    }
    // Runs after a failed test too, so faults or globals left by one case don't carry over into
    // the next.
    void TearDown() override
    {
        engine::faults::disarm();
        core::resetGlobals();
    }
};

TEST_F(ServerYearEnd, BeginBalansFromItsThreeSources)
{
    testsupport::ServerDossier d(QStringLiteral("yearend_begin"));
    yearendtest::beginBalans(d);
}

TEST_F(ServerYearEnd, BeginBalansMendedCases)
{
    testsupport::ServerDossier d(QStringLiteral("yearend_mended"));
    yearendtest::beginBalansMended(d);
}

TEST_F(ServerYearEnd, OpenItemsLosePaymentsByTheirDate)
{
    testsupport::ServerDossier d(QStringLiteral("yearend_paydate"));
    yearendtest::openItemsByPaymentDate(d);
}

TEST_F(ServerYearEnd, YearClosing)
{
    testsupport::ServerDossier d(QStringLiteral("yearend_closing"));
    yearendtest::yearClosing(d);
}

// The export reads the server dossier's balances into a file of the dossier folder.
TEST_F(ServerYearEnd, ExportFileWrittenWholeOrNotAtAll)
{
    testsupport::ServerDossier d(QStringLiteral("yearend_export"));
    testsupport::TempFolder folder;
    yearendtest::exportJarvo(d, folder.path());
}

} // namespace
