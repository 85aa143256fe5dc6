/*
 * Runs the same printtest cases as the file-based suite, here on a ServerDossier, so one set of
 * expected rows holds for both engines. A case added to the shared headers runs here only once it
 * has its own TEST_F line.
 */
#include "journals/printouts/tests/Cases.h"
#include "journals/printouts/tests/PaymentCases.h"

namespace {

class ServerPrintouts : public ::testing::Test {
protected:
    // The name is passed as a default member initializer, so the dossier of every test in this
    // fixture is constructed with the same name.
    testsupport::ServerDossier dossier{QStringLiteral("velora_test_printouts")};
};

TEST_F(ServerPrintouts, CentralisationsMatchDirectSums) { printtest::centralisationsMatchDirectSums(dossier); }
TEST_F(ServerPrintouts, SalesCentralisationRows) { printtest::salesCentralisationRows(dossier); }
TEST_F(ServerPrintouts, JournalPrintout) { printtest::journalPrintout(dossier); }
TEST_F(ServerPrintouts, FinancialPrintout) { printtest::financialPrintout(dossier); }
TEST_F(ServerPrintouts, StatementsOfOneDay) { printtest::statementsOfOneDay(dossier); }
TEST_F(ServerPrintouts, FinancialNetAmounts) { printtest::financialNetAmounts(dossier); }
TEST_F(ServerPrintouts, MiscPrintouts) { printtest::miscPrintouts(dossier); }
TEST_F(ServerPrintouts, PostingsWithoutAnAccount) { printtest::postingsWithoutAnAccount(dossier); }
TEST_F(ServerPrintouts, ReversedRangesAndTheOwnAccount) { printtest::reversedRangesAndTheOwnAccount(dossier); }
TEST_F(ServerPrintouts, PaymentsList) { printtest::paymentsList(dossier); }
TEST_F(ServerPrintouts, PaymentsReport) { printtest::paymentsReport(dossier); }

} // namespace
