/*
 * Runs the shared printout cases on a FileDossier: each test passes the fixture's dossier to one
 * printtest function, which holds the checks.
 */
#include "journals/printouts/tests/Cases.h"
#include "journals/printouts/tests/PaymentCases.h"

namespace {

class FilePrintouts : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each has its own dossier object. The cases
    // count on unchanged data: PaymentsList clears the customer of the June invoice, while
    // PaymentsReport expects that invoice with its customer name.
    testsupport::FileDossier dossier;
};

TEST_F(FilePrintouts, CentralisationsMatchDirectSums) { printtest::centralisationsMatchDirectSums(dossier); }
TEST_F(FilePrintouts, SalesCentralisationRows) { printtest::salesCentralisationRows(dossier); }
TEST_F(FilePrintouts, JournalPrintout) { printtest::journalPrintout(dossier); }
TEST_F(FilePrintouts, FinancialPrintout) { printtest::financialPrintout(dossier); }
TEST_F(FilePrintouts, StatementsOfOneDay) { printtest::statementsOfOneDay(dossier); }
TEST_F(FilePrintouts, FinancialNetAmounts) { printtest::financialNetAmounts(dossier); }
TEST_F(FilePrintouts, MiscPrintouts) { printtest::miscPrintouts(dossier); }
TEST_F(FilePrintouts, PostingsWithoutAnAccount) { printtest::postingsWithoutAnAccount(dossier); }
TEST_F(FilePrintouts, ReversedRangesAndTheOwnAccount) { printtest::reversedRangesAndTheOwnAccount(dossier); }
TEST_F(FilePrintouts, PaymentsList) { printtest::paymentsList(dossier); }
TEST_F(FilePrintouts, PaymentsReport) { printtest::paymentsReport(dossier); }

} // namespace
